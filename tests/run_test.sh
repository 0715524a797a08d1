#!/usr/bin/env bash
# ./run as a newcomer meets it: its help, and a line of its own for each mistake.
#
#   tests/run_test.sh SOURCE_DIR BINARY_DIR CASE     (CASE: one of the case_ functions, without case_)
#
# It runs a copy of the script whose build and package steps do nothing and whose simulators are those of this build,
# so that it neither builds nor installs anything, whatever the script under test tries.
set -uo pipefail
source_dir=$1 binary_dir=$2 case=$3

work=$(mktemp -d /tmp/run-test-XXXXXX)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/copy/scripts" "$work/copy/build/host/bin" "$work/stubs"
cp "$source_dir/run" "$work/copy/"
cp "$source_dir/scripts/common.sh" "$work/copy/scripts/"
for simulator in phone-sim phone-sim-b; do
    ln -s "$binary_dir/bin/$simulator" "$work/copy/build/host/bin/$simulator"
done
# What the script would build or install with is noted in `called`; every package counts as installed.
for tool in cmake apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/called"\n' "$tool" "$work" >"$work/stubs/$tool"
done
printf '#!/bin/sh\necho installed\n' >"$work/stubs/dpkg-query"
chmod +x "$work/stubs/"*

failures=0
fail() {
    echo "FAILED: $*" >&2
    failures=$((failures + 1))
}

# run WORD...: runs the copy, with its status in `status`, its output in `out` and `err`. A run that does not end by
# itself within a minute is interrupted.
run() {
    PATH="$work/stubs:$PATH" timeout --signal=INT 60 "$work/copy/run" "$@" >"$work/out" 2>"$work/err"
    status=$?
    out=$(<"$work/out") err=$(<"$work/err")
}

# The simulator's own lines, without the build step's.
said() { grep -v '^\(== \|$\)' <<<"$err"; }

case_TheHelpAnswersBeforeAnythingIsBuilt() {
    for word in --help -h; do
        run --port abc "$word"
        ((status == 0)) || fail "$word ended with status $status"
        [[ $out == Usage:* && $out == *--second-build*gui-b* && $out == *" $work/copy/build/host/bin/gui"* ]] ||
            fail "$word printed: $out"
        [[ ! -e $work/called ]] || fail "$word built first: $(<"$work/called")"
    done
}

# Each mistake, and what its line must say. The help text never stands in for that line.
mistakes=(
    '--bogus|unknown option --bogus'
    '--port abc|--port takes a number from 0 to 65535, not abc'
    '--port 99999|--port takes a number from 0 to 65535, not 99999'
    '--port= |--port takes a number from 0 to 65535, not ""'
    '--port|--port needs a value'
    'stray|unexpected word stray'
    '--root|--root needs a value'
    '--|-- needs the command to run'
    '--services-url ftp://example.com/|--services-url takes an http:// URL, not ftp://example.com/'
    '--idle-url=127.0.0.1/idle|--idle-url takes an http:// URL, not 127.0.0.1/idle'
    '--directories-url http://x/'"$(printf 'y%.0s' {1..250})"'|--directories-url takes a URL of up to 256 characters'
    '--idle-timeout soon|--idle-timeout takes a number of seconds from 0 to 65535, not soon'
)

case_EachMistakeGetsALineThatSaysWhatIsWrong() {
    local entry words
    for entry in "${mistakes[@]}"; do
        read -ra words <<<"${entry%%|*}"
        run "${words[@]}"
        local line=${entry#*|}
        ((status == 2)) || fail "${words[*]} ended with status $status"
        [[ $(said) == *"$line"*"./run --help"* && $(said | wc -l) == 1 ]] || fail "${words[*]} said: $(said)"
    done

    run --second-build --bogus
    [[ $(said) == "phone-sim-b: unknown option --bogus"* ]] || fail "--second-build did not choose gui-b's simulator"

    : >"$work/file"
    run --port 0 --root "$work/file"
    ((status != 0)) && [[ $(said) == *"$work/file is a file"* && $(said) != *"filesystem error"* ]] ||
        fail "a root that is a file gave status $status and: $(said)"
}

# Values after "=" are taken as the next word would be, and the words after -- are the command's alone.
case_ValuesFollowEqualsAndTheWordsAfterTheCommandAreItsOwn() {
    run --port=0 --root="$work/root" -- echo --second-build
    [[ $out == "The telephone is at http://127.0.0.1:"* && $out != *:5183/* ]] || fail "--port=0 printed: $out"
    [[ -e $work/root/.phone-root ]] || fail "--root=DIR did not make DIR the root"
    [[ $(cat "$work/root/var/log/gui.out" 2>/dev/null) == --second-build ]] || fail "the command was not given --second-build"
    ((status == 1)) && [[ $(said) == *"(status 0)"* ]] || fail "the command's end gave status $status: $(said)"
}

"case_$case"
((failures == 0))

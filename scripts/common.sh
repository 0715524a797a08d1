# Shared by ./run, ./check and the scripts here. Sourced, with the repository's root as the working directory.
set -euo pipefail

say() { printf '\n== %s\n' "$*" >&2; }

# Installs those of the given Debian packages that are missing.
need() {
    local package missing=() as_root=()
    for package; do
        [[ $(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    say "Installing ${missing[*]}"
    ((EUID == 0)) || as_root=(sudo)
    "${as_root[@]}" apt-get update -qq
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What it takes to configure the project and to build gui and the simulator.
need_build_tools() {
    need g++ cmake ninja-build pkg-config python3 libpng-dev libfreetype-dev librsvg2-bin fonts-dejavu-core \
        libcpp-httplib-dev libgtest-dev libgmock-dev valgrind
}

# build PRESET [TARGET...]. Configures each preset only once, since that rewrites files that a running ctest reads.
declare -A configured
build() {
    local preset=$1
    shift
    say "Building ${*:-everything} in build/$preset"
    [[ -v configured[$preset] ]] || cmake --preset "$preset" --log-level=WARNING >/dev/null
    configured[$preset]=yes
    nice cmake --build --preset "$preset" -- --quiet "$@" >&2
}

"""The template layer under the decks and the pictures.

A line that is one processing instruction is a Python statement:

    <?for n in range(10)?> ... <?end?>              repeats the lines between
    <?if second_build?> ... <?else?> ... <?end?>    chooses between them
    <?def row(label)?> ... <?end?>                  names a fragment, and <?row('Name')?> writes it
    <?accent = '#0f7fc0'?>                          names a value

Every other line is text in which {expression} is replaced by its value. Comments and indentation are dropped.
"""

import re

COMMENT = re.compile(r"<!--.*?-->", re.DOTALL)
INSTRUCTION = re.compile(r"<\?(.*)\?>")
BLOCK_OPENER = re.compile(r"(for|if|def)\b")


def translate(text):
    """The Python program that writes a template. It keeps the line numbers, so errors point into the template."""
    text = COMMENT.sub(lambda comment: "\n" * comment.group().count("\n"), text)
    depth = 0
    for line in map(str.strip, text.splitlines()):
        instruction = INSTRUCTION.fullmatch(line)
        statement = instruction.group(1) if instruction else f'_write(f""" {line} """.strip())'
        if not line:
            yield ""
        elif statement == "end":
            depth -= 1
            yield ""
        elif statement == "else":
            yield " " * (depth - 1) + "else:"
        elif BLOCK_OPENER.match(statement):
            yield " " * depth + statement + ":"
            depth += 1
        else:
            yield " " * depth + statement


def expand(paths, **names):
    """The lines that the templates write, in order. A template sees the names that earlier ones defined."""
    lines = []
    names["_write"] = lines.append
    for path in paths:
        program = "\n".join(translate(path.read_text(encoding="utf-8")))
        exec(compile(program, str(path), "exec"), names)
    return lines

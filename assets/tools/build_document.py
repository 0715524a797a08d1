"""Joins the decks into the built-in document, written as a C++ string literal.

usage: build_document.py primary|second OUTPUT TEMPLATE...
"""

import re
import sys
from pathlib import Path

from template import expand

# Shared fragments write every attribute that they can take. One left empty would only cost the parser time.
UNUSED = re.compile(r' (onpick|onhilite|instruction)=""| hide="0"|<icon id=""/>|<prompt></prompt>')


def main(build, output, *templates):
    # Nothing stands between the lines of a card: the parser would hand it to the elements as text.
    decks = UNUSED.sub("", "".join(expand(map(Path, templates), second_build=build == "second")))
    # The end tag is written twice: the store stops reading at the first, so the second is never read.
    document = f'<?xml version="1.0"?>\n<btxml>{decks}</btxml>\n</btxml>\n'.replace("<card ", "\n<card ")
    literal = "".join(f'R"btxml({line})btxml" "\\n"\n' for line in document.splitlines())
    Path(output).parent.mkdir(parents=True, exist_ok=True)
    Path(output).write_text(literal, encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])

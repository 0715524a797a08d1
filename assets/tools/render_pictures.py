"""Renders every picture of the sheets to a PNG file.

usage: render_pictures.py RSVG_CONVERT FOLDER TEMPLATE...

A picture is a top-level <svg id="NAME" width="..." height="..."> and becomes NAME.png. Every picture can use what
the top-level <defs> elements hold.
"""

import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path
from xml.etree import ElementTree

from template import expand


def standalone(picture, definitions):
    picture.set("xmlns", "http://www.w3.org/2000/svg")
    picture.extend(definitions)
    return ElementTree.tostring(picture)


def main(rsvg_convert, folder, *templates):
    sheets = ElementTree.fromstring("\n".join(["<sheets>", *expand(map(Path, templates)), "</sheets>"]))
    definitions = sheets.findall("defs")
    Path(folder).mkdir(parents=True, exist_ok=True)

    def render(picture):
        output = Path(folder, picture.attrib.pop("id") + ".png")
        subprocess.run([rsvg_convert, "--output", output], input=standalone(picture, definitions), check=True)

    with ThreadPoolExecutor() as pool:
        list(pool.map(render, sheets.findall("svg")))


if __name__ == "__main__":
    main(*sys.argv[1:])

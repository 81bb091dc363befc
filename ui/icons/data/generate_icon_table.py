#!/usr/bin/env python3
"""Writes the icon table (a C++ source) from the icon list, the icon package's drawings
and the icons drawn here.

Each name of icons.txt becomes one record, in the list's order (byte order). A name the
package has takes the package's "regular" drawing, whose outlines are filled shapes, as its
fill slot, and, when the name has a first accent colour, the faint layer of the package's
"duotone" drawing as its accent fill. The package draws in a 256-unit box, out to its edges;
the table's drawings belong in the square from 2 to 22 of its 24-unit box (the part the
painter maps onto the icon's rectangle), so every coordinate and radius is scaled by 20/256
and absolute coordinates move by 2 (arc angles and flags are kept). A name the package lacks
takes its slots from drawn_icons.txt, already in table units.
"""

import argparse
import re
import sys
import tarfile
import xml.etree.ElementTree as ET

SLOTS = 7
FILL_SLOT = 5
ACCENT_FILL_SLOT = 4
SCALE = 20 / 256
OFFSET = 2
# The arguments of each command: c a coordinate, r a radius, k kept as written (an arc's
# rotation and flags).
ARGUMENTS = {"m": "cc", "l": "cc", "h": "c", "v": "c", "c": "cccccc", "s": "cccc", "q": "cccc", "t": "cc",
             "a": "rrkkkcc", "z": ""}
TOKEN = re.compile(r"\s*,?\s*([MmLlHhVvCcSsQqTtAaZz]|[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)")
FLAG = re.compile(r"\s*,?\s*([01])")


class TableError(Exception):
    pass


def kebab(name):
    """ArrowUUpLeft -> arrow-u-up-left, the package's file names."""
    return re.sub(r"(?<!^)(?=[A-Z])", "-", name).lower()


def number_text(value):
    text = f"{value:.3f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def scaled_path(data, where):
    """The path data with coordinates and radii scaled, written compactly."""
    out = []
    pos = 0
    command = None
    while True:
        while pos < len(data) and data[pos] in " \t\r\n,":
            pos += 1
        if pos >= len(data):
            break
        match = TOKEN.match(data, pos)
        if not match:
            raise TableError(f"{where}: unreadable path data at {data[pos:pos + 20]!r}")
        token = match.group(1)
        if token.isalpha():
            command = token
            out.append(token)
            pos = match.end()
            if command in "zZ":
                continue
        elif command is None or command in "zZ":
            raise TableError(f"{where}: a number without a command at {data[pos:pos + 20]!r}")
        lower = command.lower()
        # The first pair of a path's first move-to is absolute even when written relative.
        absolute = command.isupper() or out == ["m"]
        values = []
        for index, kind in enumerate(ARGUMENTS[lower]):
            pattern = FLAG if index in (3, 4) and lower == "a" else TOKEN
            arg = pattern.match(data, pos)
            if not arg or arg.group(1).isalpha():
                raise TableError(f"{where}: command {command} lacks its arguments")
            pos = arg.end()
            value = float(arg.group(1))
            if kind != "k":
                value *= SCALE
            if kind == "c" and absolute:
                value += OFFSET
            values.append(value)
        out.append(" ".join(number_text(v) for v in values))
    text = ""
    for part in out:
        text += part if not text or part.isalpha() or text[-1].isalpha() else " " + part
    return text.replace(" -", "-")


def read_icons(path):
    icons = []
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        if line.startswith("#") or not line.strip():
            continue
        fields = line.split()
        if len(fields) not in (1, 2, 3) or any(f != "-" and not re.fullmatch(r"#[0-9A-F]{6}", f) for f in fields[1:]):
            raise TableError(f"{path}:{number}: expected a name and up to two colours (#RRGGBB or -)")
        colours = [None if f == "-" else f for f in fields[1:]] + [None] * (3 - len(fields))
        icons.append((fields[0], colours[0], colours[1]))
    names = [name for name, _, _ in icons]
    if names != sorted(set(names), key=lambda n: n.encode()):
        raise TableError(f"{path}: the names are not unique and in byte order")
    return icons


def read_drawn(path):
    drawn = {}
    name = None
    for number, line in enumerate(open(path, encoding="utf-8"), 1):
        line = line.strip()
        if line.startswith("#") or not line:
            continue
        slot = re.fullmatch(r"([0-6]) (.+)", line)
        if slot:
            if name is None:
                raise TableError(f"{path}:{number}: a slot before any icon name")
            drawn[name][int(slot.group(1))] = slot.group(2)
        elif re.fullmatch(r"[A-Za-z]+", line):
            name = line
            drawn[name] = [""] * SLOTS
        else:
            raise TableError(f"{path}:{number}: expected an icon name or a slot line")
    return drawn


def read_drawings(archive):
    """The package's SVG files by their path in the archive, read in one pass."""
    wanted = re.compile(r"package/assets/(regular|duotone)/[^/]+\.svg")
    return {m.name: archive.extractfile(m).read() for m in archive if m.isfile() and wanted.fullmatch(m.name)}


def package_paths(drawings, name):
    """The regular drawing and the duotone drawing's faint layer of the name, or None."""
    regular = drawings.get(f"package/assets/regular/{kebab(name)}.svg")
    duotone = drawings.get(f"package/assets/duotone/{kebab(name)}-duotone.svg")
    if regular is None or duotone is None:
        return None
    svg = "{http://www.w3.org/2000/svg}"
    outline = [p.get("d") for p in ET.fromstring(regular).iter(svg + "path")]
    faint = [p.get("d") for p in ET.fromstring(duotone).iter(svg + "path") if p.get("opacity")]
    return " ".join(outline), " ".join(faint)


def cpp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def cpp_colour(colour):
    if colour is None:
        return "std::nullopt"
    return "Rgb{" + ", ".join(str(int(colour[i:i + 2], 16)) for i in (1, 3, 5)) + "}"


def records(icons, drawn, drawings):
    for name, accent, second in icons:
        from_package = package_paths(drawings, name)
        if from_package and name in drawn:
            raise TableError(f"{name} is both in the icon package and in drawn_icons.txt")
        if from_package:
            outline, faint = from_package
            slots = [""] * SLOTS
            slots[FILL_SLOT] = scaled_path(outline, name)
            if accent and faint:
                slots[ACCENT_FILL_SLOT] = scaled_path(faint, name)
        elif name in drawn:
            slots = drawn.pop(name)
        else:
            raise TableError(f"{name} is neither in the icon package nor in drawn_icons.txt")
        yield name, slots, accent, second
    if drawn:
        raise TableError(f"drawn_icons.txt draws icons that are not in the list: {', '.join(sorted(drawn))}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--icons", required=True)
    parser.add_argument("--drawn", required=True)
    parser.add_argument("--archive", required=True)
    parser.add_argument("--output", required=True)
    args = parser.parse_args()
    try:
        icons = read_icons(args.icons)
        drawn = read_drawn(args.drawn)
        try:
            archive = tarfile.open(args.archive, "r:gz")
        except (OSError, tarfile.TarError):
            raise TableError(f"The icon package {args.archive} cannot be read: run scripts/install-deps to fetch it.")
        with archive:
            drawings = read_drawings(archive)
        lines = [
            "// Generated by ui/icons/data/generate_icon_table.py from the icon list and the icon",
            "// package; do not edit.",
            '#include "ui/icons/icon_table.hpp"',
            "",
            "namespace ui {",
            "",
            f"extern const IconDef kIconTable[{len(icons)}];",
            f"const IconDef kIconTable[{len(icons)}] = {{",
        ]
        for name, slots, accent, second in records(icons, drawn, drawings):
            paths = ", ".join(cpp_string(s) for s in slots)
            lines.append(f"    {{{cpp_string(name)}, {{{paths}}}, {cpp_colour(accent)}, {cpp_colour(second)}}},")
        lines += ["};", "", "std::span<const IconDef> icon_table() { return kIconTable; }", "", "}  // namespace ui", ""]
    except TableError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    with open(args.output, "w", encoding="utf-8") as out:
        out.write("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main())

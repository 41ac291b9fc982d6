#!/usr/bin/env python3
"""Writes the browser icons to resources/icons/<name>.svg.

Every icon is drawn here on a 16x16 grid from a few shared pieces (a paper
sheet, a field frame, a TopCallStats tile) and one palette, so the set stays
consistent. Edit this file and re-run it rather than editing the SVG files:

    python3 scripts/make-icons.py

The names are the image names the kinds ask for; "map location14" really has a
space in it. Only SVG Tiny features are used so Qt's SVG renderer draws them.
"""

from pathlib import Path

INK = "#34495e"
PAPER = "#f4f7fa"
WHITE = "#ffffff"
BLUE = "#3d7cc9"
LIGHTBLUE = "#cfe0f4"
GREEN = "#3a9a5b"
ORANGE = "#e08a2c"
TILE = "#fdebd3"
RED = "#d64541"
GREY = "#9aa3ab"
PURPLE = "#8a5cc2"
LIGHTPURPLE = "#ece3f7"
TEAL = "#2a9d8f"
YELLOW = "#e9b930"


def attrs(**kw):
    return " ".join(f'{k.replace("_", "-")}="{v}"' for k, v in kw.items())


def rect(x, y, w, h, fill=WHITE, stroke=INK, rx=0, **kw):
    return f'<rect {attrs(x=x, y=y, width=w, height=h, rx=rx, fill=fill, stroke=stroke, **kw)}/>'


def circle(cx, cy, r, fill=WHITE, stroke=INK, **kw):
    return f'<circle {attrs(cx=cx, cy=cy, r=r, fill=fill, stroke=stroke, **kw)}/>'


def path(d, stroke=INK, fill="none", width=1, **kw):
    return f'<path {attrs(d=d, fill=fill, stroke=stroke, stroke_width=width, **kw)}/>'


def poly(points, fill, stroke=INK, **kw):
    return f'<polygon {attrs(points=points, fill=fill, stroke=stroke, **kw)}/>'


def group(body, transform):
    return f'<g transform="{transform}">{body}</g>'


# Shared pieces.
def sheet(x=2.5, y=1.5, w=11, h=13):
    return rect(x, y, w, h, fill=PAPER, rx=1)


def field_frame():
    return rect(1.5, 2.5, 13, 11, fill=WHITE, rx=1.5)


def tile():
    return rect(1.5, 1.5, 13, 13, fill=TILE, stroke=ORANGE, rx=2.5)


def cancel(colour):
    return circle(8, 8, 6.5, fill=colour, stroke="none") + path("M5.5 5.5 L10.5 10.5 M10.5 5.5 L5.5 10.5", WHITE, width=1.8)


def hash_mark(colour):
    return path("M6.8 4.5 L5.8 11.5 M10.2 4.5 L9.2 11.5 M4.5 6.8 H11.8 M4.2 9.2 H11.5", colour, width=1.3)


def photo(x, y, w, h):
    return (rect(x, y, w, h, fill="#e3eefa", rx=0.5)
            + poly(f"{x},{y + h} {x + w * 0.35},{y + h * 0.4} {x + w * 0.55},{y + h * 0.7} "
                   f"{x + w * 0.7},{y + h * 0.55} {x + w},{y + h}", GREEN, stroke="none")
            + circle(x + w * 0.75, y + h * 0.28, min(w, h) * 0.12, fill=YELLOW, stroke="none"))


def clock(cx, cy, r):
    return circle(cx, cy, r) + path(f"M{cx} {cy - r * 0.6} V{cy} L{cx + r * 0.45} {cy + r * 0.3}", width=1.1)


def bulleted_list(x0, x1, ys, bullet=TEAL):
    return "".join(circle(x0, y, 1.1, fill=bullet, stroke="none") + path(f"M{x0 + 2.3} {y} H{x1}") for y in ys)


def relationship():
    return (rect(1.5, 2.5, 5, 4, fill=LIGHTBLUE, rx=0.5) + rect(9.5, 9.5, 5, 4, fill=LIGHTBLUE, rx=0.5)
            + path("M6.5 4.5 H8 V11.5 H9.5", width=1.2))


ICONS = {
    # Generic and markers.
    "right33": path("M6 3.5 L10.5 8 L6 12.5", width=2),
    "triple17_grey": "".join(circle(x, 8, 1.6, fill=GREY, stroke="none") for x in (3.5, 8, 12.5)),
    "cancel48_red": cancel(RED),
    "cancel48_grey": cancel(GREY),
    "danger11": poly("8,1.5 15,14 1,14", YELLOW, stroke_linejoin="round")
    + path("M8 5.5 V9.8", width=1.6) + circle(8, 12, 0.9, fill=INK, stroke="none"),
    "circle116": circle(8, 8, 6, stroke=RED, stroke_width=1.8) + path("M3.8 12.2 L12.2 3.8", RED, width=1.8),
    "magnifying47": circle(6.5, 6.5, 4.5, fill=LIGHTBLUE, stroke_width=1.5)
    + path("M10 10 L14.5 14.5", width=2.2),
    "marketing8": group(rect(1.5, 6, 7, 4, fill="none", rx=2, stroke_width=1.5)
                        + rect(7.5, 6, 7, 4, fill="none", stroke=BLUE, rx=2, stroke_width=1.5), "rotate(-45 8 8)"),
    "reportcard": rect(2.5, 2.5, 11, 12, fill=PAPER, rx=1) + rect(5.5, 1.5, 5, 2.5, fill=GREY, rx=0.5)
    + path("M5 12 L8 5.5 L11 12 M6.2 9.6 H9.8", RED, width=1.5),
    # Files.
    "stack13": "".join(rect(x, y, 9, 10, fill=PAPER, rx=0.5) for x, y in ((5.5, 1.5), (3.5, 3), (1.5, 4.5))),
    "database38": path("M2.5 4 V12 A5.5 2 0 0 0 13.5 12 V4", fill=LIGHTBLUE)
    + f'<ellipse {attrs(cx=8, cy=4, rx=5.5, ry=2, fill=BLUE, stroke=INK)}/>'
    + path("M2.5 8 A5.5 2 0 0 0 13.5 8"),
    # Tables and fields.
    "tables1": rect(1.5, 2.5, 13, 11) + rect(1.5, 2.5, 13, 3, fill=BLUE)
    + path("M1.5 9.5 H14.5 M6 5.5 V13.5 M10 5.5 V13.5"),
    "numbers2": rect(3.5, 1.5, 11, 9, fill=LIGHTBLUE, rx=1.5) + rect(1.5, 4.5, 11, 9, fill=WHITE, rx=1.5)
    + group(hash_mark(GREEN), "translate(-1 1.5)"),
    "font13": field_frame() + path("M4.5 5 H11.5 M8 5 V11.5", BLUE, width=1.8),
    "internet60": field_frame() + hash_mark(GREEN),
    "daily-calendar": rect(2.5, 3.5, 11, 10) + rect(2.5, 3.5, 11, 3, fill=RED)
    + path("M5 2 V4.5 M11 2 V4.5", width=1.3)
    + "".join(rect(x, y, 1.5, 1.5, fill=GREY, stroke="none") for x in (4.5, 7.3, 10) for y in (8, 10.5)),
    "clock96": clock(8, 8, 6),
    "clock118": rect(1.5, 2.5, 9, 9) + rect(1.5, 2.5, 9, 2.5, fill=RED) + clock(10.5, 10.5, 4),
    "fx1": field_frame() + path("M7 12 V6.5 Q7 4.5 9 4.5 M5.3 7.8 H8.5 M9.3 7.8 L12.3 11.8 M12.3 7.8 L9.3 11.8",
                                PURPLE, width=1.4),
    "greek23": field_frame() + path("M11 4.8 H5 L8.4 8 L5 11.2 H11", ORANGE, width=1.6, stroke_linejoin="round"),
    "mountain35": field_frame() + photo(4, 5, 8, 6),
    # Layouts and layout objects.
    "layout5": rect(2.5, 1.5, 11, 13) + rect(2.5, 1.5, 11, 3, fill=TEAL)
    + rect(4.5, 6.5, 7, 1.8, fill=LIGHTBLUE, stroke="none") + rect(4.5, 9.5, 7, 1.8, fill=LIGHTBLUE, stroke="none")
    + path("M4.5 12.8 H11.5", GREY),
    "folder247": path("M1.5 4 V13.5 H14.5 V5.5 H7.5 L6 3.5 H2 Z", fill=YELLOW, stroke_linejoin="round"),
    "horizontal39": path("M1.5 8 H14.5", width=1.6, stroke_dasharray="2 1.5") + path("M1.5 5.5 V10.5 M14.5 5.5 V10.5"),
    "round83": rect(1.5, 6.5, 7, 7, fill=LIGHTBLUE) + circle(10.5, 6, 4, fill="#f5d0a9"),
    "text69": rect(1.5, 4.5, 13, 7, rx=1) + path("M5 6 V10 M4 6 H6 M4 10 H6", BLUE, width=1.2),
    "down123": rect(1.5, 4.5, 13, 7, fill=LIGHTBLUE, rx=3) + path("M6 7 L8 9 L10 7", width=1.4),
    "left16": path("M2 3.5 H14 M2 6.5 H11 M2 9.5 H14 M2 12.5 H9", width=1.4),
    "list28": rect(1.5, 2.5, 13, 11) + rect(2, 5.5, 9.5, 2.5, fill=LIGHTBLUE, stroke="none")
    + rect(2, 10.5, 9.5, 2.5, fill=LIGHTBLUE, stroke="none") + rect(11.5, 2.5, 3, 11, fill=GREY),
    "folder204": rect(1.5, 3.5, 5, 3, fill=BLUE) + rect(6.5, 3.5, 5, 3, fill=PAPER) + rect(1.5, 6.5, 13, 7),
    "tabs": rect(1.5, 3.5, 5, 3, fill=BLUE) + rect(1.5, 6.5, 13, 7, fill=LIGHTBLUE),
    "dot11": rect(1.5, 2.5, 13, 8.5) + circle(5, 13.5, 1, fill=INK, stroke="none")
    + circle(8, 13.5, 1, fill=GREY, stroke="none") + circle(11, 13.5, 1, fill=GREY, stroke="none"),
    "more23": rect(2.5, 2.5, 11, 10, fill=LIGHTBLUE)
    + "".join(circle(x, 7.5, 1, fill=INK, stroke="none") for x in (5.5, 8, 10.5)),
    "squares2": path("M2.5 1.5 H14.5 V10.5 H8 L5.5 14 V10.5 H2.5 Z", fill=LIGHTBLUE, stroke_linejoin="round"),
    "sort16": rect(1.5, 5.5, 13, 5, fill=LIGHTBLUE, rx=1.5) + rect(1.5, 5.5, 4.5, 5, fill=BLUE, rx=1.5)
    + path("M6 5.5 V10.5 M10.3 5.5 V10.5"),
    "picture54": photo(1.5, 2.5, 13, 11) + rect(1.5, 2.5, 13, 11, fill="none"),
    "graphic44": rect(2.5, 9, 2.5, 5, fill=BLUE, stroke="none") + rect(6.5, 5, 2.5, 9, fill=GREEN, stroke="none")
    + rect(10.5, 2.5, 2.5, 11.5, fill=ORANGE, stroke="none") + path("M1.5 1.5 V14.5 H14.5"),
    "world86": circle(8, 8, 6.5, fill=LIGHTBLUE)
    + f'<ellipse {attrs(cx=8, cy=8, rx=3, ry=6.5, fill="none", stroke=INK)}/>'
    + path("M1.5 8 H14.5 M2.8 5 H13.2 M2.8 11 H13.2"),
    "map location14": path("M8 15 C8 15 3 9.5 3 6 A5 5 0 0 1 13 6 C13 9.5 8 15 8 15 Z", fill=RED)
    + circle(8, 6, 1.8, stroke="none"),
    "white83": poly("9.5,1 3.5,9 7.5,9 6.5,15 12.5,6.5 8.5,6.5", YELLOW, stroke_linejoin="round"),
    # Themes.
    "development": circle(8, 8, 6.5, fill="#f3dcb5") + circle(10.3, 10.3, 1.6, fill=WHITE)
    + "".join(circle(x, y, 1.2, fill=c, stroke="none")
              for x, y, c in ((5, 6.5, RED), (7.5, 4.3, GREEN), (10.5, 5, BLUE), (5, 10, YELLOW))),
    "css13": rect(2.5, 2.5, 4, 11, fill=RED, rx=1) + rect(6, 2.5, 4, 11, fill=YELLOW, rx=1)
    + rect(9.5, 2.5, 4, 11, fill=BLUE, rx=1),
    # Scripts and steps.
    "text19": sheet(3.5, 1.5, 9, 13) + path("M5.5 5 H10.5 M5.5 7.5 H10.5 M5.5 10 H9", ORANGE, width=1.3),
    "steps1": path("M1.5 13.5 H5.5 V10 H9.5 V6.5 H13.5 V3", ORANGE, width=1.8, stroke_linejoin="round"),
    "scriptPlug": sheet(1.5, 1.5, 8, 11) + path("M3.5 4.5 H7.5 M3.5 7 H7.5", ORANGE, width=1.3)
    + rect(9.5, 10, 5, 4, fill=PURPLE, rx=1) + path("M10.8 8 V10 M13.2 8 V10", width=1.2),
    # Functions.
    "audio69": rect(1.5, 1.5, 13, 13, fill=LIGHTPURPLE, stroke=PURPLE, rx=2.5)
    + path("M10.5 3.8 Q8.6 3.2 8.1 5.2 L6.8 11.2 Q6.3 13 4.6 12.5 M5.5 7.5 H10", PURPLE, width=1.5),
    "plug-silhouette": rect(4.5, 6.5, 7, 5, fill=PURPLE, rx=1.5) + path("M6.5 3 V6.5 M9.5 3 V6.5", width=1.4)
    + path("M8 11.5 V14.5", width=1.6),
    # Relationships and table occurrences.
    "connection28": relationship(),
    "connection28_reversed": group(relationship(), "matrix(-1 0 0 1 16 0)"),
    "add11": rect(1.5, 3.5, 11, 9, fill=LIGHTBLUE) + rect(1.5, 3.5, 11, 2.5, fill=BLUE)
    + circle(12, 12, 3.3, fill=GREEN, stroke="none") + path("M12 10.3 V13.7 M10.3 12 H13.7", WHITE, width=1.3),
    # Security.
    "silhouette78": circle(8, 5, 2.8, fill=BLUE, stroke="none")
    + path("M2.5 14.5 Q2.5 9 8 9 Q13.5 9 13.5 14.5 Z", stroke="none", fill=BLUE),
    "lock134": path("M5 7 V5 Q5 2 8 2 Q11 2 11 5 V7", width=1.5) + rect(3.5, 7, 9, 7, fill=YELLOW, rx=1)
    + circle(8, 10, 1, fill=INK, stroke="none"),
    "intersection": circle(6, 8, 4.5, fill=BLUE, fill_opacity="0.35")
    + circle(10, 8, 4.5, fill=BLUE, fill_opacity="0.35"),
    "logout11": rect(2.5, 2.5, 7, 11, fill=PAPER) + path("M7 8 H14 M11.5 5.5 L14 8 L11.5 10.5", GREEN, width=1.6),
    "login10": rect(6.5, 2.5, 7, 11, fill=PAPER) + path("M1.5 8 H9.5 M7 5.5 L9.5 8 L7 10.5", BLUE, width=1.6),
    # Menus and value lists.
    "books42": rect(2.5, 3.5, 3, 10, fill=RED) + rect(6, 2.5, 3, 11, fill=GREEN) + rect(9.5, 3.5, 3, 10, fill=BLUE),
    "drop25": rect(2.5, 2.5, 11, 3, fill=BLUE) + rect(2.5, 5.5, 8, 8) + path("M4 7.8 H9 M4 9.8 H9 M4 11.8 H9", GREY),
    "text156": bulleted_list(3.5, 13.5, (4, 8, 12)),
    "send2": rect(1, 6, 5, 4, rx=0.5) + path("M6.5 8 H9.2 M8 6.8 L9.2 8 L8 9.2", GREEN, width=1.3)
    + bulleted_list(11, 15, (4, 8, 12)),
    "list74": bulleted_list(3.5, 10.5, (5, 9, 13)) + path("M10.5 2 H14 V5.5 M14 2 L10 6", BLUE, width=1.3),
    # Global variables.
    "dollar184": path("M11 4.5 C10 3.3 5 3 5 5.7 C5 8 11 7.5 11 10.3 C11 13 6 12.7 5 11.5 M8 1.5 V14.5",
                      GREEN, width=1.7),
    # TopCallStats.
    "topcallstatslog": tile() + path("M3.5 9 H6 L7 5 L9 12 L10 9 H12.5", RED, width=1.3, stroke_linejoin="round"),
    "row": tile() + rect(3, 6, 10, 4, fill=WHITE) + path("M6.3 6 V10 M9.6 6 V10"),
    "samples": tile() + "".join(circle(4.5, y, 0.9, fill=ORANGE, stroke="none") + path(f"M6.5 {y} H11.5")
                                for y in (5, 8, 11)),
    "sample": tile() + poly("5,3.5 11,3.5 8,8 11,12.5 5,12.5 8,8", WHITE, stroke_linejoin="round"),
    "operation": tile() + circle(8, 8, 2.5, fill=WHITE)
    + path("M8 3.5 V5.5 M8 10.5 V12.5 M3.5 8 H5.5 M10.5 8 H12.5 M4.8 4.8 L6.2 6.2 M9.8 9.8 L11.2 11.2 "
           "M11.2 4.8 L9.8 6.2 M6.2 9.8 L4.8 11.2", width=1.4),
    "machine": tile() + rect(3.5, 4, 9, 6) + path("M8 10 V12 M5.5 12.5 H10.5"),
    "ipaddress": tile() + path("M5 5 H11 L8 11 Z")
    + "".join(circle(x, y, 1.5, fill=ORANGE, stroke=INK) for x, y in ((5, 5), (11, 5), (8, 11))),
    "client": tile() + rect(4, 4.5, 8, 5.5) + path("M2.8 12 H13.2", width=1.4),
    "target": tile() + circle(8, 8, 4.5) + circle(8, 8, 2.5, fill=ORANGE) + circle(8, 8, 0.8, fill=INK, stroke="none"),
}


def svg(name, body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16" '
            'stroke-linecap="round" stroke-linejoin="round">\n'
            f"<title>{name}</title>\n{body}\n</svg>\n")


def main():
    out = Path(__file__).resolve().parent.parent / "resources" / "icons"
    out.mkdir(parents=True, exist_ok=True)
    for name, body in sorted(ICONS.items()):
        (out / f"{name}.svg").write_text(svg(name, body), encoding="utf-8")
    print(f"{len(ICONS)} icons written to {out}")


if __name__ == "__main__":
    main()

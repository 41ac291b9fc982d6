"""Pieces every file report shares, and the assembly of one report."""
from core import N, render, FM_VERSION, CREATION_DATE, CREATION_TIME, SOLUTION_PATH
from catalogs import STANDARD_MENUS, standard_menu


def base_directory_catalog(directories=()):
    bd = N("BaseDirectoryList", [], [N("BaseDirectory", [("id", i)], text=path) for i, path in directories])
    return N("BaseDirectoryCatalog", [], [
        N("Options", [], [N("Thumbnails", [("type", "Temporary"), ("state", "True")])]),
        bd,
    ])


def standard_menus(fm):
    return [standard_menu(fm, mid, base, value) for mid, base, value in STANDARD_MENUS]


def style(name, css_lines):
    return N("Style", [("name", name)], raw="\n" + "\n".join(css_lines) + "\n\n")


def theme_catalog():
    custom = N("CustomStyles", [], [
        style("Accent Button", [
            "button.accent_button:normal .self", "{",
            "\tbackground-color: rgba(12.549%,45.098%,70.1961%,1);",
            "\tborder-top-width: 0pt;", "\tcolor: rgba(100%,100%,100%,1);", "}",
            "button.accent_button:hover .self", "{",
            "\tbackground-color: rgba(14.902%,52.549%,80.3922%,1);", "}"]),
        style("Muted Label", [
            "text_box.muted_label:normal .self", "{",
            "\tcolor: rgba(45.098%,45.098%,45.098%,1);", "\tfont-size: 11pt;", "}"]),
        style("Section Header", [
            "part.section_header:normal .self", "{",
            "\tbackground-color: rgba(93.3333%,94.902%,96.4706%,1);", "\tbox-sizing: border-box;", "}"]),
        style("Title Text", [
            "text_box.title_text:normal .self", "{",
            "\tfont-size: 20pt;", "\tfont-weight: bold;", "\tcolor: rgba(12.549%,16.4706%,20.3922%,1);", "}"]),
        style("Unused Edit Box", [
            "edit_box.unused_edit_box:normal .self", "{",
            "\tborder-top-style: dashed;", "\tborder-top-width: 1pt;", "}"]),
    ])
    default = N("DefaultStyles", [], raw="\n" + "\n".join([
        "body_part:normal .self", "{", "\tbackground-color: rgba(100%,100%,100%,1);", "\tbox-sizing: border-box;", "}",
        "edit_box:normal .self", "{",
        "\tfont-family: -fm-font-family(arial,sans-serif,ArialMT;sans-serif);", "\tfont-size: 12pt;",
        "\tcolor: rgba(20%,20%,20%,1);", "\tborder-top-width: 1pt;", "}",
        "edit_box:focus .self", "{", "\tbox-shadow: 0pt 0pt 2pt 1pt rgba(12.549%,45.098%,70.1961%,1);", "}",
        "text_box:normal .self", "{", "\tcolor: rgba(20%,20%,20%,1);", "\ttext-align: left;", "}",
        "button:normal .self", "{", "\tbackground-color: rgba(92.549%,92.549%,92.549%,1);",
        "\tborder-top-width: 1pt;", "}",
        "portal:normal .self", "{", "\tborder-top-style: solid;", "\tborder-top-width: 1pt;", "}",
    ]) + "\n\n")
    return N("ThemeCatalog", [], [
        N("Theme", [("group", "Workshop"), ("name", "Workshop"), ("locale", "en"), ("version", "1"),
                    ("internalName", "com.filemaker.theme.workshop"), ("id", "01")], [custom, default]),
    ])


def report(fm, parts):
    """parts: N catalog elements, or lists of lines (the layout catalog)."""
    lines = ['<?xml version="1.0"?>',
             f'<FMPReport link="Summary.xml" creationTime="{CREATION_TIME}" creationDate="{CREATION_DATE}" type="Report" version="{FM_VERSION}">',
             f'<File name="{fm.name}.fmp12" path="{SOLUTION_PATH}">']
    for part in parts:
        if isinstance(part, N):
            lines += render(part, 0)
        else:
            lines += part
    lines += ["</File>", "</FMPReport>"]
    return "\n".join(lines) + "\n"

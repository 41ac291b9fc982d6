"""Helpers for writing DDR XML the way FileMaker pretty-prints it."""
import re

FM_VERSION = "22.0.2"
CREATION_DATE = "11/4/2025"
CREATION_TIME = "9:41:07 AM"
SOLUTION_PATH = "/Users/Shared/Workshop Solution/"


def esc(s):
    return (s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
             .replace('"', "&quot;").replace("'", "&apos;"))


def esc_attr(s):
    return esc(s).replace("\r", "&#13;").replace("\n", "&#10;").replace("\t", "&#09;")


def attrs_text(attrs):
    return "".join(f' {k}="{esc_attr(str(v))}"' for k, v in attrs)


class N:
    """An element: ordered attributes, children, optional text or CDATA."""

    def __init__(self, tag, attrs=(), children=(), text=None, cdata=None, raw=None):
        self.tag = tag
        self.attrs = list(attrs)
        self.children = [c for c in children if c is not None]
        self.text = text      # escaped on output
        self.cdata = cdata    # written as one CDATA section
        self.raw = raw        # written as is (already escaped)

    def add(self, *children):
        self.children.extend(c for c in children if c is not None)
        return self


def render(node, depth=0, flat=False):
    """Lines of one element. Tabs per depth unless flat (column 0)."""
    pre = "" if flat else "\t" * depth
    open_ = f"<{node.tag}{attrs_text(node.attrs)}"
    if node.cdata is not None:
        return [f"{pre}{open_}><![CDATA[{node.cdata}]]></{node.tag}>"]
    if node.raw is not None:
        return [f"{pre}{open_}>{node.raw}</{node.tag}>"]
    if node.text is not None and not node.children:
        return [f"{pre}{open_}>{esc(node.text)}</{node.tag}>"]
    if not node.children:
        return [f"{pre}{open_}/>"]
    lines = [f"{pre}{open_}>"]
    for c in node.children:
        if isinstance(c, str):
            lines.append(c)
        else:
            lines.extend(render(c, depth + 1, flat))
    lines.append(f"{pre}</{node.tag}>")
    return lines


def inline(node):
    """The whole element on one line without whitespace between elements."""
    open_ = f"<{node.tag}{attrs_text(node.attrs)}"
    if node.cdata is not None:
        return f"{open_}><![CDATA[{node.cdata}]]></{node.tag}>"
    if node.raw is not None:
        return f"{open_}>{node.raw}</{node.tag}>"
    if node.text is not None and not node.children:
        return f"{open_}>{esc(node.text)}</{node.tag}>"
    if not node.children:
        # FileMaker writes the empty elements of button steps as open/close pairs.
        return f"{open_}></{node.tag}>"
    return f"{open_}>" + "".join(inline(c) for c in node.children) + f"</{node.tag}>"


# ---------------------------------------------------------------------------
# Field registry: which table occurrence shows which base table of which file.

class Solution:
    def __init__(self):
        self.files = {}   # file name (no extension) -> FileModel

    def file(self, name):
        return self.files[name]


class FileModel:
    def __init__(self, solution, name):
        self.solution = solution
        self.name = name
        solution.files[name] = self
        self.tables = {}        # base table name -> (id, {field name: id})
        self.tos = {}           # TO name -> (to id, file name, base table name)
        self.file_refs = {}     # file reference name -> (id, target file)
        self.layouts = {}       # layout name -> id
        self.scripts = {}       # script name -> id
        self.value_lists = {}   # value list name -> id

    def table(self, name, table_id, fields):
        self.tables[name] = (table_id, {f: i for i, f in fields})

    def to(self, name, to_id, base, file_ref=None):
        target = self.file_refs[file_ref][1] if file_ref else self.name
        self.tos[name] = (to_id, target, base, file_ref)

    def field_id(self, to_name, field):
        to_id, target, base, _ = self.tos[to_name]
        fm = self.solution.file(target)
        return fm.tables[base][1][field]

    def base_table_id(self, to_name):
        to_id, target, base, _ = self.tos[to_name]
        return self.solution.file(target).tables[base][0]

    def field_ref(self, to_name, field, **extra):
        attrs = [("table", to_name), ("id", self.field_id(to_name, field)), ("name", field)]
        attrs += list(extra.items())
        return N("Field", attrs)


# ---------------------------------------------------------------------------
# Calculations. A template marks references:
#   {F:Name}  function          {C:Name}  custom function
#   {R:TO::Field}  field, written qualified in the text
#   {r:TO::Field}  field of the context table, written unqualified

TOKEN = re.compile(r"\{([FCRr]):([^}]*)\}")


def parse_calc(fm, template):
    text = ""
    chunks = []
    pos = 0
    for m in TOKEN.finditer(template):
        plain = template[pos:m.start()]
        if plain:
            chunks.append(("NoRef", plain))
            text += plain
        kind, val = m.group(1), m.group(2)
        if kind == "F":
            chunks.append(("FunctionRef", val))
            text += val
        elif kind == "C":
            chunks.append(("CustomFunctionRef", val))
            text += val
        else:
            to_name, field = val.split("::")
            chunks.append(("FieldRef", (to_name, fm.field_id(to_name, field), field)))
            text += val if kind == "R" else field
        pos = m.end()
    rest = template[pos:]
    if rest:
        chunks.append(("NoRef", rest))
        text += rest
    return text, chunks


def display_calc(chunks):
    d = N("DisplayCalculation")
    for kind, val in chunks:
        if kind == "FieldRef":
            to_name, fid, fname = val
            d.add(N("Chunk", [("type", "FieldRef")],
                    [N("Field", [("table", to_name), ("id", fid), ("name", fname)])]))
        else:
            d.add(N("Chunk", [("type", kind)], text=val))
    return d


def calc_pair(fm, template, table=None):
    """Calculation and DisplayCalculation elements of one calculation."""
    text, chunks = parse_calc(fm, template)
    attrs = [("table", table)] if table else []
    return [N("Calculation", attrs, cdata=text), display_calc(chunks)]


def calc_text(fm, template):
    return parse_calc(fm, template)[0]


def wrapped_calc(fm, tag, template, table=None, attrs=()):
    return N(tag, attrs, calc_pair(fm, template, table))


def to_utf16(text):
    return b"\xff\xfe" + text.encode("utf-16-le")

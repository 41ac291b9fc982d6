"""The solution model: every named element of every file, decided before any
byte is written so that files can reference each other's tables, fields and
scripts. Element counts follow each file's byte budget."""

import math
import random

from . import words
from .writer import esc

# Average characters one element takes once written; they turn byte budgets
# into element counts. The writers adapt the open-ended parts (layout
# objects, script steps, function bodies, menu items, themes) so that
# errors here only shift bytes between catalogs.
EST_FIELD = 1000
EST_RELATIONSHIP = 1000
EST_TO = 150
EST_OBJECT = 1600
EST_STEP = 700
EST_CF = 1600

# Share of a report's characters per catalog; what is left goes to themes.
PROFILES = {
    "ui": dict(tables=0.04, graph=0.045, layouts=0.44, valuelists=0.01,
               scripts=0.31, security=0.015, cfs=0.05, menus=0.03),
    "data": dict(tables=0.48, graph=0.04, layouts=0.15, valuelists=0.01,
                 scripts=0.13, security=0.02, cfs=0.03, menus=0.01),
    "mixed": dict(tables=0.20, graph=0.04, layouts=0.31, valuelists=0.01,
                  scripts=0.23, security=0.015, cfs=0.04, menus=0.02),
}

MIN_REPORT_BYTES = 120_000


class Named:
    __slots__ = ("id", "name", "x")

    def __init__(self, id, name):
        self.id = id
        self.name = name
        self.x = esc(name)


class Field(Named):
    __slots__ = ("dtype", "ftype", "glob", "table")


class Table(Named):
    __slots__ = ("fields", "file", "pk", "fks", "next_field_id", "data_fields")


class FileRef(Named):
    __slots__ = ("target", "link", "path_list")


class TO(Named):
    __slots__ = ("base", "fileref", "color", "links")


class Relationship:
    __slots__ = ("id", "left", "right", "preds", "flags")


class Layout(Named):
    __slots__ = ("to", "theme", "folder")


class Script(Named):
    __slots__ = ("folder", "file")


class Group(Named):
    """A folder of layouts or scripts; children are Groups or elements."""
    __slots__ = ("children", "collapsed")


class CustomFunction(Named):
    __slots__ = ("params",)


class ValueList(Named):
    __slots__ = ("to", "field", "values")


class Theme(Named):
    __slots__ = ("internal",)


class PrivilegeSet(Named):
    __slots__ = ("comment", "custom")


class Account(Named):
    __slots__ = ("privset", "active", "managed")


class Menu(Named):
    __slots__ = ("base",)


class MenuSet(Named):
    __slots__ = ("menus",)


class FilePlan:
    def __init__(self, index, stem, profile, target_bytes, seed):
        self.index = index
        self.stem = stem
        self.name = stem + ".fmp12"
        self.x = esc(self.name)
        self.report = stem + "_fmp12.xml"
        self.profile = profile
        self.target_bytes = target_bytes
        self.seed = seed
        self.tables = []
        self.tos = []
        self.rels = []
        self.filerefs = []
        self.layouts = []
        self.layout_tree = []
        self.scripts = []
        self.script_tree = []
        self.cfs = []
        self.valuelists = []
        self.themes = []
        self.privsets = []
        self.accounts = []
        self.extprivs = []
        self.menus = []
        self.menusets = []
        self.inbound = []
        self.outbound = []

    def fractions(self):
        return PROFILES[self.profile]


class Solution:
    def __init__(self, files, globals_, seed, creation):
        self.files = files
        self.globals = globals_
        self.seed = seed
        self.creation = creation
        self.folder_x = esc("Solution %d" % seed)


class _Names:
    """Hands out names unique within one namespace, in first-asked order."""

    def __init__(self):
        self.used = set()

    def take(self, base, pattern="%s %d"):
        name = base
        n = 2
        while name.lower() in self.used:
            name = pattern % (base, n)
            n += 1
        self.used.add(name.lower())
        return name


def _weights(rng, n, sigma):
    return [rng.lognormvariate(0.0, sigma) for _ in range(n)]


def _split(total, weights, minimum):
    s = sum(weights)
    return [max(minimum, int(round(total * w / s))) for w in weights]


def report_sizes(rng, n_files, total_bytes):
    """Report sizes with the spread of real solutions: a few files far larger
    than the rest."""
    weights = _weights(rng, n_files, 1.0)
    sizes = _split(total_bytes, weights, MIN_REPORT_BYTES)
    # Bring the sum back to the total after the minimum lifted small files.
    excess = sum(sizes) - total_bytes
    if excess > 0:
        big = [i for i, s in enumerate(sizes) if s > 2 * MIN_REPORT_BYTES]
        pool = sum(sizes[i] for i in big) or 1
        for i in big:
            sizes[i] -= int(excess * sizes[i] / pool)
    return sizes


def _profiles(rng, n_files, sizes):
    if n_files == 1:
        return ["mixed"]
    profiles = []
    largest = max(range(n_files), key=lambda i: sizes[i])
    for i in range(n_files):
        if i == largest:
            profiles.append("ui")
        else:
            profiles.append(rng.choice(["data", "data", "mixed", "mixed", "mixed"]))
    return profiles


def _file_stems(n_files):
    stems = []
    for i in range(n_files):
        base = words.FILE_STEMS[i % len(words.FILE_STEMS)]
        if i >= len(words.FILE_STEMS):
            base = "%s %d" % (base, i // len(words.FILE_STEMS) + 1)
        stems.append(base)
    return stems


def _field_name(rng, names, i):
    if i < len(words.FIELD_WORDS) and rng.random() < 0.7:
        base = words.FIELD_WORDS[i]
    else:
        base = rng.choice(words.FIELD_PREFIXES) + rng.choice(words.FIELD_WORDS)
    if rng.random() < 0.006:
        base = rng.choice(words.SPECIAL_NAMES)
    return names.take(base)


_DATA_TYPES = ["Text"] * 45 + ["Number"] * 25 + ["Date"] * 8 + ["TimeStamp"] * 7 + \
    ["Time"] * 2 + ["Binary"] * 3


def _add_field(table, name, dtype, ftype="Normal", glob=False):
    f = Field(table.next_field_id, name)
    table.next_field_id += 1
    f.dtype = dtype
    f.ftype = ftype
    f.glob = glob
    f.table = table
    table.fields.append(f)
    return f


def _plan_tables(rng, fp, n_fields):
    n_tables = max(2, int(round(1.1 * math.sqrt(n_fields))))
    per_table = _split(n_fields, _weights(rng, n_tables, 0.6), 6)
    names = _Names()
    for t in range(n_tables):
        if t < len(words.TABLE_NOUNS) and rng.random() < 0.85:
            base = words.TABLE_NOUNS[(t * 5 + fp.index * 11) % len(words.TABLE_NOUNS)]
        else:
            base = rng.choice(words.TABLE_NOUNS)
        table = Table(129 + t, names.take(base))
        table.fields = []
        table.file = fp
        table.fks = []
        table.next_field_id = 1
        key = table.name.lower().replace(" ", "")
        table.pk = _add_field(table, "_kp_%s_id" % key, "Number")
        fnames = _Names()
        fnames.take(table.pk.name)
        for housekeeping, dtype in (("zz_CreatedBy", "Text"), ("zz_CreatedTS", "TimeStamp"),
                                    ("zz_ModifiedBy", "Text"), ("zz_ModifiedTS", "TimeStamp")):
            _add_field(table, fnames.take(housekeeping), dtype)
        table.data_fields = []
        for i in range(per_table[t] - 5):
            r = rng.random()
            if r < 0.09:
                f = _add_field(table, fnames.take("c_" + rng.choice(words.FIELD_WORDS)),
                               rng.choice(["Text", "Number", "Number", "Date"]), "Calculated")
            elif r < 0.11:
                f = _add_field(table, fnames.take("s_" + rng.choice(["Count", "Total", "Average", "Max"])),
                               "Number", "Summary")
            elif r < 0.14:
                f = _add_field(table, fnames.take("g_" + rng.choice(words.FIELD_WORDS)),
                               rng.choice(["Text", "Number"]), glob=True)
            else:
                f = _add_field(table, _field_name(rng, fnames, i), rng.choice(_DATA_TYPES))
            table.data_fields.append(f)
        table.fields.sort(key=lambda f: f.id)
        fp.tables.append(table)


def _plan_filerefs(rng, fp, files):
    others = [g for g in files if g is not fp]
    if not others:
        return
    if fp.profile == "ui":
        targets = [g for g in others if g.profile != "ui"][:8] or others[:1]
    else:
        targets = rng.sample(others, min(len(others), rng.randint(1, 3)))
    for i, g in enumerate(targets):
        ref = FileRef(i + 1, g.stem)
        ref.target = g
        ref.link = g.report
        r = rng.random()
        if r < 0.12:
            ref.path_list = "file:$$DATA_PATH/%s" % g.name
        elif r < 0.5:
            ref.path_list = "file:%s fmnet:/*/%s" % (g.name, g.name)
        else:
            ref.path_list = "file:%s" % g.name
        fp.filerefs.append(ref)


def _make_to(fp, names, base, fileref, base_name):
    to = TO(1065089 + len(fp.tos), names.take(base_name))
    to.base = base
    to.fileref = fileref
    to.color = "#787878" if fileref is None else "#777AAA"
    to.links = []
    fp.tos.append(to)
    return to


def _plan_graph(rng, fp, graph_chars):
    names = _Names()
    anchors = []
    for table in fp.tables:
        anchors.append(_make_to(fp, names, table, None, table.name))
    # External anchors: one per table shown from each referenced file.
    ext_share = {"ui": 0.85, "mixed": 0.3, "data": 0.1}[fp.profile]
    for ref in fp.filerefs:
        tables = ref.target.tables
        k = max(1, int(len(tables) * ext_share))
        for table in rng.sample(tables, min(k, len(tables))):
            anchors.append(_make_to(fp, names, table, ref, table.name))
    n_rels = max(1, int(graph_chars * 0.85 / EST_RELATIONSHIP) - len(anchors) * EST_TO // EST_RELATIONSHIP)
    for i in range(n_rels):
        anchor = anchors[min(len(anchors) - 1, int(rng.paretovariate(1.2)) - 1)] \
            if rng.random() < 0.3 else rng.choice(anchors)
        if anchor.fileref is None and rng.random() > ext_share:
            base = rng.choice(fp.tables)
            ref = None
        elif fp.filerefs:
            ref = anchor.fileref or rng.choice(fp.filerefs)
            base = rng.choice(ref.target.tables)
        else:
            base = rng.choice(fp.tables)
            ref = None
        buoy = _make_to(fp, names, base, ref, "%s__%s" % (anchor.name, base.name))
        rel = Relationship()
        rel.id = i + 1
        rel.left = anchor
        rel.right = buoy
        if ref is None and base.file is fp and base is not anchor.base:
            fk_name = "_kf_%s_id" % anchor.base.name.lower().replace(" ", "")
            fk = next((f for f in base.fks if f.name == fk_name), None)
            if fk is None:
                fk = _add_field(base, fk_name, "Number")
                base.fks.append(fk)
        else:
            fk = rng.choice(base.fks) if base.fks else base.pk
        preds = [(anchor.base.pk, fk, "Equal")]
        r = rng.random()
        if r < 0.12 and base.data_fields and anchor.base.data_fields:
            op = rng.choice(["Equal", "GreaterThanOrEqualTo", "LessThan", "NotEqual"])
            preds.append((rng.choice(anchor.base.data_fields), rng.choice(base.data_fields), op))
        elif r < 0.14:
            preds = [(anchor.base.pk, base.pk, "CartesianProduct")]
        rel.preds = preds
        rel.flags = (rng.random() < 0.15, rng.random() < 0.1, rng.random() < 0.2)
        fp.rels.append(rel)
        anchor.links.append(buoy)
        buoy.links.append(anchor)
    return anchors


def _plan_tree(rng, elements, id_counter):
    """Puts elements into nested folders; ids of folders and elements share
    one sequence, as in real exports."""
    names = _Names()
    roots = []
    n_folders = max(0, int(len(elements) ** 0.6 / 2))
    folders = []
    for _ in range(n_folders):
        g = Group(0, names.take(rng.choice(words.FOLDERS)))
        g.children = []
        g.collapsed = rng.random() < 0.5
        if folders and rng.random() < 0.4:
            rng.choice(folders).children.append(g)
        else:
            roots.append(g)
        folders.append(g)
    for e in elements:
        if folders and rng.random() < 0.8:
            rng.choice(folders).children.append(e)
        else:
            roots.append(e)

    def number(items, path):
        for item in items:
            item.id = id_counter[0]
            id_counter[0] += 1
            if isinstance(item, Group):
                number(item.children, path + [item])
            else:
                item.folder = path

    number(roots, [])
    return roots


def _plan_layouts(rng, fp, anchors, layout_chars):
    n = max(2, int(round(1.5 * math.sqrt(layout_chars / EST_OBJECT))))
    names = _Names()
    kinds = ["Detail", "List", "Form", "Table", "Print", "Card", "Dialog", "Report", "Mobile", "Search"]
    layouts = []
    for i in range(n):
        to = rng.choice(anchors) if rng.random() < 0.85 or len(fp.tos) == len(anchors) \
            else rng.choice(fp.tos)
        base = "%s %s" % (to.name, rng.choice(kinds))
        if rng.random() < 0.01:
            base = "%s & %s" % (to.name, rng.choice(words.SPECIAL_NAMES))
        lay = Layout(0, names.take(base))
        lay.to = to
        lay.theme = rng.choice(fp.themes)
        layouts.append(lay)
    fp.layout_tree = _plan_tree(rng, layouts, [1])
    fp.layouts = _flatten(fp.layout_tree)


def _flatten(tree):
    out = []
    for item in tree:
        if isinstance(item, Group):
            out.extend(_flatten(item.children))
        else:
            out.append(item)
    return out


def _plan_scripts(rng, fp, script_chars):
    n = max(3, int(round(3 * math.sqrt(script_chars / EST_STEP))))
    names = _Names()
    nouns = [t.name for t in fp.tables] + [lay.name for lay in fp.layouts[:50]] + words.TABLE_NOUNS
    scripts = []
    for i in range(n):
        base = "%s %s" % (rng.choice(words.SCRIPT_VERBS), rng.choice(nouns))
        r = rng.random()
        if r < 0.05:
            base += " ( { %s } )" % rng.choice(["id", "mode", "json", "silent"])
        elif r < 0.06:
            base = 'Print "%s" Report' % rng.choice(nouns)
        s = Script(0, names.take(base))
        s.file = fp
        scripts.append(s)
    fp.script_tree = _plan_tree(rng, scripts, [1])
    fp.scripts = _flatten(fp.script_tree)


def _plan_cfs(rng, fp, cf_chars):
    n = max(2, int(round(4 * math.sqrt(cf_chars / EST_CF))))
    names = _Names()
    params = ["text", "value", "list", "delimiter", "n", "start", "end", "json", "key", "default"]
    for i in range(n):
        cf = CustomFunction(i + 1, names.take("%s.%s" % (rng.choice(words.CF_NAMESPACES),
                                                          rng.choice(words.CF_VERBS)), "%s%d"))
        cf.params = rng.sample(params, rng.randint(0, 4))
        fp.cfs.append(cf)


def _plan_valuelists(rng, fp):
    names = _Names()
    n = max(1, int(len(fp.tables) * 0.5)) + rng.randint(1, 4)
    for i in range(n):
        if rng.random() < 0.6 and fp.tos:
            to = rng.choice(fp.tos)
            field = rng.choice(to.base.data_fields or to.base.fields)
            vl = ValueList(i + 1, names.take("%s %s" % (to.base.name, field.name)))
            vl.to = to
            vl.field = field
            vl.values = None
        else:
            vl = ValueList(i + 1, names.take(rng.choice(["Status", "Priority", "Yes No", "Type",
                                                        "Country", "Colour", "Stage"])))
            vl.to = None
            vl.field = None
            vl.values = [rng.choice(words.FIELD_WORDS) + " " + str(k) for k in range(rng.randint(2, 12))]
        fp.valuelists.append(vl)


def _plan_security(rng, fp, security_chars):
    standard = [("[Full Access]", "access to everything"),
                ("[Data Entry Only]", "write access to all records, no design access"),
                ("[Read-Only Access]", "read access to all records, no design access")]
    for i, (name, comment) in enumerate(standard):
        ps = PrivilegeSet(i + 1, name)
        ps.comment = comment
        ps.custom = False
        fp.privsets.append(ps)
    per_set = 420 * max(1, len(fp.tables)) + 900
    n_custom = max(1, min(len(words.PRIVILEGE_SETS), int(security_chars * 0.7 / per_set)))
    for i, name in enumerate(rng.sample(words.PRIVILEGE_SETS, n_custom)):
        ps = PrivilegeSet(4 + i, name)
        ps.comment = "Staff who work in " + rng.choice(words.TABLE_NOUNS).lower()
        ps.custom = True
        fp.privsets.append(ps)
    people = ["[Guest]"] + rng.sample(words.PEOPLE, rng.randint(3, len(words.PEOPLE)))
    for i, name in enumerate(people):
        acc = Account(i + 1, name)
        acc.privset = fp.privsets[0] if name == "Admin" else (
            fp.privsets[2] if name == "[Guest]" else rng.choice(fp.privsets))
        acc.active = name != "[Guest]" and rng.random() < 0.9
        acc.managed = "External" if rng.random() < 0.1 else "FileMaker"
        fp.accounts.append(acc)
    fp.extprivs = [("fmwebdirect", "Access via FileMaker WebDirect"),
                   ("fmxdbc", "Access via ODBC/JDBC"),
                   ("fmapp", "Access via FileMaker Network"),
                   ("fmreauthenticate10", "Require re-authentication after the specified minutes in sleep/background"),
                   ("fmxml", "Access via XML Web Publishing - FMS only"),
                   ("fmphp", "Access via PHP Web Publishing - FMS only"),
                   ("fmrest", "Access via FileMaker Data API"),
                   ("fmurlscript", "Allow URLs to run FileMaker scripts")]


def _plan_menus(rng, fp):
    names = _Names()
    for i, (base, value) in enumerate(words.MENU_BASES):
        m = Menu(i + 1, names.take("[%s]" % base) if i % 3 else names.take(base))
        m.base = (base, value)
        fp.menus.append(m)
    for i in range(rng.randint(1, 6)):
        m = Menu(len(fp.menus) + 1, names.take("%s Menu" % rng.choice(words.FOLDERS)))
        m.base = None
        fp.menus.append(m)
    sets = [MenuSet(1, "[Standard FileMaker Menus]")]
    sets[0].menus = []
    for i in range(rng.randint(1, 3)):
        ms = MenuSet(i + 2, rng.choice(["Standard", "Restricted", "Kiosk", "Developer"]) + " %d" % (i + 1))
        ms.menus = rng.sample(fp.menus, min(len(fp.menus), rng.randint(4, 12)))
        sets.append(ms)
    fp.menusets = sets


def _plan_themes(rng, fp):
    for i, (name, internal) in enumerate(rng.sample(words.THEME_NAMES, rng.randint(1, 4))):
        th = Theme("%02X" % (i + 1), name)
        th.internal = internal
        fp.themes.append(th)


def build(seed, n_files, total_bytes):
    rng = random.Random("ddr-plan:%d" % seed)
    log_bytes = max(4_000, int(total_bytes * 0.005))
    summary_bytes = 2_000 + 1_600 * n_files
    sizes = report_sizes(rng, n_files, max(n_files * MIN_REPORT_BYTES, total_bytes - log_bytes - summary_bytes))
    profiles = _profiles(rng, n_files, sizes)
    stems = _file_stems(n_files)
    if "ui" in profiles:
        # The interface file of a separation-model solution carries that name.
        ui = profiles.index("ui")
        stems[0], stems[ui] = stems[ui], stems[0]
    files = [FilePlan(i, stems[i], profiles[i], sizes[i], "%d:%d" % (seed, i)) for i in range(n_files)]
    for fp in files:
        frac = fp.fractions()
        chars = fp.target_bytes / 2
        _plan_tables(rng, fp, max(12, int(chars * frac["tables"] / EST_FIELD)))
    for fp in files:
        _plan_filerefs(rng, fp, files)
    for fp in files:
        frac = fp.fractions()
        chars = fp.target_bytes / 2
        _plan_themes(rng, fp)
        anchors = _plan_graph(rng, fp, chars * frac["graph"])
        _plan_layouts(rng, fp, anchors, chars * frac["layouts"])
        _plan_cfs(rng, fp, chars * frac["cfs"])
        _plan_valuelists(rng, fp)
        _plan_security(rng, fp, chars * frac["security"])
        _plan_menus(rng, fp)
    for fp in files:
        frac = fp.fractions()
        _plan_scripts(rng, fp, fp.target_bytes / 2 * frac["scripts"])
    for fp in files:
        for ref in fp.filerefs:
            stamp = "%d/%d/2024 %d:%02d:%02d PM" % (rng.randint(1, 12), rng.randint(1, 28),
                                                    rng.randint(1, 11), rng.randint(0, 59), rng.randint(0, 59))
            fp.outbound.append((ref.target.stem, stamp))
            ref.target.inbound.append((fp.stem, stamp))
    n_globals = max(12, min(400, int(math.sqrt(total_bytes / 2000))))
    globals_ = []
    gnames = _Names()
    for i in range(n_globals):
        word = rng.choice(words.FIELD_WORDS + words.TABLE_NOUNS)
        style = rng.random()
        if style < 0.4:
            name = "$$" + word.upper()
        elif style < 0.7:
            name = "$$" + rng.choice(["current", "last", "selected", "g"]) + word
        else:
            name = "$$" + word + rng.choice(["ID", "List", "JSON", "Flag", "Mode"])
        globals_.append(gnames.take(name).replace(" ", "_"))
    creation = ("%d/%d/2024" % (rng.randint(1, 12), rng.randint(1, 28)),
                "%d:%02d:%02d AM" % (rng.randint(1, 11), rng.randint(0, 59), rng.randint(0, 59)))
    return Solution(files, globals_, seed, creation)

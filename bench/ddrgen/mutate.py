"""Turns a generated DDR into a later version of itself: a given number of
changes spread over the reports by size. The kinds are the ones a developer
makes between two builds: renamed scripts and layouts (their references
follow), deleted scripts and layouts, new value lists and scripts, scripts
moved to another folder, and changed calculations. Deterministic for a seed."""

import random
import re

# Share of each kind among the changes.
KINDS = [("rename", 0.30), ("delete", 0.15), ("create", 0.15), ("move", 0.15), ("calculation", 0.25)]

_SCRIPT_OPEN = re.compile(r'^(\t+)<Script [^>]*\bid="(\d+)" name="([^"]*)">$')
_LAYOUT_OPEN = re.compile(r'^<Layout [^>]*\bid="(\d+)" name="([^"]*)">$')
_VALUELIST_OPEN = re.compile(r'^\t<ValueList id="(\d+)" name="([^"]*)">$')
_CALCULATION = re.compile(r'<Calculation[^>]*><!\[CDATA\[')
_NOREF = re.compile(r'<Chunk type="NoRef">')


class _Report:
    def __init__(self, text):
        self.lines = text.split("\n")

    def text(self):
        return "\n".join(self.lines)

    def blocks(self, pattern, closing_for):
        """(start, end, match) of every element whose opening line matches;
        end is the index of its closing line."""
        found = []
        for i, line in enumerate(self.lines):
            m = pattern.match(line)
            if not m:
                continue
            closing = closing_for(m)
            for j in range(i + 1, len(self.lines)):
                if self.lines[j] == closing:
                    found.append((i, j, m))
                    break
        return found

    def scripts(self):
        return self.blocks(_SCRIPT_OPEN, lambda m: m.group(1) + "</Script>")

    def layouts(self):
        return self.blocks(_LAYOUT_OPEN, lambda m: "</Layout>")

    def value_lists(self):
        return self.blocks(_VALUELIST_OPEN, lambda m: "\t</ValueList>")

    def line_of(self, exact):
        return self.lines.index(exact) if exact in self.lines else -1

    def max_id(self, blocks, group):
        return max([int(m.group(group)) for _, _, m in blocks] or [0])


def _rename(rep, rng, serial):
    candidates = [("s", b) for b in rep.scripts()] + [("l", b) for b in rep.layouts()]
    if not candidates:
        return False
    kind, (start, _, m) = rng.choice(candidates)
    ident, name = (m.group(2), m.group(3)) if kind == "s" else (m.group(1), m.group(2))
    old = 'id="%s" name="%s"' % (ident, name)
    new = 'id="%s" name="%s v%d"' % (ident, name, serial)
    # Every reference by id and name follows, as FileMaker rewrites them.
    tag = "<Script " if kind == "s" else "<Layout "
    for i, line in enumerate(rep.lines):
        if old in line and (tag in line or i == start):
            rep.lines[i] = line.replace(old, new)
    return True


def _delete(rep, rng, serial):
    candidates = rep.scripts() + rep.layouts()
    if not candidates:
        return False
    start, end, _ = rng.choice(candidates)
    del rep.lines[start:end + 1]
    return True


def _create(rep, rng, serial):
    if rng.random() < 0.5:
        lists = rep.value_lists()
        end_line = rep.line_of("</ValueListCatalog>")
        if not lists or end_line < 0:
            return False
        start, end, m = rng.choice(lists)
        block = rep.lines[start:end + 1]
        new_id = rep.max_id(lists, 1) + 1
        block[0] = '\t<ValueList id="%d" name="%s copy %d">' % (new_id, m.group(2), serial)
    else:
        scripts = rep.scripts()
        end_line = rep.line_of("</ScriptCatalog>")
        if not scripts or end_line < 0:
            return False
        start, end, m = rng.choice(scripts)
        block = rep.lines[start:end + 1]
        new_id = rep.max_id(scripts, 2) + 1
        block[0] = block[0].replace('id="%s" name="%s"' % (m.group(2), m.group(3)),
                                    'id="%d" name="%s copy %d"' % (new_id, m.group(3), serial))
    rep.lines[end_line:end_line] = block
    return True


def _move(rep, rng, serial):
    scripts = rep.scripts()
    end_line = rep.line_of("</ScriptCatalog>")
    if not scripts or end_line < 0:
        return False
    start, end, m = rng.choice(scripts)
    block = rep.lines[start:end + 1]
    # To the top of the catalog, out of whatever folder held it.
    indent = len(m.group(1))
    block = [line[indent - 1:] if line.startswith("\t" * indent) else line for line in block]
    del rep.lines[start:end + 1]
    end_line = rep.line_of("</ScriptCatalog>")
    rep.lines[end_line:end_line] = block
    return True


def _calculation(rep, rng, serial):
    candidates = [i for i, line in enumerate(rep.lines) if _CALCULATION.search(line) and line.endswith("]]></Calculation>")]
    if not candidates:
        return False
    i = rng.choice(candidates)
    rep.lines[i] = rep.lines[i][:-len("]]></Calculation>")] + " + %d]]></Calculation>" % serial
    # The chunk list says the same.
    for j in range(i + 1, min(i + 400, len(rep.lines))):
        if "</DisplayCalculation>" in rep.lines[j]:
            indent = rep.lines[j][:len(rep.lines[j]) - len(rep.lines[j].lstrip("\t"))]
            rep.lines[j:j] = [indent + '\t<Chunk type="NoRef"> + %d</Chunk>' % serial]
            break
    return True


_APPLY = {"rename": _rename, "delete": _delete, "create": _create, "move": _move, "calculation": _calculation}


def mutate_reports(texts, count, seed):
    """texts: {report name: text}. Returns the changed texts and a tally of
    the changes made, by kind."""
    rng = random.Random("ddr-mutate:%d" % seed)
    names = sorted(texts)
    weights = [len(texts[n]) for n in names]
    reports = {n: _Report(texts[n]) for n in names}
    tally = {k: 0 for k, _ in KINDS}
    kinds = [k for k, _ in KINDS]
    kind_weights = [w for _, w in KINDS]
    for serial in range(1, count + 1):
        for _ in range(20):   # a report may have nothing of a kind
            name = rng.choices(names, weights)[0]
            kind = rng.choices(kinds, kind_weights)[0]
            if _APPLY[kind](reports[name], rng, serial):
                tally[kind] += 1
                break
    return {n: reports[n].text() for n in names}, tally

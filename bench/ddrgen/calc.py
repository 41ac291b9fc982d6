"""Calculations: random but well-formed expressions over fields, custom
functions, Get functions and $$ variables, written both as the CDATA text
and as the typed Chunk list that exports carry beside it."""

from . import words
from .writer import cdata, esc

F, N, R, C = 0, 1, 2, 3   # token kinds: function, plain text, field, custom function


class CalcContext:
    """What a calculation may mention. fields: (to name, field, related)."""

    __slots__ = ("fields", "cfs", "globals", "rng")

    def __init__(self, rng, fields, cfs, globals_):
        self.rng = rng
        self.fields = fields
        self.cfs = cfs
        self.globals = globals_


def _field(ctx, out):
    to_name, field, related = ctx.rng.choice(ctx.fields)
    out.append((R, to_name, field, related))


def _atom(ctx, out):
    rng = ctx.rng
    r = rng.random()
    if r < 0.45 and ctx.fields:
        _field(ctx, out)
    elif r < 0.6:
        out.append((F, "Get"))
        out.append((N, " ( "))
        out.append((F, rng.choice(words.GET_PARAMETERS)))
        out.append((N, " )"))
    elif r < 0.72 and ctx.globals:
        out.append((N, rng.choice(ctx.globals)))
    elif r < 0.85:
        out.append((N, '"%s"' % rng.choice(words.FIELD_WORDS)))
    else:
        out.append((N, str(rng.randint(0, 500))))


def _expr(ctx, out, depth, budget):
    rng = ctx.rng
    if depth > 3 or budget[0] <= 0:
        _atom(ctx, out)
        budget[0] -= 1
        return
    budget[0] -= 1
    r = rng.random()
    if r < 0.2:
        out.append((F, "If"))
        out.append((N, " ( "))
        _expr(ctx, out, depth + 1, budget)
        out.append((N, " = "))
        _atom(ctx, out)
        out.append((N, " ; "))
        _expr(ctx, out, depth + 1, budget)
        out.append((N, " ; "))
        _expr(ctx, out, depth + 1, budget)
        out.append((N, " )"))
    elif r < 0.35:
        out.append((F, "Let"))
        var = "_" + rng.choice(words.FIELD_WORDS).lower()
        out.append((N, " ( [\r\t%s = " % var))
        _expr(ctx, out, depth + 1, budget)
        if ctx.globals and rng.random() < 0.3:
            out.append((N, " ;\r\t%s = %s" % (rng.choice(ctx.globals), var)))
        out.append((N, "\r] ;\r\t"))
        _expr(ctx, out, depth + 1, budget)
        out.append((N, " & %s\r)" % var))
    elif r < 0.5 and ctx.cfs:
        cf = rng.choice(ctx.cfs)
        out.append((C, cf.name))
        if cf.params:
            out.append((N, " ( "))
            for i in range(len(cf.params)):
                if i:
                    out.append((N, " ; "))
                _expr(ctx, out, depth + 1, budget)
            out.append((N, " )"))
    elif r < 0.6:
        out.append((F, "Case"))
        out.append((N, " (\r\t"))
        for i in range(rng.randint(1, 3)):
            _atom(ctx, out)
            out.append((N, " ; "))
            _expr(ctx, out, depth + 1, budget)
            out.append((N, " ;\r\t"))
        _atom(ctx, out)
        out.append((N, "\r)"))
    elif r < 0.7 and ctx.fields:
        out.append((F, rng.choice(["Sum", "Count", "Max", "Min", "List"])))
        out.append((N, " ( "))
        _field(ctx, out)
        out.append((N, " )"))
    elif r < 0.85:
        out.append((F, rng.choice(words.STANDARD_FUNCTIONS)))
        out.append((N, " ( "))
        _expr(ctx, out, depth + 1, budget)
        out.append((N, " ; "))
        _atom(ctx, out)
        out.append((N, " )"))
    else:
        _expr(ctx, out, depth + 1, budget)
        out.append((N, rng.choice([" & ", " + ", " * ", " - ", " & \" \" & "])))
        _expr(ctx, out, depth + 1, budget)


def tokens(ctx, size):
    out = []
    _expr(ctx, out, 0, [size])
    return out


def literal(text):
    return [(N, text)]


def text_of(toks):
    parts = []
    for t in toks:
        kind = t[0]
        if kind == R:
            parts.append("%s::%s" % (t[1], t[2].name) if t[3] else t[2].name)
        else:
            parts.append(t[1])
    return "".join(parts)


def display_xml(toks, ind):
    """The DisplayCalculation element; ind is the indentation of the element
    itself ("" inside layouts, which exports write at column 0)."""
    inner = ind + "\t" if ind else ""
    inner2 = inner + "\t" if ind else ""
    out = [ind, "<DisplayCalculation>\n"]
    for t in toks:
        kind = t[0]
        if kind == F:
            out.append('%s<Chunk type="FunctionRef">%s</Chunk>\n' % (inner, esc(t[1])))
        elif kind == N:
            out.append('%s<Chunk type="NoRef">%s</Chunk>\n' % (inner, esc(t[1])))
        elif kind == C:
            out.append('%s<Chunk type="CustomFunctionRef">%s</Chunk>\n' % (inner, esc(t[1])))
        else:
            f = t[2]
            out.append('%s<Chunk type="FieldRef">\n%s<Field table="%s" id="%d" name="%s"/>\n%s</Chunk>\n'
                       % (inner, inner2, esc(t[1]), f.id, f.x, inner))
    out.append(ind)
    out.append("</DisplayCalculation>\n")
    return "".join(out)


def calc_xml(toks, ind, table=None):
    """Calculation followed by DisplayCalculation, both at indentation ind."""
    attr = ' table="%s"' % esc(table) if table is not None else ""
    return "%s<Calculation%s>%s</Calculation>\n%s" % (ind, attr, cdata(text_of(toks)), display_xml(toks, ind))

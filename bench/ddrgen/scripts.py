"""ScriptCatalog: folders, scripts and steps. Every script calls its successor
in a chain of scripts, so call chains run long; some chains loop back to
their start, and a few scripts call themselves or scripts of other files."""

from . import calc, words
from .plan import Group
from .writer import esc


def _one_line(text):
    return text.replace("\r", " ")


class _Ctx:
    def __init__(self, rng, sol, fp):
        self.rng = rng
        self.sol = sol
        self.fp = fp
        self.succ = {}
        self.calc = None
        self.to = None


def _chains(rng, scripts):
    """Maps each script to the one it always calls."""
    succ = {}
    i = 0
    while i < len(scripts):
        length = min(len(scripts) - i, rng.randint(4, 60))
        chain = scripts[i:i + length]
        for a, b in zip(chain, chain[1:]):
            succ[a.id] = b
        if length > 2 and rng.random() < 0.2:
            succ[chain[-1].id] = chain[0]
        i += length
    return succ


def _step(ind, sid, name, text, body="", enable=True):
    if not text and not body:
        return '%s<Step enable="%s" id="%d" name="%s">\n%s\t<StepText/>\n%s</Step>\n' % (
            ind, "True" if enable else "False", sid, esc(name), ind, ind)
    return '%s<Step enable="%s" id="%d" name="%s">\n%s\t<StepText>%s</StepText>\n%s%s</Step>\n' % (
        ind, "True" if enable else "False", sid, esc(name), ind, esc(text), body, ind)


def _calc_block(tag, toks, ind):
    return "%s<%s>\n%s%s</%s>\n" % (ind, tag, calc.calc_xml(toks, ind + "\t"), ind, tag)


def _toks(c, size):
    return calc.tokens(c.calc, c.rng.randint(1, size))


def _comment(c, ind):
    rng = c.rng
    if rng.random() < 0.4:
        return _step(ind, 89, "# (comment)", "")
    text = "%s %s: %s" % (rng.choice(words.SCRIPT_VERBS), rng.choice(words.TABLE_NOUNS).lower(),
                          rng.choice(["see notes", "called from the menu", "keep in sync with the server copy",
                                      "TODO remove after migration", "Purpose:\tnone\rParameters:\tnone"]))
    return _step(ind, 89, "# (comment)", "#" + text, "%s\t<Text>%s</Text>\n" % (ind, esc(text)))


def _set_variable(c, ind):
    rng = c.rng
    if rng.random() < 0.3 and c.sol.globals:
        var = rng.choice(c.sol.globals)
    else:
        var = "$" + rng.choice(words.FIELD_WORDS).lower()
    toks = _toks(c, 8)
    body = (_calc_block("Value", toks, ind + "\t")
            + _calc_block("Repetition", calc.literal("1"), ind + "\t")
            + "%s\t<Name>%s</Name>\n" % (ind, esc(var)))
    return _step(ind, 141, "Set Variable", "Set Variable [ %s; Value:%s ]" % (var, _one_line(calc.text_of(toks))),
                 body)


def _perform_script(c, ind, script):
    rng = c.rng
    fp = c.fp
    target = c.succ.get(script.id) if rng.random() < 0.6 else None
    ref = ""
    if target is None:
        r = rng.random()
        if r < 0.03:
            target = script
        elif r < 0.11 and fp.filerefs:
            other = rng.choice(fp.filerefs)
            if other.target.scripts:
                target = rng.choice(other.target.scripts)
                ref = '%s\t<FileReference id="%d" name="%s"/>\n' % (ind, other.id, other.x)
        if target is None:
            target = rng.choice(fp.scripts)
    server = rng.random() < 0.08
    body = ""
    param = ""
    if rng.random() < 0.5:
        toks = _toks(c, 5)
        param = "; Parameter: " + _one_line(calc.text_of(toks))
        body = calc.calc_xml(toks, ind + "\t")
    if server:
        body = '%s\t<WaitForCompletion state="True"/>\n' % ind + body
    body += ref + '%s\t<Script id="%d" name="%s"/>\n' % (ind, target.id, target.x)
    name = "Perform Script on Server" if server else "Perform Script"
    return _step(ind, 164 if server else 1, name, "%s [ “%s”%s ]" % (name, target.name, param), body)


def _set_field(c, ind):
    rng = c.rng
    to = c.to
    field = rng.choice(to.base.data_fields or to.base.fields)
    toks = _toks(c, 6)
    body = calc.calc_xml(toks, ind + "\t") + '%s\t<Field table="%s" id="%d" name="%s"/>\n' % (
        ind, to.x, field.id, field.x)
    return _step(ind, 76, "Set Field", "Set Field [ %s::%s; %s ]" % (to.name, field.name,
                                                                       _one_line(calc.text_of(toks))), body)


def _go_to_layout(c, ind):
    rng = c.rng
    if rng.random() < 0.15:
        return _step(ind, 6, "Go to Layout", "Go to Layout [ original layout ]",
                     '%s\t<LayoutDestination value="OriginalLayout"/>\n' % ind)
    lay = rng.choice(c.fp.layouts)
    return _step(ind, 6, "Go to Layout", "Go to Layout [ “%s” ]" % lay.name,
                 '%s\t<LayoutDestination value="SelectedLayout"/>\n%s\t<Layout id="%d" name="%s"/>\n'
                 % (ind, ind, lay.id, lay.x))


def _go_to_related(c, ind):
    rng = c.rng
    to = rng.choice(c.to.links) if c.to.links else c.to
    lay = rng.choice(c.fp.layouts)
    return _step(ind, 74, "Go to Related Record",
                 "Go to Related Record [ Show only related records; From table: “%s”; Using layout: “%s” ]"
                 % (to.name, lay.name),
                 '%s\t<Option state="True"/>\n%s\t<MatchAllRecords state="False"/>\n'
                 '%s\t<ShowInNewWindow state="False"/>\n%s\t<Restore state="False"/>\n'
                 '%s\t<LayoutDestination value="SelectedLayout"/>\n%s\t<Table id="%d" name="%s"/>\n'
                 '%s\t<Layout id="%d" name="%s"/>\n'
                 % (ind, ind, ind, ind, ind, ind, to.id, to.x, ind, lay.id, lay.x))


def _sort(c, ind):
    rng = c.rng
    to = c.to
    parts = ['%s\t<NoInteract state="True"/>\n%s\t<Restore state="True"/>\n%s\t<SortList Maintain="True" value="True">\n'
             % (ind, ind, ind)]
    for f in rng.sample(to.base.fields, min(len(to.base.fields), rng.randint(1, 3))):
        parts.append('%s\t\t<Sort type="Ascending">\n%s\t\t\t<PrimaryField>\n'
                     '%s\t\t\t\t<Field table="%s" id="%d" name="%s"/>\n%s\t\t\t</PrimaryField>\n%s\t\t</Sort>\n'
                     % (ind, ind, ind, to.x, f.id, f.x, ind, ind))
    parts.append("%s\t</SortList>\n" % ind)
    return _step(ind, 39, "Sort Records", "Sort Records [ Restore; With dialog: Off ]", "".join(parts))


def _dialog(c, ind):
    rng = c.rng
    title = calc.literal('"%s"' % rng.choice(words.SCRIPT_VERBS))
    message = _toks(c, 4)
    body = (_calc_block("Title", title, ind + "\t") + _calc_block("Message", message, ind + "\t")
            + '%s\t<Buttons>\n%s\t\t<Button CommitState="True">\n%s%s\t\t</Button>\n'
              '%s\t\t<Button CommitState="False"/>\n%s\t\t<Button CommitState="False"/>\n%s\t</Buttons>\n'
            % (ind, ind, calc.calc_xml(calc.literal('"OK"'), ind + "\t\t\t"), ind, ind, ind, ind))
    return _step(ind, 87, "Show Custom Dialog", "Show Custom Dialog [ Title: %s; Message: %s ]"
                 % (calc.text_of(title), _one_line(calc.text_of(message))), body)


def _simple(c, ind):
    rng = c.rng
    sid, name, body = rng.choice([
        (86, "Set Error Capture", '\t<Set state="True"/>\n'),
        (85, "Allow User Abort", '\t<Set state="False"/>\n'),
        (79, "Freeze Window", ""),
        (75, "Commit Records/Requests", '\t<NoInteract state="True"/>\n\t<Option state="False"/>\n'
                                        '\t<ESSForceCommit state="False"/>\n'),
        (7, "New Record/Request", ""),
        (22, "Enter Find Mode", '\t<Pause state="False"/>\n\t<Restore state="False"/>\n'),
        (28, "Perform Find", '\t<Restore state="False"/>\n'),
        (16, "Go to Record/Request/Page", '\t<NoInteract state="True"/>\n\t<Exit state="False"/>\n'
                                          '\t<RowPageLocation value="First"/>\n'),
        (80, "Refresh Window", '\t<FlushSQLData state="False"/>\n\t<FlushCachedExternalData state="False"/>\n'),
    ])
    body = "".join(ind + line + "\n" for line in body.splitlines()) if body else ""
    return _step(ind, sid, name, name, body, enable=rng.random() > 0.02)


def _exit_script(c, ind):
    toks = _toks(c, 4)
    return _step(ind, 103, "Exit Script", "Exit Script [ Text Result: %s ]" % _one_line(calc.text_of(toks)),
                 calc.calc_xml(toks, ind + "\t"))


def _condition(c, ind, sid, name):
    toks = _toks(c, 6)
    return _step(ind, sid, name, "%s [ %s ]" % (name, _one_line(calc.text_of(toks))),
                 calc.calc_xml(toks, ind + "\t"))


def _script_body(w, c, script, ind, target_chars):
    rng = c.rng
    start = w.chars
    lay = rng.choice(c.fp.layouts)
    c.to = lay.to
    fields = [(c.to.name, f, True) for f in c.to.base.data_fields[:15]]
    for other in c.to.links[:3]:
        fields.extend((other.name, f, True) for f in other.base.data_fields[:4])
    c.calc = calc.CalcContext(rng, fields, c.fp.cfs, c.sol.globals)
    stack = []
    w.w(_comment(c, ind))
    w.w(_perform_script(c, ind, script))
    while w.chars - start < target_chars:
        r = rng.random()
        if r < 0.1 and len(stack) < 6:
            if rng.random() < 0.75:
                w.w(_condition(c, ind, 68, "If"))
                stack.append("if")
            else:
                w.w(_step(ind, 71, "Loop", "Loop"))
                stack.append("loop")
        elif r < 0.17 and stack:
            kind = stack.pop()
            if kind == "if":
                if rng.random() < 0.3:
                    w.w(_step(ind, 69, "Else", "Else"))
                w.w(_step(ind, 70, "End If", "End If"))
            else:
                w.w(_condition(c, ind, 72, "Exit Loop If"))
                w.w(_step(ind, 73, "End Loop", "End Loop"))
        elif r < 0.21 and stack and stack[-1] == "if":
            w.w(_condition(c, ind, 125, "Else If"))
        elif r < 0.37:
            w.w(_set_variable(c, ind))
        elif r < 0.5:
            w.w(_perform_script(c, ind, script))
        elif r < 0.6:
            w.w(_set_field(c, ind))
        elif r < 0.66:
            w.w(_go_to_layout(c, ind))
        elif r < 0.72:
            w.w(_comment(c, ind))
        elif r < 0.74:
            w.w(_go_to_related(c, ind))
        elif r < 0.76:
            w.w(_sort(c, ind))
        elif r < 0.79:
            w.w(_dialog(c, ind))
        elif r < 0.81:
            w.w(_exit_script(c, ind))
        else:
            w.w(_simple(c, ind))
    while stack:
        kind = stack.pop()
        if kind == "if":
            w.w(_step(ind, 70, "End If", "End If"))
        else:
            w.w(_step(ind, 73, "End Loop", "End Loop"))


def _weights(rng, tree, out):
    for item in tree:
        if isinstance(item, Group):
            _weights(rng, item.children, out)
        else:
            out.append(rng.lognormvariate(0.0, 1.0))
    return out


def write(w, rng, sol, fp, budget_chars):
    c = _Ctx(rng, sol, fp)
    c.succ = _chains(rng, fp.scripts)
    weights = _weights(rng, fp.script_tree, [])
    state = {"i": 0, "left": sum(weights)}
    end = w.chars + budget_chars
    w.w("<ScriptCatalog>\n")

    def emit(items, ind):
        for item in items:
            if isinstance(item, Group):
                if not item.children:
                    w.w('%s<Group groupCollapsed="%s" includeInMenu="False" id="%d" name="%s"/>\n'
                        % (ind, "True" if item.collapsed else "False", item.id, item.x))
                    continue
                w.w('%s<Group groupCollapsed="%s" includeInMenu="%s" id="%d" name="%s">\n'
                    % (ind, "True" if item.collapsed else "False", "True" if rng.random() < 0.3 else "False",
                       item.id, item.x))
                emit(item.children, ind + "\t")
                w.w("%s</Group>\n" % ind)
            else:
                wgt = weights[state["i"]]
                target = max(0, end - w.chars) * wgt / state["left"]
                state["i"] += 1
                state["left"] -= wgt
                w.w('%s<Script includeInMenu="%s" runFullAccess="%s" id="%d" name="%s">\n%s\t<StepList>\n'
                    % (ind, "True" if rng.random() < 0.2 else "False",
                       "True" if rng.random() < 0.05 else "False", item.id, item.x, ind))
                _script_body(w, c, item, ind + "\t\t", target)
                w.w("%s\t</StepList>\n%s</Script>\n" % (ind, ind))

    emit(fp.script_tree, "\t")
    w.w("</ScriptCatalog>\n")

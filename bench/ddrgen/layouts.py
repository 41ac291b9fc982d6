"""LayoutCatalog. Layouts, their folders and their objects are written at
column 0, one element per line, as the exports do."""

from . import calc, words
from .plan import Group
from .writer import esc

_ZERO_FORMATS = (
    '<NumFormat flags="0" charStyle="0" negativeStyle="0" currencySymbol="" thousandsSep="0" decimalPoint="0" '
    'negativeColor="#0" decimalDigits="0" trueString="" falseString=""/>\n'
    '<DateFormat format="0" charStyle="0" monthStyle="0" dayStyle="0" separator="0">\n'
    '<DateElement>0</DateElement>\n<DateElement>0</DateElement>\n<DateElement>0</DateElement>\n'
    '<DateElement>0</DateElement>\n<DateElementSep index="0"></DateElementSep>\n'
    '<DateElementSep index="1"></DateElementSep>\n<DateElementSep index="2"></DateElementSep>\n'
    '<DateElementSep index="3"></DateElementSep>\n<DateElementSep index="4"></DateElementSep>\n'
    '</DateFormat>\n<TimeFormat flags="0" charStyle="0" hourStyle="0" minsecStyle="0" separator="0" '
    'amString="" pmString="" ampmString=""/>\n')

_FIELD_FORMATS = (
    '<NumFormat flags="2304" charStyle="0" negativeStyle="0" currencySymbol="$" thousandsSep="44" '
    'decimalPoint="46" negativeColor="#DD000000" decimalDigits="2" trueString="Yes" falseString="No"/>\n'
    '<DateFormat format="0" charStyle="0" monthStyle="0" dayStyle="0" separator="47">\n'
    '<DateElement>3</DateElement>\n<DateElement>6</DateElement>\n<DateElement>1</DateElement>\n'
    '<DateElement>8</DateElement>\n<DateElementSep index="0"></DateElementSep>\n'
    '<DateElementSep index="1">, </DateElementSep>\n<DateElementSep index="2"> </DateElementSep>\n'
    '<DateElementSep index="3">, </DateElementSep>\n<DateElementSep index="4"></DateElementSep>\n'
    '</DateFormat>\n<TimeFormat flags="143" charStyle="0" hourStyle="0" minsecStyle="1" separator="58" '
    'amString=" AM" pmString=" PM" ampmString=""/>\n')

_LABEL_CSS = ("self&#10;{&#10;&#09;color: rgba(43.9216%,43.9216%,43.9216%,1);&#10;&#09;text-align: right;"
              "&#10;&#09;-fm-text-vertical-align: center;&#10;}&#10;")

_COLORS = ["#707070", "#AAAAAA", "#000000", "#1F4E79", "#C00000", "#333333"]


class _Ctx:
    """Per-file state of the layout writer."""

    def __init__(self, rng, sol, fp):
        self.rng = rng
        self.sol = sol
        self.fp = fp
        self.key = 0
        self.cf_calc = None

    def next_key(self):
        self.key += 1
        return self.key


def _bounds(rng, top=None, left=None, height=None, width=None):
    top = rng.randint(10, 900) if top is None else top
    left = rng.randint(10, 1200) if left is None else left
    height = rng.randint(14, 40) if height is None else height
    width = rng.randint(20, 400) if width is None else width
    return '<Bounds top="%d.0000000" left="%d.0000000" bottom="%d.0000000" right="%d.0000000"/>\n' % (
        top, left, top + height, left + width)


def _text_obj(rng, data, css=True, flags="0"):
    color = rng.choice(_COLORS)
    return ('<TextObj flags="%s">\n<ExtendedAttributes fontHeight="14" graphicFormat="0">\n%s'
            '</ExtendedAttributes>\n<Styles>\n%s</Styles>\n<CharacterStyleVector>\n<Style>\n<Data>%s</Data>\n'
            '<CharacterStyle mask="32695">\n<Font-family codeSet="Roman" fontId="7" '
            'postScript="ArialMT,sans-serif">arial,sans-serif</Font-family>\n<Font-size>12</Font-size>\n'
            '<Face>0</Face>\n<Color>%s</Color>\n</CharacterStyle>\n</Style>\n</CharacterStyleVector>\n'
            '<ParagraphStyleVector>\n<Style>\n<Data>%s</Data>\n<ParagraphStyle mask="0">\n</ParagraphStyle>\n'
            '</Style>\n</ParagraphStyleVector>\n</TextObj>\n'
            % (flags, _ZERO_FORMATS, "<LocalCSS>\n%s</LocalCSS>\n" % _LABEL_CSS if css else "",
               data, color, data))


def _calc_ctx(c, to):
    fields = [(to.name, f, True) for f in to.base.data_fields[:12]]
    return calc.CalcContext(c.rng, fields, c.fp.cfs, c.sol.globals)


def _extras(c, to):
    """Hide condition, tooltip or conditional formatting on some objects."""
    rng = c.rng
    r = rng.random()
    if r < 0.04:
        toks = calc.tokens(_calc_ctx(c, to), rng.randint(1, 4))
        return "<HideCondition>\n%s</HideCondition>\n" % calc.calc_xml(toks, "")
    if r < 0.06:
        toks = calc.tokens(_calc_ctx(c, to), rng.randint(1, 3))
        return "<ToolTip>\n%s</ToolTip>\n" % calc.calc_xml(toks, "")
    if r < 0.08:
        toks = calc.tokens(_calc_ctx(c, to), rng.randint(1, 3))
        return ("<ConditionalFormatting>\n<Item>\n<Condition>\n%s</Condition>\n"
                "<Format fillColor=\"#FFEEEE\" textColor=\"#C00000\"/>\n</Item>\n</ConditionalFormatting>\n"
                % calc.calc_xml(toks, ""))
    return ""


def _triggers(c, events, to):
    rng = c.rng
    parts = ["<ScriptTriggers>\n"]
    for event in rng.sample(events, rng.randint(1, 2)):
        script = rng.choice(c.fp.scripts)
        param = '"%s"' % rng.choice(words.FIELD_WORDS) if rng.random() < 0.5 else ""
        text = "“%s”%s" % (script.name, "; Parameter: " + param if param else "")
        parts.append('<Trigger event="%s" triggerFlags="%d">\n<TriggerText>%s</TriggerText>\n'
                     '<Script id="%d" name="%s" Parameter="%s" fromFile="%s"/>\n'
                     % (event, rng.choice([1, 3, 7]), esc(text), script.id, script.x, esc(param), c.fp.x))
        if param and rng.random() < 0.4:
            parts.append(calc.calc_xml(calc.tokens(_calc_ctx(c, to), 2), ""))
        parts.append("</Trigger>\n")
    parts.append("</ScriptTriggers>\n")
    return "".join(parts)


def _field_object(c, to, field, top, left, label_key):
    rng = c.rng
    key = c.next_key()
    vl = ""
    display = "0"
    if rng.random() < 0.08 and c.fp.valuelists:
        v = rng.choice(c.fp.valuelists)
        vl = '<ValueList id="%d" name="%s"/>\n' % (v.id, v.x)
        display = rng.choice(["2", "3", "4"])
    trig = _triggers(c, words.TRIGGER_EVENTS_OBJECT, to) if rng.random() < 0.05 else ""
    return ('<Object type="Field" key="%d" LabelKey="%d" flags="0" rotation="0">\n%s%s'
            '<FieldObj numOfReps="1" flags="32" inputMode="0" keyboardType="1" displayType="%s" '
            'tableViewVisibility="0" quickFind="1" pictFormat="5">\n<Name>%s::%s</Name>\n'
            '<ExtendedAttributes fontHeight="14" graphicFormat="5">\n%s</ExtendedAttributes>\n<Styles>\n</Styles>\n'
            '<DDRInfo>\n<Field name="%s" id="%d" repetition="1" maxRepetition="1" table="%s"/>\n%s</DDRInfo>\n'
            '</FieldObj>\n%s</Object>\n'
            % (key, label_key, _bounds(rng, top, left, 21, rng.randint(60, 400)), _extras(c, to), display,
               to.x, field.x, _FIELD_FORMATS, field.x, field.id, to.x, vl, trig))


def _label(c, text, top, left):
    key = c.next_key()
    return key, ('<Object type="Text" key="%d" LabelKey="0" flags="0" rotation="0">\n%s%s</Object>\n'
                 % (key, _bounds(c.rng, top, left, 17, 90), _text_obj(c.rng, text)))


def _field_pair(c, to, fields):
    rng = c.rng
    field = rng.choice(fields)
    top = rng.randint(40, 900)
    key, label = _label(c, field.x, top + 3, rng.randint(10, 200))
    return label + _field_object(c, to, field, top, rng.randint(120, 600), key)


def _merge_text(c, to):
    rng = c.rng
    if rng.random() < 0.5 and c.sol.globals:
        data = "&lt;&lt;%s&gt;&gt;" % esc(rng.choice(c.sol.globals))
    else:
        f = rng.choice(to.base.data_fields or to.base.fields)
        data = "Total: &lt;&lt;%s::%s&gt;&gt;" % (to.x, f.x)
    key = c.next_key()
    return ('<Object type="Text" key="%d" LabelKey="0" flags="0" rotation="0">\n%s%s</Object>\n'
            % (key, _bounds(rng), _text_obj(rng, data)))


def _button_step(c, to):
    rng = c.rng
    fp = c.fp
    r = rng.random()
    if r < 0.55 and fp.scripts:
        script = rng.choice(fp.scripts)
        ref = ""
        if fp.filerefs and rng.random() < 0.2:
            other = rng.choice(fp.filerefs)
            if other.target.scripts:
                script = rng.choice(other.target.scripts)
                ref = '<FileReference id="%d" name="%s"/>' % (other.id, other.x)
        param = ""
        text = "Perform Script [ “%s” ]" % script.name
        if rng.random() < 0.4:
            toks = calc.tokens(_calc_ctx(c, to), rng.randint(1, 3))
            text = "Perform Script [ “%s”; Parameter: %s ]" % (script.name, calc.text_of(toks).replace("\r", " "))
            param = "\n" + calc.calc_xml(toks, "")
        return ('<Step enable="True" id="1" name="Perform Script"><StepText>%s</StepText>'
                '<CurrentScript value="Pause"></CurrentScript>%s%s<Script id="%d" name="%s"></Script></Step>\n'
                % (esc(text), param, ref, script.id, script.x))
    if r < 0.8 and fp.layouts:
        lay = rng.choice(fp.layouts)
        return ('<Step enable="True" id="6" name="Go to Layout"><StepText>Go to Layout [ “%s” ]</StepText>'
                '<LayoutDestination value="SelectedLayout"></LayoutDestination><Layout id="%d" name="%s"></Layout>'
                '</Step>\n' % (lay.x, lay.id, lay.x))
    name, sid = rng.choice([("Commit Records/Requests", 75), ("New Record/Request", 7),
                            ("Delete Record/Request", 9), ("Go to Record/Request/Page", 16)])
    return '<Step enable="True" id="%d" name="%s"><StepText>%s</StepText></Step>\n' % (sid, name, name)


def _button(c, to):
    rng = c.rng
    key = c.next_key()
    label = esc(rng.choice(words.SCRIPT_VERBS))
    return ('<Object type="Button" key="%d" LabelKey="0" flags="65536" rotation="0">\n%s%s%s'
            '<ButtonObj buttonFlags="0">\n%s</ButtonObj>\n</Object>\n'
            % (key, _bounds(rng, height=28, width=110), _extras(c, to), _text_obj(rng, label, False, "2"),
               _button_step(c, to)))


def _shape(c):
    rng = c.rng
    kind = rng.choice(["Rect", "RRect", "Oval", "Line", "Line"])
    key = c.next_key()
    width = rng.choice([1, 1, 1, 2, 3])
    if kind == "Line":
        top = rng.randint(10, 900)
        bounds = _bounds(rng, top, None, 0, rng.randint(50, 900))
    else:
        bounds = _bounds(rng)
    return ('<Object type="%s" key="%d" LabelKey="0" flags="0" rotation="0">\n%s<Styles>\n<LocalCSS>\n'
            'self&#10;{&#10;&#09;border-top-width: %dpt;&#10;&#09;border-top-style: solid;&#10;}&#10;</LocalCSS>\n'
            '</Styles>\n</Object>\n' % (kind, key, bounds, width))


def _portal(c, to):
    rng = c.rng
    related = rng.choice(to.links) if to.links else to
    key = c.next_key()
    parts = ['<Object type="Portal" key="%d" LabelKey="0" flags="0" rotation="0">\n%s%s'
             '<PortalObj portalFlags="%d" numOfRows="%d" initialRow="1">\n<TableAliasKey>%s</TableAliasKey>\n'
             % (key, _bounds(rng, height=rng.randint(80, 300), width=rng.randint(200, 800)), _extras(c, to),
                rng.choice([1, 5, 13, 21]), rng.randint(3, 12), related.x)]
    fields = related.base.data_fields or related.base.fields
    if rng.random() < 0.3:
        f = rng.choice(fields)
        parts.append('<SortList Maintain="True" value="True">\n<Sort type="Ascending">\n<PrimaryField>\n'
                     '<Field table="%s" id="%d" name="%s"/>\n</PrimaryField>\n</Sort>\n</SortList>\n'
                     % (related.x, f.id, f.x))
    if rng.random() < 0.2:
        toks = calc.tokens(_calc_ctx(c, related), rng.randint(1, 4))
        parts.append('<FilterCalc enable="%s">\n%s</FilterCalc>\n'
                     % ("True" if rng.random() < 0.8 else "False", calc.calc_xml(toks, "")))
    for _ in range(rng.randint(2, 8)):
        parts.append(_field_object(c, related, rng.choice(fields), rng.randint(40, 900),
                                   rng.randint(10, 900), 0))
    if rng.random() < 0.3:
        parts.append(_button(c, related))
    parts.append("</PortalObj>\n</Object>\n")
    return "".join(parts)


def _panel_contents(c, to, n):
    rng = c.rng
    fields = to.base.data_fields or to.base.fields
    parts = []
    for _ in range(n):
        r = rng.random()
        if r < 0.6:
            parts.append(_field_pair(c, to, fields))
        elif r < 0.75:
            parts.append(_button(c, to))
        elif r < 0.85 and to.links:
            parts.append(_portal(c, to))
        else:
            parts.append(_shape(c))
    return "".join(parts)


def _tab_control(c, to, depth):
    rng = c.rng
    key = c.next_key()
    slide = rng.random() < 0.25
    kind, panel_kind = ("SlideControl", "SlidePanel") if slide else ("TabControl", "TabPanel")
    attr = 'slideFlagSet="%d"' % rng.randint(0, 3) if slide else 'tabFlags="%d"' % rng.randint(0, 3)
    parts = ['<Object type="%s" key="%d" LabelKey="0" flags="0" rotation="0">\n%s<%sObj %s>\n'
             % (kind, key, _bounds(rng, height=400, width=700), kind, attr)]
    for i in range(rng.randint(2, 6)):
        pkey = c.next_key()
        title = esc(rng.choice(words.FIELD_WORDS + words.TABLE_NOUNS))
        parts.append('<Object type="%s" key="%d" LabelKey="0" flags="0" rotation="0">\n%s'
                     % (panel_kind, pkey, _bounds(rng, height=380, width=690)))
        if not slide:
            parts.append(_text_obj(rng, title, False))
        parts.append("<%sObj>\n" % panel_kind)
        if depth < 1 and rng.random() < 0.15:
            parts.append(_tab_control(c, to, depth + 1))
        parts.append(_panel_contents(c, to, rng.randint(1, 8)))
        parts.append("</%sObj>\n</Object>\n" % panel_kind)
    parts.append("</%sObj>\n</Object>\n" % kind)
    return "".join(parts)


def _group_button(c, to):
    rng = c.rng
    key = c.next_key()
    inner = _shape(c) + _label(c, esc(rng.choice(words.SCRIPT_VERBS)), rng.randint(10, 900), 10)[1]
    return ('<Object type="GroupButton" key="%d" LabelKey="0" flags="0" rotation="0">\n%s'
            '<GroupButtonObj>\n%s%s</GroupButtonObj>\n</Object>\n'
            % (key, _bounds(rng), _button_step(c, to), inner))


def _button_bar(c, to):
    rng = c.rng
    key = c.next_key()
    buttons = "".join(_button(c, to) for _ in range(rng.randint(2, 6)))
    return ('<Object type="ButtonBar" key="%d" LabelKey="0" flags="0" rotation="0">\n%s'
            '<ButtonBarObj flags="%d">\n%s</ButtonBarObj>\n</Object>\n'
            % (key, _bounds(rng, height=30, width=600), rng.randint(0, 1), buttons))


def _popover(c, to):
    rng = c.rng
    key = c.next_key()
    pkey = c.next_key()
    title = esc(rng.choice(words.FIELD_WORDS))
    toks = calc.literal('"%s"' % rng.choice(words.FIELD_WORDS))
    return ('<Object type="PopoverButton" key="%d" LabelKey="0" flags="0" rotation="0">\n%s%s'
            '<PopoverButtonObj>\n<Object type="Popover" key="%d" LabelKey="0" flags="0" rotation="0">\n%s'
            '<TitleCalc>\n%s</TitleCalc>\n<PopoverObj>\n%s</PopoverObj>\n</Object>\n</PopoverButtonObj>\n'
            '</Object>\n'
            % (key, _bounds(rng, height=24, width=24), _text_obj(rng, title, False), pkey,
               _bounds(rng, height=300, width=300), calc.calc_xml(toks, ""),
               _panel_contents(c, to, rng.randint(1, 5))))


def _web_viewer(c, to):
    rng = c.rng
    key = c.next_key()
    f = rng.choice(to.base.fields)
    toks = [(calc.N, '"https://maps.example.com/?q=" & '), (calc.R, to.name, f, True)]
    return ('<Object type="ExternalObject" key="%d" LabelKey="0" flags="0" rotation="0">\n%s'
            '<ExternalObj typeID="WEBV" flags="1">\n%s</ExternalObj>\n</Object>\n'
            % (key, _bounds(rng, height=300, width=500), calc.calc_xml(toks, "")))


def _object(c, lay, room):
    """One top-level layout object, or a label and field pair; large
    containers only while the layout has room for them."""
    rng = c.rng
    to = lay.to
    fields = to.base.data_fields or to.base.fields
    r = rng.random()
    if room < 10_000 and r >= 0.79:
        r = rng.random() * 0.79
    if r < 0.58:
        return _field_pair(c, to, fields)
    if r < 0.66:
        return _button(c, to)
    if r < 0.74:
        return _shape(c)
    if r < 0.79:
        return _merge_text(c, to)
    if r < 0.85 and to.links:
        return _portal(c, to)
    if r < 0.88:
        return _tab_control(c, to, 0)
    if r < 0.91:
        return _group_button(c, to)
    if r < 0.93:
        return _button_bar(c, to)
    if r < 0.95:
        return _popover(c, to)
    if r < 0.96:
        return _web_viewer(c, to)
    return _label(c, esc(rng.choice(words.FIELD_WORDS)), rng.randint(0, 900), rng.randint(0, 1000))[1]


def _layout(w, c, lay, target_chars):
    rng = c.rng
    c.key = 0
    start = w.chars
    w.w('<Layout width="%d" quickFind="True" includeInMenu="%s" id="%d" name="%s">\n'
        '<Table id="%d" name="%s"/>\n<CustomMenuSet id="%d" name="%s"/>\n<LocalTheme>\n\t<CustomStyles/>\n'
        '</LocalTheme>\n<Theme name="%s" id="%s"/>\n'
        '<Options showRecordIndicator="True" showFieldFramesCurrentRecord="True" showFieldFrames="False" '
        'saveRecord="True"/>\n'
        % (rng.choice([1024, 1280, 1446, 772, 320]), "True" if rng.random() < 0.7 else "False",
           lay.id, lay.x, lay.to.id, lay.to.x, *_menu_set(c), lay.theme.x, lay.theme.id))
    if rng.random() < 0.2:
        w.w(_triggers(c, words.TRIGGER_EVENTS_LAYOUT, lay.to))
    while w.chars - start < target_chars:
        w.w(_object(c, lay, target_chars - (w.chars - start)))
    w.w("</Layout>\n")


def _menu_set(c):
    if c.rng.random() < 0.85 or len(c.fp.menusets) < 2:
        return 0, ""
    ms = c.rng.choice(c.fp.menusets[1:])
    return ms.id, ms.x


def _weights(rng, tree, out):
    for item in tree:
        if isinstance(item, Group):
            _weights(rng, item.children, out)
        else:
            out.append(rng.lognormvariate(0.0, 0.9))
    return out


def write(w, rng, sol, fp, budget_chars):
    c = _Ctx(rng, sol, fp)
    weights = _weights(rng, fp.layout_tree, [])
    state = {"i": 0, "left": sum(weights)}
    end = w.chars + budget_chars
    w.w("<LayoutCatalog>\n")

    def emit(items):
        for item in items:
            if isinstance(item, Group):
                w.w('<Group groupCollapsed="%s" includeInMenu="True" id="%d" name="%s">\n'
                    % ("True" if item.collapsed else "False", item.id, item.x))
                emit(item.children)
                w.w("</Group>\n")
            else:
                wgt = weights[state["i"]]
                target = max(0, end - w.chars) * wgt / state["left"]
                state["i"] += 1
                state["left"] -= wgt
                _layout(w, c, item, target)

    roots = fp.layout_tree
    if roots and isinstance(roots[-1], Group):
        # Some versions close the last folder and the catalog on one line.
        emit(roots[:-1])
        last = roots[-1]
        w.w('<Group groupCollapsed="%s" includeInMenu="True" id="%d" name="%s">\n'
            % ("True" if last.collapsed else "False", last.id, last.x))
        emit(last.children)
        w.w("</Group></LayoutCatalog>\n")
    else:
        emit(roots)
        w.w("</LayoutCatalog>\n")

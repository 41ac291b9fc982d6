"""Layout catalog: written at column 0, one element per line, as FileMaker does."""
from core import N, render, inline, calc_pair, esc

T, F = "True", "False"


def tf(b):
    return T if b else F


def flat(node):
    return render(node, flat=True)


def calc_lines(fm, template, table=None):
    lines = []
    for node in calc_pair(fm, template, table):
        lines += flat(node)
    return lines


def bounds(top, left, bottom, right):
    return f'<Bounds top="{top:.7f}" left="{left:.7f}" bottom="{bottom:.7f}" right="{right:.7f}"/>'


def date_format_lines(field):
    if field:
        return ['<DateFormat format="0" charStyle="0" monthStyle="0" dayStyle="0" separator="47">',
                "<DateElement>3</DateElement>", "<DateElement>6</DateElement>",
                "<DateElement>1</DateElement>", "<DateElement>8</DateElement>",
                '<DateElementSep index="0"></DateElementSep>', '<DateElementSep index="1">, </DateElementSep>',
                '<DateElementSep index="2"> </DateElementSep>', '<DateElementSep index="3">, </DateElementSep>',
                '<DateElementSep index="4"></DateElementSep>', "</DateFormat>"]
    return ['<DateFormat format="0" charStyle="0" monthStyle="0" dayStyle="0" separator="0">',
            *["<DateElement>0</DateElement>"] * 4,
            *[f'<DateElementSep index="{i}"></DateElementSep>' for i in range(5)], "</DateFormat>"]


def extended_attributes(field, font_height=10):
    if field:
        return [f'<ExtendedAttributes fontHeight="{font_height}" graphicFormat="5">',
                '<NumFormat flags="2304" charStyle="0" negativeStyle="0" currencySymbol="$" thousandsSep="44" decimalPoint="46" negativeColor="#DD000000" decimalDigits="2" trueString="Yes" falseString="No"/>',
                *date_format_lines(True),
                '<TimeFormat flags="143" charStyle="0" hourStyle="0" minsecStyle="1" separator="58" amString=" AM" pmString=" PM" ampmString=""/>',
                "</ExtendedAttributes>"]
    return [f'<ExtendedAttributes fontHeight="{font_height}" graphicFormat="0">',
            '<NumFormat flags="0" charStyle="0" negativeStyle="0" currencySymbol="" thousandsSep="0" decimalPoint="0" negativeColor="#0" decimalDigits="0" trueString="" falseString=""/>',
            *date_format_lines(False),
            '<TimeFormat flags="0" charStyle="0" hourStyle="0" minsecStyle="0" separator="0" amString="" pmString="" ampmString=""/>',
            "</ExtendedAttributes>"]


def css_text(declarations, selector="self:normal .self"):
    body = "".join(f"&#09;{esc(d)};&#10;" for d in declarations)
    return f"{selector}&#10;{{&#10;{body}}}&#10;"


def styles(local_css=None, custom_style=None):
    lines = ["<Styles>"]
    if custom_style:
        lines += ["<CustomStyles>", f"<Name>{esc(custom_style)}</Name></CustomStyles>"]
    if local_css:
        lines += ["<LocalCSS>", css_text(local_css) + "</LocalCSS>"]
    lines.append("</Styles>")
    return lines


def char_styles(text, size=12, face=0, color="#333333"):
    data = esc(text)
    return ["<CharacterStyleVector>", "<Style>", f"<Data>{data}</Data>", '<CharacterStyle mask="32695">',
            '<Font-family codeSet="Roman" fontId="7" postScript="ArialMT,sans-serif">arial,sans-serif</Font-family>',
            f"<Font-size>{size}</Font-size>", f"<Face>{face}</Face>", f"<Color>{color}</Color>",
            "</CharacterStyle>", "</Style>", "</CharacterStyleVector>",
            "<ParagraphStyleVector>", "<Style>", f"<Data>{data}</Data>", '<ParagraphStyle mask="0">',
            "</ParagraphStyle>", "</Style>", "</ParagraphStyleVector>"]


class LayoutWriter:
    """Writes the objects of one file's layouts; keeps the object keys per layout."""

    def __init__(self, fm):
        self.fm = fm
        self.key = 0

    def next_key(self):
        self.key += 1
        return self.key

    # -- building blocks -----------------------------------------------------

    def obj(self, type_, box, body, flags=0, label_key=0, name=None, pre=(), post=()):
        key = self.next_key()
        attrs = f'type="{type_}" key="{key}" LabelKey="{label_key}" flags="{flags}" rotation="0"'
        if name:
            attrs += f' name="{esc(name)}"'
        return [f"<Object {attrs}>", bounds(*box), *pre, *body, *post, "</Object>"], key

    def calc_block(self, tag, template, table=None, attrs=()):
        return flat(N(tag, attrs, calc_pair(self.fm, template, table)))

    def calc_lines(self, template, table=None):
        return calc_lines(self.fm, template, table)

    def text_obj(self, text, size=12, face=0, color="#333333", local_css=None, custom_style=None,
                 field_list=None, flags=0, quick_find=False):
        lines = [f'<TextObj flags="{flags}">', *extended_attributes(False), *styles(local_css, custom_style),
                 *char_styles(text, size, face, color)]
        if field_list is not None:
            lines.append(f'<FieldList quickFind="{tf(quick_find)}">')
            for to_name, field_name in field_list:
                lines += flat(self.fm.field_ref(to_name, field_name, repetition=1))
            lines.append("</FieldList></TextObj>")
        else:
            lines.append("</TextObj>")
        return lines

    def step_inline(self, step_node):
        return [inline(step_node)]

    # -- objects -------------------------------------------------------------

    def text(self, box, text, **kw):
        flags = kw.pop("object_flags", 0)
        name = kw.pop("name", None)
        post = kw.pop("post", ())
        lines, key = self.obj("Text", box, self.text_obj(text, **kw), flags=flags, name=name, post=post)
        return lines, key

    def field(self, box, to_name, field_name, label_key=0, display_type=0, value_list=None, quick_find=1,
              flags=32, keyboard=1, local_css=None, custom_style=None, placeholder=None, reps=1,
              object_flags=0, name=None, pre=(), post=()):
        fid = self.fm.field_id(to_name, field_name)
        body = [f'<FieldObj numOfReps="{reps}" flags="{flags}" inputMode="0" keyboardType="{keyboard}" '
                f'displayType="{display_type}" tableViewVisibility="0" quickFind="{quick_find}" pictFormat="5">',
                f"<Name>{esc(to_name)}::{esc(field_name)}</Name>",
                *extended_attributes(True), *styles(local_css, custom_style)]
        if placeholder:
            body += flat(N("PlaceholderText", [("findMode", F)], calc_pair(self.fm, placeholder)))
        body.append("<DDRInfo>")
        max_rep = self.fm.max_reps.get((to_name, field_name), 1)
        body.append(f'<Field name="{esc(field_name)}" id="{fid}" repetition="1" maxRepetition="{max_rep}" table="{esc(to_name)}"/>')
        if value_list:
            body.append(f'<ValueList id="{self.fm.value_lists[value_list]}" name="{esc(value_list)}"/>')
        body += ["</DDRInfo>", "</FieldObj>"]
        return self.obj("Field", box, body, flags=object_flags, label_key=label_key, name=name, pre=pre, post=post)

    def labelled_field(self, top, left, label, to_name, field_name, width=220, label_width=90, **kw):
        label_lines, label_key = self.text((top + 4, left, top + 21, left + label_width), label,
                                           local_css=["text-align: right"])
        field_lines, _ = self.field((top, left + label_width + 8, top + 25, left + label_width + 8 + width),
                                    to_name, field_name, label_key=label_key, **kw)
        return label_lines + field_lines

    def button(self, box, label, step_node, custom_style=None, name=None, post=()):
        body = [*self.text_obj(label, flags=2, custom_style=custom_style),
                '<ButtonObj buttonFlags="0">', *self.step_inline(step_node), "</ButtonObj>"]
        return self.obj("Button", box, body, flags=65536, name=name, post=post)

    def shape(self, type_, box, css):
        return self.obj(type_, box, styles(css))

    def portal(self, box, to_name, rows, row_objects, filter_template=None, sort=None, flags=1):
        body = [f'<PortalObj numOfRows="{rows}" flags="{flags}">', f"<TableAliasKey>{esc(to_name)}</TableAliasKey>"]
        if filter_template:
            body += flat(N("FilterCalc", [("enable", T)], calc_pair(self.fm, filter_template)))
        if sort:
            sl = N("SortList", [("Maintain", T), ("value", T)])
            for s_to, s_field, direction in sort:
                sl.add(N("Sort", [("type", direction)], [N("PrimaryField", [], [self.fm.field_ref(s_to, s_field)])]))
            body += flat(sl)
        for lines in row_objects:
            body += lines
        body.append("</PortalObj>")
        return self.obj("Portal", box, body, name="portalLines" if to_name.endswith("Lines") else None)

    def group_button(self, box, members, step_node):
        body = ["<GroupButtonObj>", *self.step_inline(step_node)]
        for lines in members:
            body += lines
        body.append("</GroupButtonObj>")
        return self.obj("GroupButton", box, body, flags=65536)

    def tab_control(self, box, panels):
        """panels: [(title, [object lines...]), ...]"""
        body = ['<TabControlObj flags="0">']
        for title, members in panels:
            panel_body = ["<TabPanelObj>"]
            panel_body += flat(N("PanelCalc", [], calc_pair(self.fm, f'"{title}"')))
            for lines in members:
                panel_body += lines
            panel_body.append("</TabPanelObj>")
            title_lines = flat(N("TitleCalc", [], calc_pair(self.fm, f'"{title}"')))
            lines, _ = self.obj("TabPanel", box, panel_body, pre=title_lines)
            body += lines
        body.append("</TabControlObj>")
        return self.obj("TabControl", box, body, name="tabsOrder")

    def slide_control(self, box, panels, flag_set=0):
        body = [f'<SlideControlObj slideFlagSet="{flag_set}">']
        for members in panels:
            panel_body = ["<SlidePanelObj>"]
            for lines in members:
                panel_body += lines
            panel_body.append("</SlidePanelObj>")
            lines, _ = self.obj("SlidePanel", box, panel_body)
            body += lines
        body.append("</SlideControlObj>")
        return self.obj("SlideControl", box, body, name="slideTips")

    def popover_button(self, box, label, popover_box, title, members):
        pop_body = ["<PopoverObj>"]
        for lines in members:
            pop_body += lines
        pop_body.append("</PopoverObj>")
        title_lines = flat(N("TitleCalc", [], calc_pair(self.fm, f'"{title}"')))
        pop_lines, _ = self.obj("Popover", popover_box, pop_body, pre=title_lines)
        body = [*self.text_obj(label, flags=2), '<PopoverButtonObj flags="0">', *pop_lines, "</PopoverButtonObj>"]
        return self.obj("PopoverButton", box, body)

    def button_bar(self, box, segments, vertical=False):
        body = [f'<ButtonBarObj flags="{1 if vertical else 0}">']
        for label, step_node in segments:
            lines, _ = self.button(box, label, step_node)
            body += lines
        body.append("</ButtonBarObj>")
        return self.obj("ButtonBar", box, body)

    def web_viewer(self, box, template):
        body = ['<ExternalObj typeID="WEBV" flags="3">', *self.calc_lines(template), "</ExternalObj>"]
        return self.obj("ExternalObject", box, body, name="webHelp")

    def chart(self, box, title_template, series_template, label_template):
        body = ['<ExternalObj typeID="CHRT" flags="0">',
                *flat(N("Title", [], [N("Text", [], calc_pair(self.fm, title_template))])),
                '<SeriesSource type="FoundSet"/>',
                *flat(N("ChartSeries", [], [N("Series", [("type", "Column")], [
                    N("Name", [], calc_pair(self.fm, '"Revenue"')),
                    N("Values", [], calc_pair(self.fm, series_template)),
                ])])),
                *flat(N("ChartAxis", [], [N("Labels", [], calc_pair(self.fm, label_template))])),
                '<Legend show="False"/>',
                "</ExternalObj>"]
        return self.obj("ExternalObject", box, body, name="chartRevenue")

    def graphic(self, box, image_name):
        body = ["<GraphicObj>", f'<Image name="{esc(image_name)}" type="PNG" width="120" height="48"/>', "</GraphicObj>"]
        return self.obj("Graphic", box, body)


def triggers(fm, items):
    """items: [(event, flags, script name, parameter text)]"""
    lines = ["<ScriptTriggers>"]
    for event, flags, script_name, parameter in items:
        shown = script_name + (f" [ {parameter} ]" if parameter else "")
        lines += [f'<Trigger event="{event}" triggerFlags="{flags}">',
                  f"<TriggerText>{esc(shown)}</TriggerText>",
                  f'<Script id="{fm.scripts[script_name]}" name="{esc(script_name)}" fromFile="{esc(fm.name)}" Parameter="{esc(parameter)}"/>',
                  "</Trigger>"]
    lines.append("</ScriptTriggers>")
    return lines


def conditional_formatting(fm, items):
    """items: [(flags, op, template or None, begin, end, css declarations)]"""
    lines = ["<ConditionalFormatting>"]
    for flags, op, template, begin, end, css in items:
        lines.append(f'<Item flags="{flags}">')
        lines.append(f'<Condition op="{op}">')
        if template:
            lines += calc_lines(fm, template)
        if begin is not None:
            lines.append(f"<RangeBegin>{esc(begin)}</RangeBegin>")
        if end is not None:
            lines.append(f"<RangeEnd>{esc(end)}</RangeEnd>")
        lines.append("</Condition>")
        lines += ["<Format>", *styles(css), "</Format>"]
        lines.append("</Item>")
    lines.append("</ConditionalFormatting>")
    return lines


def layout(fm, lid, name, to_name, objects, width=1024, theme=("Workshop", "01"), menu_set=(0, ""),
           layout_triggers=None, show_record_indicator=True, include_in_menu=True):
    lines = [f'<Layout width="{width}" quickFind="True" includeInMenu="{tf(include_in_menu)}" id="{lid}" name="{esc(name)}">',
             f'<Table id="{fm.tos[to_name][0]}" name="{esc(to_name)}"/>',
             f'<CustomMenuSet id="{menu_set[0]}" name="{esc(menu_set[1])}"/>',
             "<LocalTheme>", "\t<CustomStyles/>", "</LocalTheme>",
             f'<Theme name="{esc(theme[0])}" id="{theme[1]}"/>',
             f'<Options showRecordIndicator="{tf(show_record_indicator)}" showFieldFramesCurrentRecord="True" showFieldFrames="False" saveRecord="True"/>']
    if layout_triggers:
        lines += triggers(fm, layout_triggers)
    for obj_lines in objects:
        lines += obj_lines
    lines.append("</Layout>")
    return lines


def layout_group(gid, name, members, collapsed=False):
    lines = [f'<Group groupCollapsed="{tf(collapsed)}" includeInMenu="True" id="{gid}" name="{esc(name)}">']
    for m in members:
        lines += m
    lines.append("</Group>")
    return lines


def layout_catalog(items):
    lines = ["<LayoutCatalog>"]
    for item in items:
        lines += item
    if lines[-1] == "</Group>":
        # FileMaker closes a catalog that ends in a folder on the folder's line.
        lines[-1] = "</Group></LayoutCatalog>"
    else:
        lines.append("</LayoutCatalog>")
    return lines

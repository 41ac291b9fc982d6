"""Builders for the catalogs of one DDR file report (everything but layouts)."""
from core import N, calc_pair, calc_text, wrapped_calc, esc

T, F = "True", "False"


def tf(b):
    return T if b else F


# ---------------------------------------------------------------------------
# Fields

def auto_enter(fm, allow_editing=True, value=None, constant=None, calc=None, serial=None,
               lookup=None, always_evaluate=False, overwrite=True):
    attrs = [("allowEditing", tf(allow_editing))]
    if value:
        attrs.append(("value", value))
    if calc:
        attrs += [("overwriteExistingValue", tf(overwrite)), ("alwaysEvaluate", tf(always_evaluate))]
    attrs += [("constant", tf(constant is not None)), ("furigana", F),
              ("lookup", tf(lookup is not None)), ("calculation", tf(calc is not None))]
    ae = N("AutoEnter", attrs)
    ae.add(N("ConstantData", text=constant) if constant else N("ConstantData"))
    if serial:
        generate, next_value, increment = serial
        ae.add(N("Serial", [("generate", generate), ("nextValue", next_value), ("increment", increment)]))
    if calc:
        template, table = calc
        ae.add(*calc_pair(fm, template, table))
    if lookup:
        start_to, source_to, source_field, no_match, copy_empty = lookup
        lk = N("Lookup", [], [
            N("Table", [("id", fm.tos[start_to][0]), ("name", start_to)]),
            fm.field_ref(source_to, source_field),
            N("NoMatchCopyOption", [("value", no_match)]),
            N("CopyEmptyContent", [("value", tf(copy_empty))]),
        ])
        ae.add(lk)
    return ae


def validation(fm, when="OnlyDuringDataEntry", strict_type=None, not_empty=False, unique=False,
               existing=False, value_list=None, range_=None, calc=None, max_length=None,
               message=None, strict=False, always_calc=False):
    attrs = [("messageCalc", F), ("message", tf(message is not None)),
             ("maxLength", tf(max_length is not None)), ("valuelist", tf(value_list is not None)),
             ("calculation", tf(calc is not None)), ("alwaysValidateCalculation", tf(always_calc)),
             ("type", when)]
    v = N("Validation", attrs)
    if strict_type:
        v.add(N("StrictDataType", [("value", strict_type)]))
    v.add(N("NotEmpty", [("value", tf(not_empty))]), N("Unique", [("value", tf(unique))]),
          N("Existing", [("value", tf(existing))]))
    if value_list:
        v.add(N("ValueList", [("id", fm.value_lists[value_list]), ("name", value_list)]))
    if range_:
        v.add(N("Range", [("from", range_[0]), ("to", range_[1])]))
    if calc:
        template, table = calc
        v.add(*calc_pair(fm, template, table))
    if max_length is not None:
        v.add(N("MaxDataLength", [("value", max_length)]))
    if message is not None:
        v.add(N("ErrorMessage", text=message))
    v.add(N("StrictValidation", [("value", tf(strict))]))
    return v


def storage(index="None", auto_index=True, language="English", global_=False, reps=1, store=None,
            container=False, remote=None, fm=None):
    if container:
        s = N("Storage", [("global", tf(global_)), ("maxRepetition", reps)])
        if remote:
            kind, relative_to, template, table = remote
            s.add(N("Remote", [("type", kind), ("relativeTo", relative_to)],
                    [N("Location", [], calc_pair(fm, template, table))]))
        return s
    attrs = []
    if store is not None:
        attrs.append(("storeCalculationResults", tf(store)))
    attrs += [("autoIndex", tf(auto_index)), ("index", index), ("indexLanguage", language),
              ("global", tf(global_)), ("maxRepetition", reps)]
    return N("Storage", attrs)


def field(fid, name, data_type, comment="", auto=None, valid=None, store=None, fm=None):
    return N("Field", [("id", fid), ("dataType", data_type), ("fieldType", "Normal"), ("name", name)], [
        N("Comment", text=comment) if comment else N("Comment"),
        auto if auto is not None else auto_enter(fm),
        valid if valid is not None else validation(fm),
        store if store is not None else storage(),
    ])


def calc_field(fm, fid, name, data_type, table, template, comment="", stored=False, index="None"):
    return N("Field", [("id", fid), ("dataType", data_type), ("fieldType", "Calculated"), ("name", name)], [
        *calc_pair(fm, template, table),
        N("Comment", text=comment) if comment else N("Comment"),
        N("AutoEnter", [("alwaysEvaluate", F)]),
        storage(index=index, store=stored, auto_index=stored),
    ])


def summary_field(fid, name, operation, source_id, source_name, comment="", restart=False):
    return N("Field", [("id", fid), ("dataType", "Number"), ("fieldType", "Summary"), ("name", name)], [
        N("Comment", text=comment) if comment else N("Comment"),
        N("SummaryInfo", [("operation", operation), ("restartForEachSortedGroup", tf(restart)),
                          ("summarizeRepetition", "All")], [
            N("SummaryField", [], [N("Field", [("id", source_id), ("name", source_name)])]),
        ]),
    ])


def base_table(table_id, name, records, fields, comment=""):
    return N("BaseTable", [("id", table_id), ("records", records), ("comment", comment), ("name", name)],
             [N("FieldCatalog", [], fields)])


# ---------------------------------------------------------------------------
# Relationship graph

def to_element(fm, name, color="#787878"):
    to_id, target, base, file_ref = fm.tos[name]
    attrs = [("id", to_id), ("color", color), ("baseTableId", fm.base_table_id(name)),
             ("baseTable", base), ("name", name)]
    el = N("Table", attrs)
    if file_ref:
        el.add(N("FileReference", [("id", fm.file_refs[file_ref][0]), ("name", file_ref)]))
    return el


def rel_side(tag, to_name, create=False, delete=False, sort=None, fm=None):
    side = N(tag, [("cascadeCreate", tf(create)), ("cascadeDelete", tf(delete)), ("name", to_name)])
    if sort:
        sl = N("SortList", [("Maintain", T), ("value", T)])
        for sort_to, sort_field, direction in sort:
            sl.add(N("Sort", [("type", direction)], [N("PrimaryField", [], [fm.field_ref(sort_to, sort_field)])]))
        side.add(sl)
    else:
        side.add(N("SortList", [("Maintain", T), ("value", F)]))
    return side


def relationship(fm, rid, left, right, predicates, left_opts=None, right_opts=None):
    rel = N("Relationship", [("id", rid)], [
        rel_side("LeftTable", left, fm=fm, **(left_opts or {})),
        rel_side("RightTable", right, fm=fm, **(right_opts or {})),
    ])
    jl = N("JoinPredicateList")
    for kind, lf, rf in predicates:
        jl.add(N("JoinPredicate", [("type", kind)], [
            N("LeftField", [], [fm.field_ref(left, lf)]),
            N("RightField", [], [fm.field_ref(right, rf)]),
        ]))
    rel.add(jl)
    return rel


# ---------------------------------------------------------------------------
# Value lists

def vl_custom(vid, name, values):
    return N("ValueList", [("id", vid), ("name", name)], [
        N("Source", [("value", "Custom")]),
        N("CustomValues", [], [N("Text", text="\r".join(values))]),
    ])


def vl_field(fm, vid, name, primary, secondary=None, show_primary=True, sort_primary=True):
    v = N("ValueList", [("id", vid), ("name", name)], [
        N("Source", [("value", "Field")]),
        N("PrimaryField", [("show", tf(show_primary)), ("sort", tf(sort_primary))], [fm.field_ref(*primary)]),
    ])
    if secondary:
        v.add(N("SecondaryField", [("show", T), ("sort", F)], [fm.field_ref(*secondary)]))
    v.add(N("ShowRelated", [("value", F)]))
    return v


def vl_external(fm, vid, name, file_ref, remote_id, remote_name):
    return N("ValueList", [("id", vid), ("name", name)], [
        N("Source", [("value", "External")]),
        N("External", [], [
            N("FileReference", [("id", fm.file_refs[file_ref][0]), ("name", file_ref)]),
            N("ValueList", [("id", remote_id), ("name", remote_name)]),
        ]),
    ])


# ---------------------------------------------------------------------------
# Scripts and steps

def step(sid, name, text, children=(), enable=True):
    return N("Step", [("enable", tf(enable)), ("id", sid), ("name", name)],
             [N("StepText", text=text) if text else N("StepText"), *children])


def q(name):
    return f"\u201c{name}\u201d"


class Steps:
    """Step builders of one file."""

    def __init__(self, fm):
        self.fm = fm

    def comment(self, text, enable=True):
        if not text:
            return step(89, "# (comment)", "", enable=enable)
        return step(89, "# (comment)", "# " + text, [N("Text", text=" " + text)], enable=enable)

    def set_var(self, name, template, enable=True):
        value = calc_text(self.fm, template)
        return step(141, "Set Variable", f"Set Variable [ {name}; Value:{value} ]", [
            N("Value", [], calc_pair(self.fm, template)),
            N("Repetition", [], calc_pair(self.fm, "1")),
            N("Name", text=name),
        ], enable=enable)

    def set_field(self, to_name, field_name, template, enable=True):
        value = calc_text(self.fm, template)
        return step(76, "Set Field", f"Set Field [ {to_name}::{field_name}; {value} ]", [
            *calc_pair(self.fm, template),
            self.fm.field_ref(to_name, field_name),
        ], enable=enable)

    def set_field_by_name(self, target_template, value_template):
        t = calc_text(self.fm, target_template)
        v = calc_text(self.fm, value_template)
        return step(147, "Set Field By Name", f"Set Field By Name [ {t}; {v} ]", [
            N("Result", [], calc_pair(self.fm, value_template)),
            N("TargetName", [], calc_pair(self.fm, target_template)),
        ])

    def goto_layout(self, layout_name, table_name=None):
        shown = table_name or self.fm.layout_tables[layout_name]
        return step(6, "Go to Layout", f"Go to Layout [ {q(layout_name)} ({shown}) ]", [
            N("LayoutDestination", [("value", "SelectedLayout")]),
            N("Layout", [("id", self.fm.layouts[layout_name]), ("name", layout_name)]),
        ])

    def goto_layout_by_name(self, template):
        return step(6, "Go to Layout", f"Go to Layout [ {calc_text(self.fm, template)} ]", [
            N("LayoutDestination", [("value", "LayoutNameByCalc")]),
            N("Layout", [], calc_pair(self.fm, template)),
        ])

    def goto_original_layout(self):
        return step(6, "Go to Layout", "Go to Layout [ original layout ]", [
            N("LayoutDestination", [("value", "OriginalLayout")]),
        ])

    def perform_script(self, script_name, script_id, param=None, file_ref=None, enable=True):
        children = [N("CurrentScript", [("value", "Pause")])]
        text = f"Perform Script [ {q(script_name)}"
        if file_ref:
            text += f" from file: {q(file_ref)}"
        if param:
            text += f"; Parameter: {calc_text(self.fm, param)}"
            children += calc_pair(self.fm, param)
        text += " ]"
        if file_ref:
            children.append(N("FileReference", [("id", self.fm.file_refs[file_ref][0]), ("name", file_ref)]))
        children.append(N("Script", [("id", script_id), ("name", script_name)]))
        return step(1, "Perform Script", text, children, enable=enable)

    def psos(self, script_name, script_id, param):
        return step(164, "Perform Script on Server",
                    f"Perform Script on Server [ {q(script_name)}; Parameter: {calc_text(self.fm, param)} ]\r[ Wait for completion ]", [
                        N("WaitForCompletion", [("state", T)]),
                        *calc_pair(self.fm, param),
                        N("Script", [("id", script_id), ("name", script_name)]),
                    ])

    def new_record(self):
        return step(7, "New Record/Request", "New Record/Request")

    def commit(self, no_dialog=True):
        return step(75, "Commit Records/Requests", "Commit Records/Requests\r[ No dialog ]", [
            N("NoInteract", [("state", tf(no_dialog))]),
            N("Option", [("state", F)]),
            N("ESSForceCommit", [("state", F)]),
        ])

    def if_(self, template):
        return step(68, "If", f"If [ {calc_text(self.fm, template)} ]", calc_pair(self.fm, template))

    def else_if(self, template):
        return step(125, "Else If", f"Else If [ {calc_text(self.fm, template)} ]", calc_pair(self.fm, template))

    def else_(self):
        return step(69, "Else", "Else")

    def end_if(self):
        return step(70, "End If", "End If")

    def loop(self):
        return step(71, "Loop", "Loop")

    def exit_loop_if(self, template):
        return step(72, "Exit Loop If", f"Exit Loop If [ {calc_text(self.fm, template)} ]", calc_pair(self.fm, template))

    def end_loop(self):
        return step(73, "End Loop", "End Loop")

    def exit_script(self, template=None):
        if template is None:
            return step(103, "Exit Script", "Exit Script [  ]")
        return step(103, "Exit Script", f"Exit Script [ Result: {calc_text(self.fm, template)} ]",
                    calc_pair(self.fm, template))

    def halt(self):
        return step(90, "Halt Script", "Halt Script")

    def dialog(self, title, message, button="OK", enable=True):
        t = f'"{title}"'
        m = f'"{message}"'
        return step(87, "Show Custom Dialog",
                    f"Show Custom Dialog [ Title: {t}; Message: {m}; Default Button: {q(button)}, Commit: {q('Yes')} ]", [
                        N("Title", [], calc_pair(self.fm, t)),
                        N("Message", [], calc_pair(self.fm, m)),
                        N("Buttons", [], [
                            N("Button", [("CommitState", T)], calc_pair(self.fm, f'"{button}"')),
                            N("Button", [("CommitState", F)]),
                            N("Button", [("CommitState", F)]),
                        ]),
                    ], enable=enable)

    def error_capture(self, on):
        return step(86, "Set Error Capture", f"Set Error Capture [ {'On' if on else 'Off'} ]", [N("Set", [("state", tf(on))])])

    def allow_abort(self, on):
        return step(85, "Allow User Abort", f"Allow User Abort [ {'On' if on else 'Off'} ]", [N("Set", [("state", tf(on))])])

    def enter_find(self):
        return step(22, "Enter Find Mode", "Enter Find Mode [  ]", [N("Pause", [("state", F)]), N("Restore", [("state", F)])])

    def enter_browse(self):
        return step(55, "Enter Browse Mode", "Enter Browse Mode", [N("Pause", [("state", F)])])

    def show_all(self):
        return step(23, "Show All Records", "Show All Records")

    def refresh(self):
        return step(80, "Refresh Window", "Refresh Window", [N("Option", [("state", F)]), N("FlushSQLData", [("state", F)])])

    def perform_find(self, query=None):
        """query: (TO name, [(operation, [(TO, field, criterion), ...]), ...])"""
        if not query:
            return step(28, "Perform Find", "Perform Find [  ]", [N("Restore", [("state", F)])])
        to_name, requests = query
        q_el = N("Query", [("table", to_name)])
        texts = []
        for operation, criteria in requests:
            row = N("RequestRow", [("operation", operation)])
            for c_to, c_field, criterion in criteria:
                row.add(N("Criteria", [], [self.fm.field_ref(c_to, c_field), N("Text", text=criterion)]))
                texts.append(f"{c_to}::{c_field}: {criterion}")
            q_el.add(row)
        return step(28, "Perform Find", "Perform Find [ Restore ]", [N("Restore", [("state", T)]), q_el])

    def sort_records(self, sorts, value_list=None):
        sl = N("SortList", [("Maintain", T), ("value", T)])
        parts = []
        for to_name, field_name, direction in sorts:
            s = N("Sort", [("type", direction)], [N("PrimaryField", [], [self.fm.field_ref(to_name, field_name)])])
            if direction == "Custom" and value_list:
                s.add(N("ValueList", [("id", self.fm.value_lists[value_list]), ("name", value_list)]))
            sl.add(s)
            parts.append(f"{to_name}::{field_name}; {direction.lower()}")
        return step(39, "Sort Records",
                    f"Sort Records [ Keep records in sorted order; Specified Sort Order: {'; '.join(parts)} ]\r[ Restore; No dialog ]",
                    [N("NoInteract", [("state", T)]), N("Restore", [("state", T)]), sl])

    def install_menu_set(self, set_id, name):
        return step(142, "Install Menu Set", f"Install Menu Set [ {q(name)} ]", [
            N("UseAsFileDefault", [("state", F)]),
            N("CustomMenuSet", [("id", set_id), ("name", name)]),
        ])

    def new_window_card(self, name_template, layout_name):
        return step(122, "New Window",
                    f"New Window [ Style: Card; Name: {calc_text(self.fm, name_template)}; Using layout: {q(layout_name)} ({self.fm.layout_tables[layout_name]}); Close: Yes; Dim parent window: Yes; Toolbars: No ]", [
                        N("LayoutDestination", [("value", "SelectedLayout")]),
                        N("Name", [], calc_pair(self.fm, name_template)),
                        N("NewWndStyles", [("DimParentWindow", "Yes"), ("Toolbars", "No"), ("MenuBar", "No"),
                                           ("Style", "Card"), ("Close", "Yes"), ("Minimize", "No"),
                                           ("Maximize", "No"), ("Resize", "No"), ("Styles", "3222274064")]),
                        N("Layout", [("id", self.fm.layouts[layout_name]), ("name", layout_name)]),
                    ])

    def close_window(self):
        return step(121, "Close Window", "Close Window [ Current Window ]", [
            N("LimitToWindowsOfCurrentFile", [("state", T)]),
            N("Window", [("value", "Current")]),
        ])

    def goto_related_external(self, to_name, layout_name, layout_id, target_file):
        return step(74, "Go to Related Record",
                    f"Go to Related Record [ From table: {q(to_name)}; Using layout: {q(layout_name)} ({target_file}) ]\r[ Show only related records ]", [
                        N("Option", [("state", T)]),
                        N("MatchAllRecords", [("state", F)]),
                        N("ShowInNewWindow", [("state", F)]),
                        N("Restore", [("state", T)]),
                        N("LayoutDestination", [("value", "SelectedLayout")]),
                        N("NewWndStyles", [("Styles", "983554")]),
                        N("Table", [("id", self.fm.tos[to_name][0]), ("name", to_name)]),
                        N("Layout", [("id", layout_id), ("name", layout_name)]),
                    ])


def script(sid, name, steps, include_in_menu=True, full_access=False):
    return N("Script", [("includeInMenu", tf(include_in_menu)), ("runFullAccess", tf(full_access)),
                        ("id", sid), ("name", name)], [N("StepList", [], steps)])


def separator(sid):
    return N("Script", [("includeInMenu", T), ("runFullAccess", F), ("id", sid), ("name", "-")],
             [N("StepList")])


def group(gid, name, children, collapsed=False, include_in_menu=True):
    return N("Group", [("groupCollapsed", tf(collapsed)), ("includeInMenu", tf(include_in_menu)),
                       ("id", gid), ("name", name)], children)


# ---------------------------------------------------------------------------
# Security

def account(aid, name, privilege_set, active=True, empty_password=False, change=False, managed="FileMaker",
            description=""):
    return N("Account", [("id", aid), ("privilegeSet", privilege_set), ("emptyPassword", tf(empty_password)),
                         ("changePasswordOnNextLogin", tf(change)), ("managedBy", managed),
                         ("status", "Active" if active else "Inactive"), ("name", name)],
             [N("Description", text=description) if description else N("Description")])


def standard_privilege_sets():
    common = [("allowModifyPassword", T)]
    full = N("PrivilegeSet", [("comment", "access to everything"), ("id", 1), *common, ("manageAccounts", T),
                              ("managedExtended", T), ("menu", "All"), ("idleDisconnect", F),
                              ("overrideValidationWarning", T), ("exporting", T), ("printing", T),
                              ("name", "[Full Access]")], [
        N("Records", [("value", "CreateEditDelete")]),
        N("Layouts", [("value", "Modifiable"), ("allowCreation", T)]),
        N("ValueLists", [("value", "Modifiable"), ("allowCreation", T)]),
        N("Scripts", [("value", "Modifiable"), ("allowCreation", T)]),
    ])
    entry = N("PrivilegeSet", [("comment", "write access to all records, no design access"), ("id", 2), *common,
                               ("manageAccounts", F), ("managedExtended", F), ("menu", "All"),
                               ("idleDisconnect", T), ("overrideValidationWarning", F), ("exporting", T),
                               ("printing", T), ("name", "[Data Entry Only]")], [
        N("Records", [("value", "CreateEditDelete")]),
        N("Layouts", [("value", "ViewOnly"), ("allowCreation", F)]),
        N("ValueLists", [("value", "ViewOnly"), ("allowCreation", F)]),
        N("Scripts", [("value", "ExecutableOnly"), ("allowCreation", F)]),
    ])
    read = N("PrivilegeSet", [("comment", "read access to all records, no design access, write access to all global fields"),
                              ("id", 3), *common, ("manageAccounts", F), ("managedExtended", F), ("menu", "All"),
                              ("idleDisconnect", T), ("overrideValidationWarning", F), ("exporting", T),
                              ("printing", T), ("name", "[Read-Only Access]")], [
        N("Records", [("value", "ViewOnly")]),
        N("Layouts", [("value", "ViewOnly"), ("allowCreation", F)]),
        N("ValueLists", [("value", "ViewOnly"), ("allowCreation", F)]),
        N("Scripts", [("value", "ExecutableOnly"), ("allowCreation", F)]),
    ])
    return [full, entry, read]


def privilege_set(pid, name, comment, records, layouts, value_lists, scripts, menu="Minimum", exporting=False,
                  printing=True, extra_attrs=()):
    return N("PrivilegeSet", [("comment", comment), ("id", pid), ("allowModifyPassword", T),
                              ("manageAccounts", F), ("managedExtended", F), ("menu", menu),
                              ("idleDisconnect", T), ("overrideValidationWarning", F),
                              ("exporting", tf(exporting)), ("printing", tf(printing)), *extra_attrs,
                              ("name", name)], [records, layouts, value_lists, scripts])


def table_rule(fm, table_name, view, edit, create, delete, field_access="All", fields=()):
    table_id = fm.tables[table_name][0]

    def op(tag, value):
        if isinstance(value, tuple):
            template, context = value
            return N(tag, [("value", "Limited")], calc_pair(fm, template, context))
        return N(tag, [("value", value)])

    rule = N("BaseTable", [("id", table_id), ("name", table_name)], [
        op("View", view), op("Edit", edit), N("Create", [("value", create)]), op("Delete", delete)])
    fa = N("FieldAccess", [("value", field_access)])
    if fields:
        fl = N("FieldList")
        for fname, restriction in fields:
            fl.add(N("Field", [("id", fm.tables[table_name][1][fname]), ("name", fname),
                               ("accessRestriction", restriction)]))
        fa.add(fl)
    rule.add(fa)
    return rule


EXTENDED_PRIVILEGES = [
    (1, "Access via FileMaker WebDirect", "fmwebdirect"),
    (2, "Access via ODBC/JDBC", "fmxdbc"),
    (3, "Access via FileMaker Network", "fmapp"),
    (4, "Require re-authentication after the specified minutes in sleep/background.", "fmreauthenticate10"),
    (5, "Access via XML Web Publishing - FMS only", "fmxml"),
    (6, "Access via PHP Web Publishing - FMS only", "fmphp"),
    (7, "Allow Apple events and ActiveX to perform FileMaker operations", "fmextscriptaccess"),
    (8, "Allow URLs to run FileMaker scripts", "fmurlscript"),
    (9, "Access via FileMaker Data API", "fmrest"),
    (10, "Access via OData", "fmodata"),
    (11, "Validate cross-file plug-in access", "fmplugin"),
]


def extended_privileges(assignments):
    """assignments: keyword -> [(privilege set id, name), ...]"""
    cat = N("ExtendedPrivilegeCatalog")
    for eid, comment, keyword in EXTENDED_PRIVILEGES:
        ep = N("ExtendedPrivilege", [("id", eid), ("comment", comment), ("name", keyword)])
        sets = assignments.get(keyword)
        if sets:
            ep.add(N("PrivilegeSetList", [], [N("PrivilegeSet", [("id", i), ("name", n)]) for i, n in sets]))
        cat.add(ep)
    return cat


def auth_file_catalog(require, inbound, outbound):
    cat = N("AuthFileCatalog", [("requireAuthorization", tf(require))])
    if inbound:
        cat.add(N("Inbound", [], [N("InboundAuthorization", [("id", i), ("date", d), ("user", u), ("filenames", f)])
                                  for i, d, u, f in inbound]))
    if outbound:
        cat.add(N("Outbound", [], [N("OutboundAuthorization", [("id", i), ("date", d), ("user", u), ("filenames", f)])
                                   for i, d, u, f in outbound]))
    return cat


# ---------------------------------------------------------------------------
# Custom functions, data sources, menus, options, themes

def custom_function(fm, cid, name, params, template, visible=True):
    arity = 0 if not params else len(params.split(";"))
    return N("CustomFunction", [("id", cid), ("functionArity", arity), ("visible", tf(visible)),
                                ("parameters", params), ("name", name)], calc_pair(fm, template))


def file_reference(fm, name, path_list):
    ref_id, target = fm.file_refs[name]
    return N("FileReference", [("link", f"{target}_fmp12.xml"), ("id", ref_id), ("pathList", path_list), ("name", name)])


STANDARD_MENUS = [
    (1, "Format", 6), (2, "Scripts", 8), (3, "Window", 9), (4, "Recent", 32), (5, "Import Records", 155),
    (6, "Save/Send Records As", 168), (7, "Go to Layout", 161), (8, "Align Text", 22), (9, "Manage", 157),
    (10, "Find/Replace", 149), (11, "Font", 18), (12, "Line Spacing", 24), (13, "Sharing", 156),
    (14, "Go to Request", 172), (15, "Go to Record", 159), (16, "Show Window", 38), (17, "Size", 20),
    (18, "Spelling", 19), (19, "Style", 21), (20, "Text Color", 181), (21, "Saved Finds", 199),
    (22, "Send", 200), (23, "Favorites", 209), (24, "Hosts", 73),
]


def install_condition(fm, template="1"):
    return N("Conditions", [], [N("Install", [], calc_pair(fm, template))])


def standard_menu(fm, mid, base, value):
    browse, find, preview = T, T, T
    if base == "Go to Request":
        browse, preview = F, F
    if base == "Go to Record":
        find = F
    return N("CustomMenu", [("id", mid), ("name", f"[{base}]")], [
        N("Options", [("previewMode", preview), ("findMode", find), ("browseMode", browse), ("overrideName", F)]),
        install_condition(fm),
        N("BaseMenu", [("name", base), ("value", value)]),
        N("MenuItemList"),
    ])


def options(fm, min_version, account_name, open_layout, window_triggers, menu_set, theme):
    opts = N("Options", [], [N("Encryption", [("type", 0)])])
    on_open = N("OnOpen", [], [N("MinimumAllowedVersion", [("name", min_version[0]), ("id", min_version[1])])])
    if account_name:
        on_open.add(N("Account", [("name", account_name)]))
    if open_layout:
        on_open.add(N("Layout", [("id", fm.layouts[open_layout]), ("name", open_layout)]))
    on_open.add(N("AllowKeychainAccessToSavePassword", [("state", T)]), N("RequireIOSPasscode", [("state", F)]),
                N("ShowSignInFields", [("state", T)]), N("HideAllToolbars", [("state", F)]))
    opts.add(on_open)
    if window_triggers:
        wt = N("WindowTriggers")
        for event, script_name in window_triggers:
            wt.add(N(event, [], [N("Script", [("id", fm.scripts[script_name]), ("name", script_name)])]))
        opts.add(wt)
    opts.add(N("DefaultCustomMenuSet", [], [N("CustomMenuSet", [("id", menu_set[0]), ("name", menu_set[1])])]))
    opts.add(N("DefaultTheme", [], [N("Theme", [("id", 1), ("name", theme)])]))
    return opts


def css_block(lines):
    return "\n".join(lines)

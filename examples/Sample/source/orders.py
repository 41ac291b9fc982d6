"""Orders.fmp12: the main file with orders, their lines and payments."""
from core import N
from catalogs import (auto_enter, validation, storage, field, calc_field, summary_field, base_table, to_element,
                      relationship, vl_custom, vl_field, vl_external, Steps, step, script, separator, group,
                      account, standard_privilege_sets, privilege_set, table_rule, extended_privileges,
                      auth_file_catalog, custom_function, file_reference, options, install_condition, q)
from layouts import (LayoutWriter, layout, layout_group, layout_catalog, triggers, conditional_formatting,
                     calc_lines)
from common import base_directory_catalog, standard_menus, theme_catalog, report


def tables(fm):
    orders = base_table(129, "Orders", 1873, [
        field(1, "OrderID", "Number", "Order number, from a serial", fm=fm,
              auto=auto_enter(fm, allow_editing=False, serial=("OnCreation", 1874, 1)),
              valid=validation(fm, when="Always", not_empty=True, unique=True, strict=True),
              store=storage(index="All")),
        field(2, "CustomerID", "Number", "Number of the customer in Customers", fm=fm,
              valid=validation(fm, not_empty=True), store=storage(index="All")),
        field(3, "OrderDate", "Date", fm=fm, auto=auto_enter(fm, value="CreationDate"),
              valid=validation(fm, strict_type="FourDigitYear"), store=storage(index="Minimal")),
        field(4, "OrderTime", "Time", fm=fm, auto=auto_enter(fm, value="CreationTime")),
        field(5, "CreatedStamp", "TimeStamp", fm=fm,
              auto=auto_enter(fm, allow_editing=False, value="CreationTimeStamp"),
              valid=validation(fm, strict_type="FourDigitYear")),
        field(6, "Status", "Text", fm=fm, auto=auto_enter(fm, constant="Open"),
              valid=validation(fm, value_list="Order Status", not_empty=True, strict=True,
                               message="Choose a status from the list."),
              store=storage(index="Minimal")),
        field(7, "CustomerName", "Text", "Copied from the customer when the number is entered", fm=fm,
              auto=auto_enter(fm, lookup=("Orders", "Orders_Customers", "Name", "Nothing", False))),
        field(8, "Notes", "Text", fm=fm, store=storage(auto_index=False)),
        calc_field(fm, 9, "Total", "Number", "Orders", "{F:Sum} ( {R:Orders_OrderLines::LineTotal} )"),
        calc_field(fm, 10, "TotalWithTax", "Number", "Orders",
                   "{C:ApplyTax} ( {r:Orders::Total} ; {R:Settings::gTaxRate} )"),
        calc_field(fm, 11, "Paid", "Number", "Orders", "{F:Sum} ( {R:Orders_Payments::Amount} )"),
        calc_field(fm, 12, "Balance", "Number", "Orders", "{r:Orders::TotalWithTax} - {r:Orders::Paid}",
                   comment="What the customer still owes"),
        field(13, "Attachment", "Binary", "Signed order form", fm=fm,
              store=storage(container=True, fm=fm,
                            remote=("Secure", "Database", '"Orders/" & {r:Orders::OrderID} & "/"', "Orders"))),
        summary_field(14, "sOrderCount", "Count", 1, "OrderID"),
        summary_field(15, "sRevenue", "Total", 10, "TotalWithTax", comment="Revenue including tax", restart=True),
        field(16, "gFilterStatus", "Text", "Status picked in the dashboard popover", fm=fm,
              store=storage(global_=True)),
        calc_field(fm, 17, "LineCount", "Number", "Orders", "{F:Count} ( {R:Orders_OrderLines::LineID} )"),
        calc_field(fm, 18, "LineParity", "Text", "Orders",
                   '{F:If} ( {C:IsEven} ( {r:Orders::LineCount} ) ; "Even" ; "Odd" )'),
        field(19, "Priority", "Number", "1 is the most urgent", fm=fm,
              auto=auto_enter(fm, calc=("{F:If} ( {r:Orders::Total} > 1000 ; 1 ; 3 )", "Orders"), overwrite=False),
              valid=validation(fm, range_=(1, 5), strict_type="Numeric")),
        field(20, "ModifiedBy", "Text", fm=fm,
              auto=auto_enter(fm, allow_editing=False, value="ModificationAccountName")),
        calc_field(fm, 21, "OrderLabel", "Text", "Orders", "{C:OrderLabel} ( {r:Orders::OrderID} )",
                   stored=True, index="Minimal"),
    ])
    lines = base_table(130, "OrderLines", 6120, [
        field(1, "LineID", "Number", fm=fm, auto=auto_enter(fm, allow_editing=False, serial=("OnCreation", 6121, 1)),
              valid=validation(fm, unique=True, not_empty=True, strict=True), store=storage(index="All")),
        field(2, "OrderID", "Number", fm=fm, store=storage(index="All")),
        field(3, "ProductID", "Number", "Number of the product in Products", fm=fm,
              valid=validation(fm, value_list="Products"), store=storage(index="All")),
        field(4, "Description", "Text", fm=fm,
              auto=auto_enter(fm, lookup=("OrderLines", "OrderLines_Products", "Description", "Nothing", False))),
        field(5, "Quantity", "Number", fm=fm, auto=auto_enter(fm, constant="1"),
              valid=validation(fm, strict_type="Numeric", range_=(1, 999), not_empty=True)),
        field(6, "UnitPrice", "Number", fm=fm,
              auto=auto_enter(fm, lookup=("OrderLines", "OrderLines_Products", "Price", "Nothing", True))),
        calc_field(fm, 7, "LineTotal", "Number", "OrderLines",
                   "{r:OrderLines::Quantity} * {r:OrderLines::UnitPrice}", stored=True, index="Minimal"),
        field(8, "SortOrder", "Number", fm=fm),
    ])
    payments = base_table(131, "Payments", 1502, [
        field(1, "PaymentID", "Number", fm=fm, auto=auto_enter(fm, allow_editing=False, serial=("OnCreation", 1503, 1)),
              valid=validation(fm, unique=True, not_empty=True, strict=True), store=storage(index="All")),
        field(2, "OrderID", "Number", fm=fm, store=storage(index="All")),
        field(3, "Amount", "Number", fm=fm, valid=validation(fm, not_empty=True, strict_type="Numeric")),
        field(4, "PaidOn", "Date", fm=fm, auto=auto_enter(fm, value="CreationDate")),
        field(5, "Method", "Text", fm=fm, valid=validation(fm, value_list="Payment Methods")),
        field(6, "Reference", "Text", fm=fm),
    ])
    settings = base_table(132, "Settings", 1, [
        field(1, "gCompanyName", "Text", fm=fm, store=storage(global_=True)),
        field(2, "gTaxRate", "Number", "Sales tax as a fraction, e.g. 0.2", fm=fm, store=storage(global_=True)),
        field(3, "gLogo", "Binary", fm=fm, store=storage(container=True, global_=True)),
        field(4, "gLastRun", "TimeStamp", "When the nightly totals last ran", fm=fm, store=storage(global_=True)),
    ], comment="One record of global settings")
    return N("BaseTableCatalog", [], [orders, lines, payments, settings])


def graph(fm):
    return N("RelationshipGraph", [], [
        N("TableList", [], [to_element(fm, n) for n in (
            "Orders", "Orders_OrderLines", "Orders_Payments", "Orders_Customers", "OrderLines",
            "OrderLines_Products", "Settings", "Orders_LargeLines")]),
        N("RelationshipList", [], [
            relationship(fm, 1, "Orders", "Orders_OrderLines", [("Equal", "OrderID", "OrderID")],
                         right_opts={"create": True, "delete": True,
                                     "sort": [("Orders_OrderLines", "SortOrder", "Ascending")]}),
            relationship(fm, 2, "Orders", "Orders_Payments", [("Equal", "OrderID", "OrderID")],
                         right_opts={"create": True}),
            relationship(fm, 3, "Orders_Customers", "Orders", [("Equal", "CustomerID", "CustomerID")]),
            relationship(fm, 4, "OrderLines", "OrderLines_Products", [("Equal", "ProductID", "ProductID")]),
            relationship(fm, 5, "Orders", "Settings", [("CartesianProduct", "OrderID", "gCompanyName")]),
            relationship(fm, 6, "Orders", "Orders_LargeLines", [("Equal", "OrderID", "OrderID"),
                                                                ("LessThanOrEqualTo", "Priority", "Quantity")]),
        ]),
    ])


def layouts(fm, sol):
    s = Steps(fm)
    w = LayoutWriter(fm)
    sc = fm.scripts
    cu = sol.file("Customers")

    # Dashboard ---------------------------------------------------------------
    w.key = 0
    dash = []
    t, _ = w.text((16, 20, 46, 600), "<<$$CompanyName>> \u2013 Workshop orders", size=20, face=256,
                  custom_style="Title Text")
    dash.append(t)
    logo, _ = w.graphic((12, 1120, 60, 1240), "workshop-logo.png")
    dash.append(logo)
    bar, _ = w.button_bar((70, 20, 100, 620), [
        ("Orders", s.perform_script("Go to Order List", sc["Go to Order List"])),
        ("Customers", s.perform_script("Go to Customers", sc["Go to Customers"])),
        ("Open orders", s.perform_script("Find Open Orders", sc["Find Open Orders"])),
    ])
    dash.append(bar)
    web, _ = w.web_viewer((120, 20, 420, 600), '"https://example.com/workshop/help?order=" & {R:Orders::OrderID}')
    dash.append(web)
    chart, _ = w.chart((120, 640, 420, 1240), '"Revenue by status"', "{R:Orders::sRevenue}", "{R:Orders::Status}")
    dash.append(chart)
    tip1, _ = w.text((450, 30, 470, 560), "Tip: pick a status in the filter to narrow the list.")
    tip2, _ = w.text((450, 30, 470, 560), "Tip: the chart follows the found set.")
    slide, _ = w.slide_control((440, 20, 480, 600), [[tip1], [tip2]], flag_set=2)
    dash.append(slide)
    pop_field, _ = w.field((520, 660, 545, 860), "Orders", "gFilterStatus", display_type=2, value_list="Order Status")
    pop_button, _ = w.button((555, 660, 580, 760), "Apply", s.perform_script("Find Open Orders", sc["Find Open Orders"]))
    popover, _ = w.popover_button((440, 640, 470, 760), "Filter", (500, 640, 600, 880), "Filter by status",
                                  [pop_field, pop_button])
    dash.append(popover)
    open_lines, _ = w.field((530, 40, 550, 300), "Orders", "OrderLabel")
    notes, _ = w.field((530, 40, 610, 580), "Orders", "Notes")
    tabs, _ = w.tab_control((500, 20, 620, 600), [("Open", [open_lines]), ("Notes", [notes])])
    dash.append(tabs)
    oval, _ = w.shape("Oval", (20, 1080, 50, 1110), ["border-top-width: 1pt", "background-color: rgba(0%,60%,20%,1)"])
    rrect, _ = w.shape("RRect", (640, 20, 700, 600), ["border-top-width: 2pt", "border-radius: 6pt"])
    dash += [oval, rrect]
    g_text, _ = w.text((650, 40, 670, 300), "Settings")
    g_rect, _ = w.shape("Rect", (645, 30, 675, 310), ["border-top-width: 1pt"])
    grp, _ = w.group_button((645, 30, 675, 310), [g_rect, g_text], s.goto_layout("Settings"))
    dash.append(grp)
    dashboard = layout(fm, 1, "Dashboard", "Orders", dash, width=1280, show_record_indicator=False,
                       layout_triggers=[("OnLayoutEnter", 1, "Refresh Dashboard", "")])

    # Order Detail ------------------------------------------------------------
    w.key = 0
    det = []
    t, _ = w.text((16, 20, 46, 400), "Order", size=20, face=256, custom_style="Title Text")
    det.append(t)
    det.append(w.labelled_field(60, 20, "Order", "Orders", "OrderID", flags=4 | 32))
    det.append(w.labelled_field(90, 20, "Date", "Orders", "OrderDate", display_type=6))
    det.append(w.labelled_field(120, 20, "Customer no.", "Orders", "CustomerID", keyboard=5))
    det.append(w.labelled_field(150, 20, "Customer", "Orders", "CustomerName"))
    det.append(w.labelled_field(180, 20, "Status", "Orders", "Status", display_type=2, value_list="Order Status"))
    det.append(w.labelled_field(210, 20, "Customer status", "Orders_Customers", "Status", display_type=1,
                                value_list="Customer Status", quick_find=0))
    det.append(w.labelled_field(60, 400, "Priority", "Orders", "Priority", display_type=4))
    line_fields = []
    for fname, left, width, kw in [
            ("ProductID", 24, 80, {"display_type": 1, "value_list": "Products"}),
            ("Description", 108, 220, {}),
            ("Quantity", 332, 60, {"post": triggers(fm, [("OnObjectModify", 1, "Line Quantity Modified", ""),
                                                        ("OnObjectExit", 3, "Recalculate Order", '"exit"')])}),
            ("UnitPrice", 396, 80, {}),
            ("LineTotal", 480, 90, {"flags": 4 | 16 | 32})]:
        obj_lines, _ = w.field((262, left, 282, left + width), "Orders_OrderLines", fname, **kw)
        line_fields.append(obj_lines)
    portal, _ = w.portal((260, 20, 420, 580), "Orders_OrderLines", 8, line_fields,
                         filter_template='{R:Orders_OrderLines::Quantity} > 0',
                         sort=[("Orders_OrderLines", "SortOrder", "Ascending")], flags=1 | 4 | 8 | 128)
    det.append(portal)
    det.append(w.labelled_field(430, 300, "Total", "Orders", "TotalWithTax", quick_find=0))
    balance = w.labelled_field(460, 300, "Balance", "Orders", "Balance", quick_find=0, object_flags=1,
                               post=conditional_formatting(fm, [
                                   (3, 6, None, "0", None, ["color: rgba(80%,0%,0%,1)"]),
                                   (1, 0, "{r:Orders::Balance} > {r:Orders::TotalWithTax} * 0.5", None, None,
                                    ["font-weight: bold"]),
                               ]))
    det.append(balance)
    notes_pre = (w.calc_block("ToolTip", '"Visible to staff only"')
                 + w.calc_block("HideCondition", '{F:Get} ( {F:AccountPrivilegeSetName} ) = "Auditor"'))
    notes, _ = w.field((500, 20, 580, 580), "Orders", "Notes", object_flags=4 | 0x4000, name="fldNotes",
                       placeholder='"Notes for the workshop"', local_css=["border-top-width: 1pt", "color: rgba(20%,20%,20%,1)"],
                       pre=notes_pre)
    det.append(notes)
    attach, _ = w.field((430, 20, 490, 200), "Orders", "Attachment", quick_find=0)
    det.append(attach)
    b_pay, _ = w.button((600, 20, 626, 160), "Add Payment", s.perform_script("Add Payment", sc["Add Payment"]),
                        custom_style="Accent Button")
    b_cust, _ = w.button((600, 170, 626, 330), "Customer",
                         s.perform_script("Open Customer Record", sc["Open Customer Record"]))
    b_list, _ = w.button((600, 340, 626, 480), "Back to list", s.goto_layout("Order List"))
    b_line, _ = w.button((600, 490, 626, 580), "Add line",
                         s.perform_script("Add Line", sc["Add Line"], param="{R:Orders::OrderID}"))
    det += [b_pay, b_cust, b_list, b_line]
    ln, _ = w.shape("Line", (250, 20, 250, 580), ["border-top-width: 1pt"])
    diag, _ = w.shape("Line", (640, 20, 700, 80), [])
    det += [ln, diag]
    detail = layout(fm, 3, "Order Detail", "Orders", det, width=640, menu_set=(2, "Orders Menus"),
                    layout_triggers=[("OnRecordLoad", 1, "Order Record Load", ""),
                                     ("OnRecordCommit", 1, "Recalculate Order", '"commit"')])

    # Order List ----------------------------------------------------------------
    w.key = 0
    lst = []
    h, _ = w.text((10, 20, 30, 300), "Orders", size=16, face=256, custom_style="Title Text")
    lst.append(h)
    for fname, left, width in [("OrderLabel", 20, 100), ("OrderDate", 130, 90), ("CustomerName", 230, 200),
                               ("Status", 440, 90), ("Balance", 540, 90)]:
        obj_lines, _ = w.field((40, left, 60, left + width), "Orders", fname)
        lst.append(obj_lines)
    order_list = layout(fm, 4, "Order List", "Orders", lst, width=640, show_record_indicator=False)

    # Revenue by Status ---------------------------------------------------------
    w.key = 0
    rev = []
    h, _ = w.text((10, 20, 30, 300), "Revenue by status", size=16, face=256)
    rev.append(h)
    for fname, left in [("Status", 20), ("sOrderCount", 200), ("sRevenue", 320)]:
        obj_lines, _ = w.field((40, left, 60, left + 110), "Orders", fname, quick_find=0)
        rev.append(obj_lines)
    when, _ = w.text((70, 20, 88, 400), "Printed <<Orders::OrderDate>>\rfor the workshop",
                     field_list=[("Orders", "OrderDate")], quick_find=False, object_flags=0x200)
    rev.append(when)
    revenue = layout(fm, 6, "Revenue by Status", "Orders", rev, width=640, include_in_menu=False)

    # Payment Dialog --------------------------------------------------------------
    w.key = 0
    pay = []
    pay.append(w.labelled_field(20, 20, "Amount", "Orders_Payments", "Amount", keyboard=6))
    pay.append(w.labelled_field(50, 20, "Method", "Orders_Payments", "Method", display_type=4,
                                value_list="Payment Methods"))
    pay.append(w.labelled_field(80, 20, "Paid on", "Orders_Payments", "PaidOn", display_type=6))
    pay.append(w.labelled_field(110, 20, "Reference", "Orders_Payments", "Reference", display_type=7))
    ok, _ = w.button((150, 200, 176, 300), "Done", s.perform_script("Close Payment Dialog", sc["Close Payment Dialog"]),
                     custom_style="Accent Button")
    pay.append(ok)
    payment = layout(fm, 7, "Payment Dialog", "Orders_Payments", pay, width=360, include_in_menu=False)

    # Order Lines -----------------------------------------------------------------
    w.key = 0
    ol = [w.labelled_field(20 + 30 * i, 20, label, "OrderLines", fname)
          for i, (label, fname) in enumerate([("Order", "OrderID"), ("Product", "ProductID"),
                                              ("Quantity", "Quantity"), ("Price", "UnitPrice")])]
    ol.append(w.labelled_field(140, 20, "In stock", "OrderLines_Products", "InStock", quick_find=0))
    order_lines = layout(fm, 8, "Order Lines", "OrderLines", ol, width=400, include_in_menu=False)

    # Settings ----------------------------------------------------------------------
    w.key = 0
    st = [w.labelled_field(20, 20, "Company", "Settings", "gCompanyName"),
          w.labelled_field(50, 20, "Tax rate", "Settings", "gTaxRate"),
          w.labelled_field(80, 20, "Last run", "Settings", "gLastRun")]
    logo_field, _ = w.field((110, 118, 170, 238), "Settings", "gLogo", quick_find=0)
    st.append(logo_field)
    settings = layout(fm, 9, "Settings", "Settings", st, width=400)

    return layout_catalog([
        dashboard,
        layout_group(2, "Orders", [detail, order_list, layout_group(5, "Reports", [revenue])]),
        payment, order_lines, settings,
    ])


def scripts(fm, sol):
    s = Steps(fm)
    sc = fm.scripts
    cu = sol.file("Customers")
    pr = sol.file("Products")
    return N("ScriptCatalog", [], [
        group(1, "Startup", [
            script(sc["Startup"], "Startup", [
                s.comment("Runs when the first window opens."),
                s.allow_abort(False),
                s.error_capture(True),
                s.set_var("$$CompanyName", "{R:Settings::gCompanyName}"),
                s.set_var("$$TaxRate", "{R:Settings::gTaxRate}"),
                s.install_menu_set(2, "Orders Menus"),
                s.perform_script("Go to Dashboard", sc["Go to Dashboard"]),
                s.comment("The welcome dialog is switched off."),
                s.dialog("Welcome", "Welcome to the workshop orders.", enable=False),
            ], include_in_menu=False),
            script(sc["Shutdown"], "Shutdown", [
                s.commit(),
                s.set_field("Settings", "gLastRun", "{F:Get} ( {F:CurrentTimestamp} )"),
            ], include_in_menu=False),
        ]),
        group(4, "Navigation", [
            script(sc["Go to Dashboard"], "Go to Dashboard", [
                s.goto_layout("Dashboard"),
                s.refresh(),
            ]),
            script(sc["Go to Order List"], "Go to Order List", [
                s.goto_layout("Order List"),
                s.show_all(),
                s.sort_records([("Orders", "OrderDate", "Descending"), ("Orders", "Status", "Custom")],
                               value_list="Order Status"),
            ]),
            script(sc["Go to Customers"], "Go to Customers", [
                s.perform_script("Go to Customer", cu.scripts["Go to Customer"], param="{R:Orders::CustomerID}",
                                 file_ref="Customers"),
            ]),
            separator(sc["-"]),
        ]),
        group(9, "Orders", [
            script(sc["New Order"], "New Order", [
                s.comment("Parameter: the customer number."),
                s.goto_layout("Order Detail"),
                s.new_record(),
                s.set_field("Orders", "CustomerID", "{F:Get} ( {F:ScriptParameter} )"),
                s.set_field("Orders", "Status", '"Open"'),
                s.commit(),
                s.set_var("$$CurrentOrderID", "{R:Orders::OrderID}"),
                s.perform_script("Add Line", sc["Add Line"], param="{R:Orders::OrderID}"),
            ]),
            script(sc["Add Line"], "Add Line", [
                s.set_var("$orderID", "{F:Get} ( {F:ScriptParameter} )"),
                s.goto_layout("Order Lines"),
                s.new_record(),
                s.set_field("OrderLines", "OrderID", "$orderID"),
                s.set_field_by_name('"OrderLines::Quantity"', "1"),
                s.commit(),
                s.goto_original_layout(),
                s.perform_script("Recalculate Order", sc["Recalculate Order"]),
            ]),
            script(sc["Recalculate Order"], "Recalculate Order", [
                s.commit(),
                s.refresh(),
                s.exit_script("{R:Orders::TotalWithTax}"),
            ]),
            script(sc["Find Open Orders"], "Find Open Orders", [
                s.error_capture(True),
                s.goto_layout("Order List"),
                s.perform_find(("Orders", [
                    ("Include", [("Orders", "Status", "Open")]),
                    ("Include", [("Orders", "Status", "On Hold"), ("Orders", "Priority", "1")]),
                    ("Exclude", [("Orders", "Balance", "0")]),
                ])),
                s.if_("{F:Get} ( {F:FoundCount} ) = 0"),
                s.dialog("Open orders", "There are no open orders."),
                s.halt(),
                s.end_if(),
                s.sort_records([("Orders", "Priority", "Ascending")]),
            ]),
            script(sc["Show Orders For Customer"], "Show Orders For Customer", [
                s.comment("Called from Customers with the customer number."),
                s.set_var("$customerID", "{F:Get} ( {F:ScriptParameter} )"),
                s.goto_layout("Order List"),
                s.enter_find(),
                s.set_field("Orders", "CustomerID", "$customerID"),
                s.perform_find(),
                s.if_("{F:Get} ( {F:FoundCount} ) = 0"),
                s.dialog("Orders", "This customer has no orders yet."),
                s.perform_script("New Order", sc["New Order"], param="$customerID"),
                s.end_if(),
            ]),
            script(sc["Open Customer Record"], "Open Customer Record", [
                s.goto_related_external("Orders_Customers", "Customer Detail", cu.layouts["Customer Detail"],
                                        "Customers"),
            ]),
            script(sc["Check Line Stock"], "Check Line Stock", [
                s.set_var("$i", "0"),
                s.loop(),
                s.set_var("$i", "$i + 1"),
                s.exit_loop_if("$i > {R:Orders::LineCount}"),
                s.perform_script("Check Stock", pr.scripts["Check Stock"],
                                 param="{F:GetNthRecord} ( {R:Orders_OrderLines::ProductID} ; $i )",
                                 file_ref="Products"),
                s.if_("{F:Get} ( {F:ScriptResult} ) < 1"),
                s.set_var("$$ShortProducts", '{F:List} ( $$ShortProducts ; {F:GetNthRecord} ( {R:Orders_OrderLines::ProductID} ; $i ) )'),
                s.end_if(),
                s.end_loop(),
            ]),
        ]),
        group(17, "Payments", [
            script(sc["Add Payment"], "Add Payment", [
                s.set_var("$$CurrentOrderID", "{R:Orders::OrderID}"),
                s.new_window_card('"Payment"', "Payment Dialog"),
                s.new_record(),
                s.set_field("Orders_Payments", "OrderID", "$$CurrentOrderID"),
            ]),
            script(sc["Close Payment Dialog"], "Close Payment Dialog", [
                s.commit(),
                s.close_window(),
                s.perform_script("Recalculate Order", sc["Recalculate Order"]),
            ]),
        ], collapsed=True),
        group(20, "Triggers", [
            script(sc["Order Record Load"], "Order Record Load", [
                s.set_var("$$CurrentOrderID", "{R:Orders::OrderID}"),
            ], include_in_menu=False),
            script(sc["Line Quantity Modified"], "Line Quantity Modified", [
                s.perform_script("Recalculate Order", sc["Recalculate Order"]),
            ], include_in_menu=False),
            script(sc["Refresh Dashboard"], "Refresh Dashboard", [
                s.goto_layout_by_name("{F:Get} ( {F:LayoutName} )"),
                s.refresh(),
                s.set_var("$$DashboardRefreshed", "{F:Get} ( {F:CurrentTimestamp} )"),
            ], include_in_menu=False),
        ], include_in_menu=False),
        group(24, "Server", [
            script(sc["Nightly Totals"], "Nightly Totals", [
                s.psos("Compute Totals On Server", sc["Compute Totals On Server"], '"nightly"'),
                s.set_var("$result", "{F:Get} ( {F:ScriptResult} )"),
            ]),
            script(sc["Compute Totals On Server"], "Compute Totals On Server", [
                s.error_capture(True),
                s.perform_find(("Orders", [("Include", [("Orders", "Status", "Open")])])),
                s.set_field("Settings", "gLastRun", "{F:Get} ( {F:CurrentTimestamp} )"),
                s.exit_script('{F:ExecuteSQL} ( "SELECT COUNT(*) FROM Orders WHERE Status = ?" ; "" ; "" ; "Open" )'),
            ], full_access=True),
        ]),
        script(sc["Archive Closed Orders"], "Archive Closed Orders", [
            s.comment("Not used any more."),
            s.perform_find(("Orders", [("Include", [("Orders", "Status", "Closed")])])),
            s.set_field("Orders", "Notes", '"Archived " & {F:Get} ( {F:CurrentDate} )', enable=False),
        ], include_in_menu=False),
    ])


def security(fm):
    sc = fm.scripts
    accounts = N("AccountCatalog", [], [
        account(1, "[Guest]", "[Read-Only Access]", active=False),
        account(2, "Admin", "[Full Access]"),
        account(3, "counter", "Sales Staff", description="Shared counter login"),
        account(4, "workshop", "Sales Staff", change=True),
        account(5, "auditor", "Auditor", active=False, managed="External", description="Yearly review"),
    ])
    sales = privilege_set(
        4, "Sales Staff", "Orders and payments, no design access",
        N("Records", [("value", "Custom")], [N("TableList", [], [
            table_rule(fm, "Orders", "True", ('{r:Orders::Status} \u2260 "Closed"', "Orders"), "True", "False",
                       field_access="Custom", fields=[("OrderID", "ViewOnly"), ("Notes", "Modifiable"),
                                                      ("Attachment", "NoAccess")]),
            table_rule(fm, "OrderLines", "True", "True", "True",
                       ("{R:Orders_OrderLines::Quantity} = 0", "Orders_OrderLines")),
            table_rule(fm, "Payments", "True", "False", "True", "False"),
            table_rule(fm, "Settings", "True", "False", "False", "False"),
        ])]),
        N("Layouts", [("value", "Custom"), ("allowCreation", "False")], [N("LayoutList", [], [
            N("Layout", [("id", fm.layouts[n]), ("name", n)], [N("LayoutAccess", [("value", la)]),
                                                                N("DataAccess", [("value", da)])])
            for n, la, da in [("Dashboard", "ViewOnly", "Modifiable"), ("Order Detail", "ViewOnly", "Modifiable"),
                              ("Order List", "ViewOnly", "ViewOnly"), ("Settings", "NoAccess", "NoAccess")]])]),
        N("ValueLists", [("value", "Custom"), ("allowCreation", "False")], [N("ValueListList", [], [
            N("ValueList", [("id", fm.value_lists[n]), ("name", n)], [N("Access", [("value", a)])])
            for n, a in [("Order Status", "ViewOnly"), ("Payment Methods", "Modifiable")]])]),
        N("Scripts", [("value", "Custom"), ("allowCreation", "False")], [N("ScriptList", [], [
            N("Script", [("id", sc[n]), ("name", n), ("runFullAccess", fa)], [N("Access", [("value", a)])])
            for n, a, fa in [("New Order", "Executable", "False"), ("Add Line", "Executable", "False"),
                             ("Add Payment", "Executable", "False"), ("Find Open Orders", "Executable", "False"),
                             ("Nightly Totals", "NoAccess", "False")]])]),
        menu="Editing", exporting=False, extra_attrs=[("passwordExpiry", "90"), ("passwordMinLength", "8")],
    )
    auditor = privilege_set(
        5, "Auditor", "Reads everything once a year",
        N("Records", [("value", "ViewOnly")]),
        N("Layouts", [("value", "ViewOnly"), ("allowCreation", "False")]),
        N("ValueLists", [("value", "ViewOnly"), ("allowCreation", "False")]),
        N("Scripts", [("value", "ExecutableOnly"), ("allowCreation", "False")]),
        menu="All", exporting=True,
    )
    privileges = N("PrivilegesCatalog", [], [*standard_privilege_sets(), sales, auditor])
    ext = extended_privileges({
        "fmwebdirect": [(1, "[Full Access]"), (4, "Sales Staff")],
        "fmapp": [(1, "[Full Access]"), (2, "[Data Entry Only]"), (4, "Sales Staff"), (5, "Auditor")],
        "fmreauthenticate10": [(1, "[Full Access]"), (2, "[Data Entry Only]"), (3, "[Read-Only Access]"),
                               (4, "Sales Staff"), (5, "Auditor")],
        "fmrest": [(1, "[Full Access]")],
        "fmurlscript": [(4, "Sales Staff")],
    })
    auth = auth_file_catalog(True,
                             [(1, "9/2/2025 10:13:05 AM", "Admin", "Customers"),
                              (3, "9/2/2025 10:20:41 AM", "Admin", "Products")],
                             [(2, "9/2/2025 10:12:44 AM", "Admin", "Customers"),
                              (4, "9/2/2025 10:21:10 AM", "Admin", "Products")])
    return [accounts, privileges, ext, auth]


def functions(fm):
    return N("CustomFunctionCatalog", [], [
        custom_function(fm, 1, "ApplyTax", "amount;rate", "{F:Round} ( amount * ( 1 + rate ) ; 2 )"),
        custom_function(fm, 2, "IsEven", "n",
                        "{F:If} ( n = 0 ; {F:True} ; {C:IsOdd} ( {F:Abs} ( n ) - 1 ) )"),
        custom_function(fm, 3, "IsOdd", "n",
                        "{F:If} ( n = 0 ; {F:False} ; {C:IsEven} ( {F:Abs} ( n ) - 1 ) )"),
        custom_function(fm, 4, "PadNumber", "number;width",
                        '{F:Right} ( {F:Substitute} ( 10 ^ width ; "1" ; "" ) & number ; width )'),
        custom_function(fm, 5, "OrderLabel", "orderID",
                        '"ORD-" & {C:PadNumber} ( orderID ; 6 )'),
        custom_function(fm, 6, "FormatMoney", "value",
                        '{F:Let} ( [ v = {F:Round} ( value ; 2 ) ; whole = {F:Int} ( {F:Abs} ( v ) ) ] ;\r'
                        '  {F:If} ( v < 0 ; "-" ; "" ) & whole & "." & {C:PadNumber} ( {F:Mod} ( {F:Abs} ( v ) * 100 ; 100 ) ; 2 )\r)'),
        custom_function(fm, 7, "EvalSetting", "expression",
                        "/* reads a setting by name */ {F:Evaluate} ( expression )", visible=False),
    ])


def menus(fm):
    s = Steps(fm)
    sc = fm.scripts

    def item(children, separator=False, submenu=False, override=True, platforms=None):
        attrs = [("isSeparatorItem", "True" if separator else "False"), ("isSubMenuItem", "True" if submenu else "False"),
                 ("overrideAction", "True" if override else "False"),
                 ("overrideShortcut", "True" if override else "False"),
                 ("overrideName", "True" if override else "False"), ("specifyScript", "True")]
        return N("MenuItem", attrs, children)

    def title(text):
        return N("Title", [], [N("Calculation", cdata=f'"{text}"'),
                               N("DisplayCalculation", [], [N("Chunk", [("type", "NoRef")], text=f'"{text}"')])])

    orders_menu = N("CustomMenu", [("id", 25), ("name", "Orders")], [
        N("Options", [("previewMode", "False"), ("findMode", "True"), ("browseMode", "True"), ("overrideName", "True"),
                      ("winPlatform", "True"), ("macPlatform", "True")]),
        title("Orders"),
        install_condition(fm),
        N("Comment", text="Replaces the Records menu"),
        N("MenuItemList", [], [
            item([N("Command", [("id", 0)]),
                  N("Name", [], [N("Calculation", cdata='"New Order"'),
                                 N("DisplayCalculation", [], [N("Chunk", [("type", "NoRef")], text='"New Order"')])]),
                  install_condition(fm, "{F:True}"),
                  N("Shortcut", [("key", 78), ("modifier", 17)]),
                  s.perform_script("New Order", sc["New Order"], param="$$CustomerID")]),
            item([install_condition(fm, "{F:True}")], separator=True, override=False),
            item([N("Command", [("id", 0)]),
                  N("Name", [], [N("Calculation", cdata='"Open Orders"'),
                                 N("DisplayCalculation", [], [N("Chunk", [("type", "NoRef")], text='"Open Orders"')])]),
                  install_condition(fm, '{F:Get} ( {F:AccountPrivilegeSetName} ) \u2260 "Auditor"'),
                  N("Shortcut", [("key", 79), ("modifier", 20)]),
                  s.perform_script("Find Open Orders", sc["Find Open Orders"])]),
            item([install_condition(fm, "{F:True}"), N("CustomMenu", [("id", 7), ("name", "[Go to Layout]")])],
                 submenu=True, override=False),
            item([N("Command", [("name", "Sort Records..."), ("id", 49240)]), install_condition(fm, "{F:True}")],
                 override=False),
        ]),
    ])
    reports_menu = N("CustomMenu", [("id", 26), ("name", "Reports")], [
        N("Options", [("previewMode", "True"), ("findMode", "False"), ("browseMode", "True"), ("overrideName", "True"),
                      ("winPlatform", "False"), ("macPlatform", "True")]),
        title("Reports"),
        install_condition(fm, '{F:Get} ( {F:AccountName} ) \u2260 "[Guest]"'),
        N("MenuItemList", [], [
            item([N("Command", [("id", 0)]),
                  N("Name", [], [N("Calculation", cdata='"Order List"'),
                                 N("DisplayCalculation", [], [N("Chunk", [("type", "NoRef")], text='"Order List"')])]),
                  install_condition(fm, "{F:True}"),
                  s.perform_script("Go to Order List", sc["Go to Order List"])]),
        ]),
    ])
    from common import standard_menus
    menu_sets = N("CustomMenuSetCatalog", [], [
        N("CustomMenuSet", [("id", 1), ("name", "[Standard FileMaker Menus]")], [N("CustomMenuList")]),
        N("CustomMenuSet", [("id", 2), ("name", "Orders Menus")], [
            N("CustomMenuList", [], [N("CustomMenu", [("id", i), ("name", n)]) for i, n in
                                     [(25, "Orders"), (26, "Reports"), (7, "[Go to Layout]"), (3, "[Window]")]]),
            N("Comment", text="Installed by the Startup script"),
        ]),
    ])
    return menu_sets, N("CustomMenuCatalog", [], [*standard_menus(fm), orders_menu, reports_menu])


def build(sol):
    fm = sol.file("Orders")
    value_lists = N("ValueListCatalog", [], [
        vl_custom(1, "Order Status", ["Open", "On Hold", "Invoiced", "Closed"]),
        vl_custom(2, "Payment Methods", ["Cash", "Card", "Bank transfer"]),
        vl_field(fm, 3, "Products", ("OrderLines_Products", "ProductID"), ("OrderLines_Products", "Description"),
                 show_primary=False),
        vl_external(fm, 4, "Customer Status", "Customers", 1, "Customer Status"),
        vl_custom(5, "Priorities", ["1", "2", "3", "4", "5"]),
    ])
    sources = N("ExternalDataSourcesCatalog", [], [
        file_reference(fm, "Customers", "file:Customers"),
        file_reference(fm, "Products", "file:Products\rfmnet:/*/Products"),
    ])
    menu_sets, menu_catalog = menus(fm)
    opts = options(fm, ("19.0", "1900"), "Admin", "Dashboard",
                   [("OnFirstWindowOpen", "Startup"), ("OnLastWindowClose", "Shutdown")],
                   (2, "Orders Menus"), "Workshop")
    return report(fm, [
        tables(fm),
        base_directory_catalog([(0, "Orders/")]),
        graph(fm), layouts(fm, sol), value_lists, scripts(fm, sol), *security(fm), functions(fm), sources,
        menu_sets, menu_catalog, opts, theme_catalog(),
    ])

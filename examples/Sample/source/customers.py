"""Customers.fmp12: customers and their addresses."""
from core import N
from catalogs import (auto_enter, validation, storage, field, calc_field, base_table, to_element,
                      relationship, vl_custom, vl_field, Steps, script, separator, group, account,
                      standard_privilege_sets, privilege_set, table_rule, extended_privileges,
                      auth_file_catalog, custom_function, file_reference, options, q)
from layouts import LayoutWriter, layout, layout_group, layout_catalog, triggers, styles
from common import base_directory_catalog, standard_menus, theme_catalog, report


def build(sol):
    fm = sol.file("Customers")
    od = sol.file("Orders")
    s = Steps(fm)

    customers = base_table(129, "Customers", 214, [
        field(1, "CustomerID", "Number", "Unique number of each customer", fm=fm,
              auto=auto_enter(fm, allow_editing=False, serial=("OnCreation", 1215, 1)),
              valid=validation(fm, when="Always", strict_type="Numeric", not_empty=True, unique=True, strict=True),
              store=storage(index="All")),
        field(2, "Name", "Text", "Company or person name", fm=fm,
              valid=validation(fm, not_empty=True), store=storage(index="Minimal")),
        field(3, "Email", "Text", fm=fm,
              valid=validation(fm, calc=('{F:PatternCount} ( {r:Customers::Email} ; "@" ) = 1', "Customers"),
                               max_length=120, message="Enter one e-mail address.")),
        field(4, "Phone", "Text", "Two numbers: main and mobile", fm=fm, store=storage(reps=2)),
        field(5, "Status", "Text", fm=fm, auto=auto_enter(fm, constant="Active"),
              valid=validation(fm, value_list="Customer Status", strict=True)),
        field(6, "CreatedOn", "Date", fm=fm, auto=auto_enter(fm, allow_editing=False, value="CreationDate"),
              valid=validation(fm, strict_type="FourDigitYear")),
        field(7, "ModifiedAt", "TimeStamp", fm=fm,
              auto=auto_enter(fm, allow_editing=False, value="ModificationTimeStamp"),
              valid=validation(fm, strict_type="FourDigitYear")),
        field(8, "Photo", "Binary", fm=fm, store=storage(container=True)),
        calc_field(fm, 9, "AddressCount", "Number", "Customers",
                   "{F:Count} ( {R:Customers_Addresses::AddressID} )"),
        calc_field(fm, 10, "PhoneDisplay", "Text", "Customers", "{C:FormatPhone} ( {r:Customers::Phone}[1] )",
                   stored=True, index="Minimal"),
        field(11, "gSearchName", "Text", "Typed name for the find script", fm=fm, store=storage(global_=True)),
        calc_field(fm, 12, "OpenOrderTotal", "Number", "Customers",
                   "{F:Sum} ( {R:Customers_Orders::Balance} )", comment="Balance still open in Orders"),
        field(13, "Notes", "Text", fm=fm),
    ])
    addresses = base_table(130, "Addresses", 287, [
        field(1, "AddressID", "Number", fm=fm, auto=auto_enter(fm, allow_editing=False, serial=("OnCreation", 288, 1)),
              valid=validation(fm, unique=True, not_empty=True, strict=True), store=storage(index="All")),
        field(2, "CustomerID", "Number", "Key of the customer", fm=fm, store=storage(index="All")),
        field(3, "Street", "Text", fm=fm),
        field(4, "City", "Text", fm=fm, store=storage(index="Minimal")),
        field(5, "PostalCode", "Text", fm=fm),
        field(6, "Country", "Text", fm=fm, valid=validation(fm, value_list="Countries")),
        calc_field(fm, 7, "Label", "Text", "Addresses",
                   '{r:Addresses::Street} & \u00b6 & {r:Addresses::PostalCode} & " " & {r:Addresses::City} & \u00b6 & {F:Upper} ( {r:Addresses::Country} )',
                   stored=True),
    ])

    graph = N("RelationshipGraph", [], [
        N("TableList", [], [to_element(fm, n) for n in ("Customers", "Customers_Addresses", "Addresses", "Customers_Orders")]),
        N("RelationshipList", [], [
            relationship(fm, 1, "Customers", "Customers_Addresses", [("Equal", "CustomerID", "CustomerID")],
                         right_opts={"create": True, "delete": True,
                                     "sort": [("Customers_Addresses", "City", "Ascending")]}),
            relationship(fm, 2, "Customers", "Customers_Orders", [("Equal", "CustomerID", "CustomerID")]),
        ]),
    ])

    # -- layouts -------------------------------------------------------------
    w = LayoutWriter(fm)
    w.key = 0
    title, _ = w.text((20, 20, 50, 420), "Customer", size=20, face=256, custom_style="Title Text")
    detail_objects = [title]
    detail_objects.append(w.labelled_field(70, 20, "Name", "Customers", "Name",
                                           post=triggers(fm, [("OnObjectModify", 1, "Customer Record Load", '"name"')])))
    detail_objects.append(w.labelled_field(100, 20, "E-mail", "Customers", "Email", keyboard=4))
    detail_objects.append(w.labelled_field(130, 20, "Phone", "Customers", "Phone", reps=2, keyboard=8))
    detail_objects.append(w.labelled_field(160, 20, "Status", "Customers", "Status", display_type=2,
                                           value_list="Customer Status"))
    photo, _ = w.field((70, 460, 190, 580), "Customers", "Photo", quick_find=0)
    detail_objects.append(photo)
    header, _ = w.text((210, 20, 228, 300), "Addresses", custom_style="Muted Label")
    detail_objects.append(header)
    street, _ = w.field((232, 24, 252, 260), "Customers_Addresses", "Street")
    city, _ = w.field((232, 264, 252, 420), "Customers_Addresses", "City")
    portal, _ = w.portal((230, 20, 330, 430), "Customers_Addresses", 4, [street, city],
                         sort=[("Customers_Addresses", "City", "Ascending")])
    detail_objects.append(portal)
    detail_objects.append(w.labelled_field(350, 20, "Open balance", "Customers_Orders", "Balance", quick_find=0))
    merge, _ = w.text((390, 20, 408, 420), "Orders of <<Customers::Name>>", field_list=[("Customers", "Name")],
                      quick_find=True)
    detail_objects.append(merge)
    b1, _ = w.button((430, 20, 456, 160), "New Customer",
                     s.perform_script("New Customer", fm.scripts["New Customer"]), custom_style="Accent Button")
    b2, _ = w.button((430, 170, 456, 330), "Show Orders",
                     s.perform_script("Show Customer Orders", fm.scripts["Show Customer Orders"]))
    detail_objects += [b1, b2]
    line, _ = w.shape("Line", (60, 20, 60, 580), ["border-top-width: 2pt", "border-top-style: solid"])
    rect, _ = w.shape("Rect", (64, 450, 196, 590), ["border-top-width: 1pt", "border-top-style: solid"])
    detail_objects += [line, rect]
    detail = layout(fm, 1, "Customer Detail", "Customers", detail_objects, width=620,
                    layout_triggers=[("OnRecordLoad", 1, "Customer Record Load", "")])

    w.key = 0
    list_objects = []
    h, _ = w.text((10, 20, 30, 200), "Customer List", size=16, face=256, custom_style="Title Text")
    list_objects.append(h)
    for i, (fname, left, width) in enumerate([("Name", 20, 220), ("PhoneDisplay", 250, 140), ("Status", 400, 100)]):
        obj_lines, _ = w.field((40, left, 60, left + width), "Customers", fname)
        list_objects.append(obj_lines)
    list_layout = layout(fm, 2, "Customer List", "Customers", list_objects, width=620, show_record_indicator=False)

    w.key = 0
    addr_objects = [w.labelled_field(20 + 30 * i, 20, label, "Addresses", fname)
                    for i, (label, fname) in enumerate([("Street", "Street"), ("City", "City"),
                                                        ("Postal code", "PostalCode"),
                                                        ("Country", "Country")])]
    country_label, _ = w.field((150, 20, 210, 320), "Addresses", "Label", quick_find=0)
    addr_objects.append(country_label)
    addr_layout = layout(fm, 3, "Addresses", "Addresses", addr_objects, width=400, include_in_menu=False)

    layout_lines = layout_catalog([
        layout_group(4, "Customers", [detail, list_layout]),
        layout_group(5, "Utility", [addr_layout], collapsed=True),
    ])

    # -- value lists ---------------------------------------------------------
    value_lists = N("ValueListCatalog", [], [
        vl_custom(1, "Customer Status", ["Active", "On Hold", "Closed"]),
        vl_field(fm, 2, "Countries", ("Addresses", "Country")),
    ])

    # -- scripts -------------------------------------------------------------
    sc = fm.scripts
    scripts = N("ScriptCatalog", [], [
        group(1, "Customers", [
            script(sc["New Customer"], "New Customer", [
                s.comment("Creates a customer and returns its number."),
                s.new_record(),
                s.set_field("Customers", "Status", '"Active"'),
                s.commit(),
                s.exit_script("{R:Customers::CustomerID}"),
            ]),
            script(sc["Find Customer By Name"], "Find Customer By Name", [
                s.error_capture(True),
                s.enter_find(),
                s.set_field("Customers", "Name", "{R:Customers::gSearchName}"),
                s.perform_find(),
                s.if_("{F:Get} ( {F:FoundCount} ) = 0"),
                s.perform_find(("Customers", [("Include", [("Customers", "Status", "Active")])])),
                s.end_if(),
            ]),
            script(sc["Show Customer Orders"], "Show Customer Orders", [
                s.set_var("$$CustomerID", "{R:Customers::CustomerID}"),
                s.perform_script("Show Orders For Customer", od.scripts["Show Orders For Customer"],
                                 param="{R:Customers::CustomerID}", file_ref="Orders"),
            ]),
            script(sc["Customer Record Load"], "Customer Record Load", [
                s.set_var("$addresses", "{R:Customers::AddressCount}"),
                s.refresh(),
            ], include_in_menu=False),
        ]),
        separator(sc["-"]),
        script(sc["Go to Customer"], "Go to Customer", [
            s.comment("Parameter: the customer number."),
            s.goto_layout("Customer Detail"),
            s.enter_find(),
            s.set_field("Customers", "CustomerID", "{F:Get} ( {F:ScriptParameter} )"),
            s.perform_find(),
            s.perform_script("Customer Record Load", sc["Customer Record Load"]),
        ]),
        script(sc["Open Customers"], "Open Customers", [
            s.set_var("$$OrdersPath", '"file:Orders"'),
            s.goto_layout("Customer List"),
            s.show_all(),
        ], include_in_menu=False),
    ])

    # -- security ------------------------------------------------------------
    accounts = N("AccountCatalog", [], [
        account(1, "[Guest]", "[Read-Only Access]", active=False),
        account(2, "Admin", "[Full Access]"),
        account(3, "frontdesk", "Front Desk", description="Counter staff"),
    ])
    front_desk = privilege_set(
        4, "Front Desk", "Counter staff: customers only",
        N("Records", [("value", "Custom")], [N("TableList", [], [
            table_rule(fm, "Customers", "True", ('{r:Customers::Status} \u2260 "Closed"', "Customers"), "True", "False",
                       field_access="Custom", fields=[("CustomerID", "ViewOnly"), ("Notes", "Modifiable")]),
            table_rule(fm, "Addresses", "True", "True", "True", "True"),
        ])]),
        N("Layouts", [("value", "ViewOnly"), ("allowCreation", "False")]),
        N("ValueLists", [("value", "ViewOnly"), ("allowCreation", "False")]),
        N("Scripts", [("value", "Custom"), ("allowCreation", "False")], [N("ScriptList", [], [
            N("Script", [("id", sc[n]), ("name", n), ("runFullAccess", "False")], [N("Access", [("value", "Executable")])])
            for n in ("New Customer", "Find Customer By Name", "Go to Customer")])]),
    )
    privileges = N("PrivilegesCatalog", [], [*standard_privilege_sets(), front_desk])
    ext = extended_privileges({
        "fmapp": [(1, "[Full Access]"), (2, "[Data Entry Only]"), (4, "Front Desk")],
        "fmreauthenticate10": [(1, "[Full Access]"), (2, "[Data Entry Only]"), (3, "[Read-Only Access]"), (4, "Front Desk")],
        "fmwebdirect": [(4, "Front Desk")],
    })
    auth = auth_file_catalog(True, [(1, "9/2/2025 10:12:44 AM", "Admin", "Orders")],
                             [(2, "9/2/2025 10:13:05 AM", "Admin", "Orders")])

    functions = N("CustomFunctionCatalog", [], [
        custom_function(fm, 1, "FormatPhone", "number",
                        '{F:Let} ( digits = {F:Filter} ( number ; "0123456789" ) ;\r'
                        '  {F:Left} ( digits ; 3 ) & " " & {F:Middle} ( digits ; 4 ; 3 ) & " " & {F:Right} ( digits ; {F:Length} ( digits ) - 6 )\r)'),
    ])
    sources = N("ExternalDataSourcesCatalog", [], [file_reference(fm, "Orders", "file:Orders\r$$OrdersPath")])
    menu_sets = N("CustomMenuSetCatalog", [], [
        N("CustomMenuSet", [("id", 1), ("name", "[Standard FileMaker Menus]")], [N("CustomMenuList")])])
    menus = N("CustomMenuCatalog", [], standard_menus(fm))
    opts = options(fm, ("19.0", "1900"), "Admin", "Customer List",
                   [("OnFirstWindowOpen", "Open Customers")], (1, "[Standard FileMaker Menus]"), "Workshop")

    return report(fm, [
        N("BaseTableCatalog", [], [customers, addresses]),
        base_directory_catalog(),
        graph, layout_lines, value_lists, scripts, accounts, privileges, ext, auth, functions, sources,
        menu_sets, menus, opts, theme_catalog(),
    ])

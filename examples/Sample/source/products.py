"""Products.fmp12: the price list and stock movements."""
from core import N
from catalogs import (auto_enter, validation, storage, field, calc_field, base_table, to_element,
                      relationship, vl_custom, vl_field, Steps, script, group, account,
                      standard_privilege_sets, privilege_set, table_rule, extended_privileges,
                      auth_file_catalog, custom_function, file_reference, options)
from layouts import LayoutWriter, layout, layout_group, layout_catalog, triggers
from common import base_directory_catalog, standard_menus, theme_catalog, report


def build(sol):
    fm = sol.file("Products")
    od = sol.file("Orders")
    s = Steps(fm)
    sc = fm.scripts

    products = base_table(129, "Products", 348, [
        field(1, "ProductID", "Number", fm=fm, auto=auto_enter(fm, allow_editing=False, serial=("OnCreation", 349, 1)),
              valid=validation(fm, when="Always", unique=True, not_empty=True, strict=True), store=storage(index="All")),
        field(2, "SKU", "Text", "Stock keeping unit printed on the shelf label", fm=fm,
              valid=validation(fm, unique=True, not_empty=True), store=storage(index="All", language="Unicode_Raw")),
        field(3, "Description", "Text", fm=fm, store=storage(index="Minimal")),
        field(4, "Price", "Number", "Price before tax", fm=fm,
              valid=validation(fm, strict_type="Numeric", not_empty=True)),
        field(5, "Category", "Text", fm=fm, valid=validation(fm, value_list="Categories")),
        calc_field(fm, 6, "InStock", "Number", "Products", "{F:Sum} ( {R:Products_StockMoves::Quantity} )"),
        field(7, "Discontinued", "Number", fm=fm, auto=auto_enter(fm, constant="0")),
        field(8, "Image", "Binary", fm=fm, store=storage(container=True)),
        field(9, "ReorderLevel", "Number", fm=fm),
        calc_field(fm, 10, "NeedsReorder", "Number", "Products",
                   "{r:Products::InStock} < {r:Products::ReorderLevel} {F:and} {F:not} {r:Products::Discontinued}"),
        calc_field(fm, 11, "PriceShown", "Number", "Products",
                   "{C:Clamp} ( {r:Products::Price} ; 0 ; 99999 )", stored=True),
    ])
    moves = base_table(130, "StockMoves", 2210, [
        field(1, "MoveID", "Number", fm=fm, auto=auto_enter(fm, allow_editing=False, serial=("OnCreation", 2211, 1)),
              valid=validation(fm, unique=True, not_empty=True, strict=True), store=storage(index="All")),
        field(2, "ProductID", "Number", fm=fm, store=storage(index="All")),
        field(3, "Quantity", "Number", "Positive for stock in, negative for stock out", fm=fm,
              valid=validation(fm, strict_type="Numeric", not_empty=True)),
        field(4, "MovedAt", "TimeStamp", fm=fm, auto=auto_enter(fm, allow_editing=False, value="CreationTimeStamp")),
        field(5, "Reason", "Text", fm=fm, valid=validation(fm, value_list="Move Reasons")),
    ])

    graph = N("RelationshipGraph", [], [
        N("TableList", [], [to_element(fm, n) for n in ("Products", "Products_StockMoves", "StockMoves",
                                                         "Products_OrderLines")]),
        N("RelationshipList", [], [
            relationship(fm, 1, "Products", "Products_StockMoves", [("Equal", "ProductID", "ProductID")],
                         right_opts={"create": True, "delete": True}),
            relationship(fm, 2, "Products", "Products_OrderLines", [("Equal", "ProductID", "ProductID")]),
        ]),
    ])

    w = LayoutWriter(fm)
    w.key = 0
    det = []
    t, _ = w.text((16, 20, 46, 400), "Product", size=20, face=256, custom_style="Title Text")
    det.append(t)
    det.append(w.labelled_field(60, 20, "SKU", "Products", "SKU"))
    det.append(w.labelled_field(90, 20, "Description", "Products", "Description"))
    det.append(w.labelled_field(120, 20, "Price", "Products", "Price", keyboard=7))
    det.append(w.labelled_field(150, 20, "Category", "Products", "Category", display_type=3, value_list="Categories"))
    det.append(w.labelled_field(180, 20, "Discontinued", "Products", "Discontinued", display_type=3,
                                post=triggers(fm, [("OnObjectModify", 1, "Flag Reorders", "")])))
    det.append(w.labelled_field(210, 20, "In stock", "Products", "InStock", quick_find=0))
    image, _ = w.field((60, 400, 180, 560), "Products", "Image", quick_find=0)
    det.append(image)
    qty, _ = w.field((252, 24, 272, 100), "Products_StockMoves", "Quantity")
    reason, _ = w.field((252, 104, 272, 300), "Products_StockMoves", "Reason")
    portal, _ = w.portal((250, 20, 370, 310), "Products_StockMoves", 6, [qty, reason],
                         sort=[("Products_StockMoves", "MovedAt", "Descending")])
    det.append(portal)
    ordered, _ = w.field((250, 330, 270, 450), "Products_OrderLines", "Quantity", quick_find=0)
    ordered_portal, _ = w.portal((248, 320, 370, 460), "Products_OrderLines", 6, [ordered])
    det.append(ordered_portal)
    b, _ = w.button((390, 20, 416, 160), "Restock", s.perform_script("Restock", sc["Restock"], param="10"),
                    custom_style="Accent Button")
    det.append(b)
    detail = layout(fm, 2, "Product Detail", "Products", det, width=600,
                    layout_triggers=[("OnLayoutEnter", 7, "Flag Reorders", '"enter"')])

    w.key = 0
    lst = []
    for fname, left, width in [("SKU", 20, 100), ("Description", 130, 240), ("PriceShown", 380, 90),
                               ("InStock", 480, 80)]:
        obj_lines, _ = w.field((20, left, 40, left + width), "Products", fname)
        lst.append(obj_lines)
    plist = layout(fm, 3, "Product List", "Products", lst, width=600, show_record_indicator=False)

    w.key = 0
    mv = [w.labelled_field(20 + 30 * i, 20, label, "StockMoves", fname)
          for i, (label, fname) in enumerate([("Product", "ProductID"), ("Quantity", "Quantity"),
                                              ("Moved at", "MovedAt"), ("Reason", "Reason")])]
    moves_layout = layout(fm, 4, "Stock Moves", "StockMoves", mv, width=400, include_in_menu=False)

    layout_lines = layout_catalog([layout_group(1, "Catalog", [detail, plist]), moves_layout])

    value_lists = N("ValueListCatalog", [], [
        vl_custom(1, "Categories", ["Parts", "Tools", "Consumables", "Service"]),
        vl_custom(2, "Move Reasons", ["Delivery", "Sale", "Count correction", "Return"]),
        vl_field(fm, 3, "Products by SKU", ("Products", "SKU"), ("Products", "Description")),
    ])

    scripts = N("ScriptCatalog", [], [
        script(sc["Check Stock"], "Check Stock", [
            s.comment("Parameter: the product number. Result: the quantity in stock."),
            s.set_var("$productID", "{F:Get} ( {F:ScriptParameter} )"),
            s.goto_layout("Product List"),
            s.enter_find(),
            s.set_field("Products", "ProductID", "$productID"),
            s.perform_find(),
            s.exit_script("{R:Products::InStock}"),
        ]),
        script(sc["Restock"], "Restock", [
            s.set_var("$quantity", "{F:Get} ( {F:ScriptParameter} )"),
            s.set_var("$productID", "{R:Products::ProductID}"),
            s.goto_layout("Stock Moves"),
            s.new_record(),
            s.set_field("StockMoves", "ProductID", "$productID"),
            s.set_field("StockMoves", "Quantity", "$quantity"),
            s.set_field("StockMoves", "Reason", '"Delivery"'),
            s.commit(),
            s.perform_script("Check Stock", sc["Check Stock"], param="$productID"),
        ]),
        script(sc["Open Orders Dashboard"], "Open Orders Dashboard", [
            s.perform_script("Go to Dashboard", od.scripts["Go to Dashboard"], file_ref="Orders"),
        ]),
        group(4, "Maintenance", [
            script(sc["Flag Reorders"], "Flag Reorders", [
                s.comment("Marks products that fall below their reorder level."),
                s.perform_find(("Products", [("Include", [("Products", "NeedsReorder", "1")]),
                                             ("Exclude", [("Products", "Discontinued", "1")])])),
                s.if_("{F:Get} ( {F:FoundCount} ) > 0"),
                s.set_var("$$ReorderCount", "{F:Get} ( {F:FoundCount} )"),
                s.else_(),
                s.set_var("$$ReorderCount", "0"),
                s.end_if(),
            ], full_access=True),
        ], collapsed=True),
    ])

    accounts = N("AccountCatalog", [], [
        account(1, "[Guest]", "[Read-Only Access]", active=False),
        account(2, "Admin", "[Full Access]"),
        account(3, "warehouse", "Stock Keeper"),
    ])
    keeper = privilege_set(
        4, "Stock Keeper", "Stock moves and prices",
        N("Records", [("value", "Custom")], [N("TableList", [], [
            table_rule(fm, "Products", "True", "True", "False", "False",
                       field_access="Custom", fields=[("Price", "ViewOnly")]),
            table_rule(fm, "StockMoves", "True", ('{F:Get} ( {F:CurrentDate} ) - {F:GetAsDate} ( {r:StockMoves::MovedAt} ) < 7',
                                                  "StockMoves"), "True", "False"),
        ])]),
        N("Layouts", [("value", "ViewOnly"), ("allowCreation", "False")]),
        N("ValueLists", [("value", "Modifiable"), ("allowCreation", "False")]),
        N("Scripts", [("value", "ExecutableOnly"), ("allowCreation", "False")]),
    )
    privileges = N("PrivilegesCatalog", [], [*standard_privilege_sets(), keeper])
    ext = extended_privileges({
        "fmapp": [(1, "[Full Access]"), (2, "[Data Entry Only]"), (4, "Stock Keeper")],
        "fmreauthenticate10": [(1, "[Full Access]"), (2, "[Data Entry Only]"), (3, "[Read-Only Access]"),
                               (4, "Stock Keeper")],
        "fmxdbc": [(1, "[Full Access]")],
    })
    auth = auth_file_catalog(False, [(1, "9/2/2025 10:21:10 AM", "Admin", "Orders")], [])
    functions = N("CustomFunctionCatalog", [], [
        custom_function(fm, 1, "Clamp", "value;low;high", "{F:Min} ( {F:Max} ( value ; low ) ; high )"),
    ])
    sources = N("ExternalDataSourcesCatalog", [], [file_reference(fm, "Orders", "file:Orders")])
    menu_sets = N("CustomMenuSetCatalog", [], [
        N("CustomMenuSet", [("id", 1), ("name", "[Standard FileMaker Menus]")], [N("CustomMenuList")])])
    menus = N("CustomMenuCatalog", [], standard_menus(fm))
    opts = options(fm, ("19.0", "1900"), None, "Product List", [], (1, "[Standard FileMaker Menus]"), "Workshop")

    return report(fm, [
        N("BaseTableCatalog", [], [products, moves]),
        base_directory_catalog(),
        graph, layout_lines, value_lists, scripts, accounts, privileges, ext, auth, functions, sources,
        menu_sets, menus, opts, theme_catalog(),
    ])

"""The ids and names of the three files, registered before any report is written
so that cross-file references can be resolved."""
from core import Solution, FileModel


def register():
    sol = Solution()
    cu = FileModel(sol, "Customers")
    od = FileModel(sol, "Orders")
    pr = FileModel(sol, "Products")

    # -- Customers -----------------------------------------------------------
    cu.table("Customers", 129, [
        (1, "CustomerID"), (2, "Name"), (3, "Email"), (4, "Phone"), (5, "Status"), (6, "CreatedOn"),
        (7, "ModifiedAt"), (8, "Photo"), (9, "AddressCount"), (10, "PhoneDisplay"), (11, "gSearchName"),
        (12, "OpenOrderTotal"), (13, "Notes")])
    cu.table("Addresses", 130, [
        (1, "AddressID"), (2, "CustomerID"), (3, "Street"), (4, "City"), (5, "PostalCode"), (6, "Country"),
        (7, "Label")])
    cu.file_refs = {"Orders": (1, "Orders")}
    cu.layouts = {"Customer Detail": 1, "Customer List": 2, "Addresses": 3}
    cu.layout_groups = {"Customers": 4, "Utility": 5}
    cu.layout_tables = {"Customer Detail": "Customers", "Customer List": "Customers", "Addresses": "Addresses"}
    cu.scripts = {"New Customer": 2, "Find Customer By Name": 3, "Show Customer Orders": 4,
                  "Customer Record Load": 5, "-": 6, "Go to Customer": 7, "Open Customers": 8}
    cu.value_lists = {"Customer Status": 1, "Countries": 2}
    cu.max_reps = {("Customers", "Phone"): 2}

    # -- Orders --------------------------------------------------------------
    od.table("Orders", 129, [
        (1, "OrderID"), (2, "CustomerID"), (3, "OrderDate"), (4, "OrderTime"), (5, "CreatedStamp"),
        (6, "Status"), (7, "CustomerName"), (8, "Notes"), (9, "Total"), (10, "TotalWithTax"), (11, "Paid"),
        (12, "Balance"), (13, "Attachment"), (14, "sOrderCount"), (15, "sRevenue"), (16, "gFilterStatus"),
        (17, "LineCount"), (18, "LineParity"), (19, "Priority"), (20, "ModifiedBy"), (21, "OrderLabel")])
    od.table("OrderLines", 130, [
        (1, "LineID"), (2, "OrderID"), (3, "ProductID"), (4, "Description"), (5, "Quantity"),
        (6, "UnitPrice"), (7, "LineTotal"), (8, "SortOrder")])
    od.table("Payments", 131, [
        (1, "PaymentID"), (2, "OrderID"), (3, "Amount"), (4, "PaidOn"), (5, "Method"), (6, "Reference")])
    od.table("Settings", 132, [
        (1, "gCompanyName"), (2, "gTaxRate"), (3, "gLogo"), (4, "gLastRun")])
    od.file_refs = {"Customers": (1, "Customers"), "Products": (2, "Products")}
    od.layouts = {"Dashboard": 1, "Order Detail": 3, "Order List": 4, "Revenue by Status": 6,
                  "Payment Dialog": 7, "Order Lines": 8, "Settings": 9}
    od.layout_groups = {"Orders": 2, "Reports": 5}
    od.layout_tables = {"Dashboard": "Orders", "Order Detail": "Orders", "Order List": "Orders",
                        "Revenue by Status": "Orders", "Payment Dialog": "Orders_Payments",
                        "Order Lines": "OrderLines", "Settings": "Settings"}
    od.scripts = {"Startup": 2, "Shutdown": 3, "Go to Dashboard": 5, "Go to Order List": 6,
                  "Go to Customers": 7, "-": 8, "New Order": 10, "Add Line": 11, "Recalculate Order": 12,
                  "Find Open Orders": 13, "Show Orders For Customer": 14, "Open Customer Record": 15,
                  "Check Line Stock": 16, "Add Payment": 18, "Close Payment Dialog": 19,
                  "Order Record Load": 21, "Line Quantity Modified": 22, "Refresh Dashboard": 23,
                  "Nightly Totals": 25, "Compute Totals On Server": 26, "Archive Closed Orders": 27}
    od.value_lists = {"Order Status": 1, "Payment Methods": 2, "Products": 3, "Customer Status": 4,
                      "Priorities": 5}
    od.max_reps = {}

    # -- Products ------------------------------------------------------------
    pr.table("Products", 129, [
        (1, "ProductID"), (2, "SKU"), (3, "Description"), (4, "Price"), (5, "Category"), (6, "InStock"),
        (7, "Discontinued"), (8, "Image"), (9, "ReorderLevel"), (10, "NeedsReorder"), (11, "PriceShown")])
    pr.table("StockMoves", 130, [
        (1, "MoveID"), (2, "ProductID"), (3, "Quantity"), (4, "MovedAt"), (5, "Reason")])
    pr.file_refs = {"Orders": (1, "Orders")}
    pr.layouts = {"Product Detail": 2, "Product List": 3, "Stock Moves": 4}
    pr.layout_groups = {"Catalog": 1}
    pr.layout_tables = {"Product Detail": "Products", "Product List": "Products", "Stock Moves": "StockMoves"}
    pr.scripts = {"Check Stock": 1, "Restock": 2, "Open Orders Dashboard": 3, "Flag Reorders": 5}
    pr.value_lists = {"Categories": 1, "Move Reasons": 2, "Products by SKU": 3}
    pr.max_reps = {}

    # Table occurrences (after the file references of every file are known).
    cu.to("Customers", 1065089, "Customers")
    cu.to("Customers_Addresses", 1065090, "Addresses")
    cu.to("Addresses", 1065091, "Addresses")
    cu.to("Customers_Orders", 1065092, "Orders", file_ref="Orders")

    od.to("Orders", 1065089, "Orders")
    od.to("Orders_OrderLines", 1065090, "OrderLines")
    od.to("Orders_Payments", 1065091, "Payments")
    od.to("Orders_Customers", 1065092, "Customers", file_ref="Customers")
    od.to("OrderLines", 1065093, "OrderLines")
    od.to("OrderLines_Products", 1065094, "Products", file_ref="Products")
    od.to("Settings", 1065095, "Settings")
    od.to("Orders_LargeLines", 1065096, "OrderLines")

    pr.to("Products", 1065089, "Products")
    pr.to("Products_StockMoves", 1065090, "StockMoves")
    pr.to("StockMoves", 1065091, "StockMoves")
    pr.to("Products_OrderLines", 1065092, "OrderLines", file_ref="Orders")
    return sol

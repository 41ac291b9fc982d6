"""Vocabularies for names that look like the ones developers give."""

FILE_STEMS = [
    "Interface", "Contacts", "Invoices", "Inventory", "Projects", "Staff",
    "Scheduling", "Documents", "Reports", "Sales Data", "Purchasing", "Assets",
    "Timesheets", "Shipping", "Support", "Marketing", "Payroll", "Vendors",
    "Quality", "Archive", "Utilities", "Logistics", "Training", "Events",
]

TABLE_NOUNS = [
    "Contacts", "Companies", "Addresses", "Phones", "Emails", "Invoices",
    "InvoiceLines", "Payments", "Products", "Categories", "Suppliers", "Orders",
    "OrderLines", "Quotes", "QuoteLines", "Projects", "Tasks", "TimeEntries",
    "Staff", "Departments", "Roles", "Users", "Notes", "Documents",
    "Attachments", "Events", "Bookings", "Rooms", "Assets", "Locations",
    "Shipments", "Carriers", "Warehouses", "StockMoves", "Batches", "Prices",
    "Discounts", "TaxRates", "Currencies", "Countries", "Regions", "Campaigns",
    "Leads", "Opportunities", "Tickets", "Comments", "Audit", "Settings",
    "Preferences", "Logs", "Errors", "Sessions", "Templates", "Letters",
    "Reports", "Charts", "Budgets", "Expenses", "Receipts", "Accounts",
    "Journals", "Ledger", "Periods", "Holidays", "Shifts", "Skills",
    "Certificates", "Courses", "Enrolments", "Vehicles", "Trips", "Fuel",
    "Inspections", "Defects", "Contracts", "Renewals", "Licences", "Devices",
    "Interface", "Globals", "Dashboard", "Import", "Export", "Queue",
]

FIELD_WORDS = [
    "Name", "Status", "Type", "Category", "Description", "Notes", "Amount",
    "Quantity", "Price", "Total", "Subtotal", "Discount", "Tax", "Date",
    "DueDate", "StartDate", "EndDate", "Email", "Phone", "Mobile", "Fax",
    "Address1", "Address2", "City", "State", "Postcode", "Country", "Code",
    "Reference", "Title", "Priority", "Owner", "Colour", "Size", "Weight",
    "Rate", "Hours", "Cost", "Margin", "Balance", "Currency", "Language",
    "Website", "Rating", "Score", "Source", "Stage", "Region", "Level",
    "Photo", "Signature", "Document", "Approved", "Archived", "Flag",
    "Sequence", "SortOrder", "Label", "Summary", "Comment", "Result",
]

FIELD_PREFIXES = [
    "", "Billing ", "Shipping ", "Alt ", "Prev ", "Next ", "Default ", "Home ",
    "Work ", "Original ", "Internal ", "External ", "Last ", "First ", "Target ",
]

SPECIAL_NAMES = [
    "Notes & Comments", "Price \"Net\"", "Size <cm>", "O'Brien Flag",
    "Ratio a/b", "Path\\Windows", "Status > Closed", "R&D Budget",
]

FOLDERS = [
    "Startup", "Navigation", "Utilities", "Developer", "Reports", "Import",
    "Export", "Printing", "Security", "Triggers", "Email", "Server", "Admin",
    "Dialogs", "Sync", "Deprecated", "Batch", "API", "Maintenance", "Search",
]

SCRIPT_VERBS = [
    "Open", "Close", "New", "Delete", "Duplicate", "Print", "Export", "Import",
    "Find", "Sort", "Refresh", "Validate", "Calculate", "Send", "Archive",
    "Restore", "Sync", "Load", "Save", "Show", "Hide", "Toggle", "Process",
    "Update", "Check", "Set", "Clear", "Build", "Post", "Approve", "Reject",
]

CF_NAMESPACES = [
    "text", "date", "list", "json", "math", "ui", "nav", "err", "dev", "log",
    "sec", "fmt", "val", "str", "arr", "time", "num", "env", "key", "sql",
]

CF_VERBS = [
    "Get", "Set", "Trim", "Pad", "Format", "Parse", "Join", "Split", "Sum",
    "Count", "Filter", "Map", "Reduce", "Sort", "Unique", "Encode", "Decode",
    "Clean", "Repeat", "Replace", "First", "Last", "Nth", "IsValid", "ToText",
    "FromText", "Merge", "Diff", "Round", "Clamp", "Wrap", "Escape", "Hash",
]

PEOPLE = [
    "Admin", "Alice Moreau", "Ben Okafor", "Chen Wei", "Dana Kowalski",
    "Erik Lund", "Fatima Zahra", "Giorgio Bassi", "Hana Sato", "Ivan Petrov",
    "Julia Santos", "Kofi Mensah", "Lena Novak", "Marco Ricci", "Nina Berg",
    "Omar Haddad", "Priya Nair", "Quentin Roy", "Rosa Jimenez", "Sam Taylor",
    "Tomas Horak", "Uma Patel", "Victor Hugo", "Wendy Clarke", "Yuki Tanaka",
]

PRIVILEGE_SETS = [
    "Sales Staff", "Managers", "Accounts Team", "Warehouse", "Read Only Reports",
    "Web Users", "Data Entry", "Support Desk", "Supervisors", "API Access",
    "Auditors", "Contractors",
]

THEME_NAMES = [
    ("Apex Blue", "com.filemaker.theme.apex_blue"),
    ("Luminous", "com.filemaker.theme.luminous"),
    ("Enlightened", "com.filemaker.theme.enlightened"),
    ("Cool Gray", "com.filemaker.theme.cool_gray"),
    ("Tranquil", "com.filemaker.theme.tranquil"),
    ("Vibrant", "com.filemaker.theme.vibrant"),
    ("Company Standard", "com.example.theme.company_standard"),
    ("Minimalist Dark", "com.example.theme.minimalist_dark"),
]

MENU_BASES = [
    ("FileMaker Pro", 1), ("File", 2), ("Edit", 3), ("View", 4), ("Insert", 5),
    ("Format", 6), ("Records", 7), ("Scripts", 8), ("Window", 9), ("Help", 10),
    ("Tools", 11), ("Requests", 12), ("Layouts", 13), ("Recent", 32),
    ("Go to Layout", 161), ("Manage", 157), ("Find/Replace", 158),
    ("Import Records", 155), ("Save/Send Records As", 168), ("Align Text", 22),
]

MENU_COMMANDS = [
    ("New Record", 57626), ("Delete Record...", 57628), ("Duplicate Record", 57627),
    ("Find", 57616), ("Show All Records", 57623), ("Sort Records...", 57624),
    ("Print...", 57607), ("Close Window", 57666), ("Undo", 57643), ("Cut", 57635),
    ("Copy", 57634), ("Paste", 57637), ("Select All", 57642), ("Preferences...", 57661),
    ("Open...", 57601), ("About FileMaker Pro...", 57664), ("Save a Copy As...", 57604),
]

STANDARD_FUNCTIONS = [
    "If", "Case", "Let", "Left", "Right", "Middle", "Length", "Position",
    "Substitute", "Upper", "Lower", "Proper", "Trim", "Round", "Int", "Abs",
    "Sum", "Count", "Max", "Min", "Average", "IsEmpty", "GetAsText",
    "GetAsNumber", "GetAsDate", "List", "ValueCount", "GetValue", "PatternCount",
    "Filter", "Date", "Year", "Month", "Day", "DayName", "Quote", "JSONGetElement",
    "JSONSetElement", "ExecuteSQL", "Evaluate", "GetField", "GetFieldName",
    "Char", "Code", "Exact", "LeftWords", "WordCount", "Hour", "Minute",
]

GET_PARAMETERS = [
    "AccountName", "CurrentDate", "CurrentTimestamp", "ScriptParameter",
    "ScriptResult", "LastError", "LayoutName", "FoundCount", "RecordID",
    "WindowName", "SystemPlatform", "ApplicationVersion", "UUID", "UserName",
    "ActivePortalRowNumber", "TriggerKeystroke", "ModifiedFields",
]

TRIGGER_EVENTS_LAYOUT = [
    "OnRecordLoad", "OnRecordCommit", "OnLayoutEnter", "OnLayoutExit",
    "OnModeEnter", "OnModeExit", "OnLayoutKeystroke", "OnViewChange",
    "OnLayoutSizeChange", "OnRecordRevert",
]

TRIGGER_EVENTS_OBJECT = [
    "OnObjectEnter", "OnObjectExit", "OnObjectModify", "OnObjectSave",
    "OnObjectValidate", "OnObjectKeystroke", "OnPanelSwitch",
]

TCS_OPERATIONS = [
    "Find", "Query", "Sort", "Open", "Close", "Commit Records", "Get Record",
    "Perform Script", "Download Thumbnails", "Lock Record", "Unlock Record",
    "Remote Call", "Get Field Definitions", "Insert from URL",
]

CSS_SELECTORS = [
    "edit_box", "button", "text", "portal", "tab_control", "tab_panel",
    "popover_button", "button_bar", "slide_control", "web_viewer", "chart",
    "rectangle", "rounded_rectangle", "oval", "line", "drop_down", "checkbox_set",
    "radio_button_set", "calendar", "layout_background", "body_part",
    "header_part", "footer_part", "title_header_part", "subsummary_part",
    "grand_summary", "container", "alternating_part", "popover",
]

CSS_STATES = ["normal", "hover", "pressed", "focus", "checked", "placeholder"]

CSS_PARTS = ["self", "inner_border", "text_control", "baseline", "icon", "tab_text"]

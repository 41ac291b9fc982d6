import sys, os
import xml.etree.ElementTree as ET
from model import register
from core import FM_VERSION, CREATION_DATE, CREATION_TIME, SOLUTION_PATH, to_utf16
import customers, orders, products, topcallstats

COUNT_KEYS = ["BaseTables", "Tables", "Relationships", "Accounts", "Privileges", "ExtendedPrivileges",
              "FileAccess", "Layouts", "Scripts", "ValueLists", "CustomFunctions", "FileReferences",
              "CustomMenuSets", "CustomMenus"]


def counts(text):
    f = ET.fromstring(text.encode("utf-8")).find("File")
    def n(p): return len(f.findall(p))
    def defs(cat, tag):
        out = []
        def walk(e):
            for c in e:
                if c.tag == tag: out.append(c)
                if c.tag == "Group": walk(c)
        if cat is not None: walk(cat)
        return out
    return {
        "BaseTables": n("BaseTableCatalog/BaseTable"), "Tables": n("RelationshipGraph/TableList/Table"),
        "Relationships": n("RelationshipGraph/RelationshipList/Relationship"), "Accounts": n("AccountCatalog/Account"),
        "Privileges": n("PrivilegesCatalog/PrivilegeSet"), "ExtendedPrivileges": n("ExtendedPrivilegeCatalog/ExtendedPrivilege"),
        "FileAccess": n("AuthFileCatalog/Inbound/InboundAuthorization") + n("AuthFileCatalog/Outbound/OutboundAuthorization"),
        "Layouts": len(defs(f.find("LayoutCatalog"), "Layout")), "Scripts": len(defs(f.find("ScriptCatalog"), "Script")),
        "ValueLists": n("ValueListCatalog/ValueList"), "CustomFunctions": n("CustomFunctionCatalog/CustomFunction"),
        "FileReferences": len(list(f.find("ExternalDataSourcesCatalog"))),
        "CustomMenuSets": n("CustomMenuSetCatalog/CustomMenuSet"), "CustomMenus": n("CustomMenuCatalog/CustomMenu"),
    }


def main(out):
    os.makedirs(out, exist_ok=True)
    sol = register()
    summary = ['<?xml version="1.0"?>',
               f'<FMPReport creationTime="{CREATION_TIME}" creationDate="{CREATION_DATE}" type="Summary" version="{FM_VERSION}">']
    for name, mod in [("Customers", customers), ("Orders", orders), ("Products", products)]:
        text = mod.build(sol)
        open(f"{out}/{name}_fmp12.xml", "wb").write(to_utf16(text))
        c = counts(text)
        summary.append(f'\t<File link=".//{name}_fmp12.xml" name="{name}.fmp12" path="{SOLUTION_PATH}">')
        summary += [f'\t\t<{k} count="{c[k]}"/>' for k in COUNT_KEYS]
        summary.append("\t</File>")
    summary.append("</FMPReport>")
    stext = "\n".join(summary) + "\n"
    open(f"{out}/Summary.xml", "wb").write(to_utf16(stext))
    open(f"{out}/TopCallStats.log", "w", encoding="utf-8", newline="").write(topcallstats.log())


# Writes the sample DDR into the given folder (default: the folder above this one).
main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

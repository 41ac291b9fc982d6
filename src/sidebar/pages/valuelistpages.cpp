/*
 * Renders the three value list pages, chosen by item code: custom values, field-based and remote.
 * The field-based page uses one table builder for both the primary and the secondary field, each
 * described by a FieldSide of XPaths. It adds the secondary field only when that side names a
 * table or a field.
 */
#include "sidebar/pages/pages.h"

#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"
#include "sidebar/pages/elementpagepieces.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

namespace {

// Holds the XPaths, relative to the ValueList node, for one side of a field-based list, plus the
// heading shown above its table. kPrimary and kSecondary differ only in the element they read
// from.
struct FieldSide {
    const char *heading;
    const char *table;
    const char *name;
    const char *sort;
    const char *language;
    const char *show;
};

constexpr FieldSide kPrimary { "Primary Field", "./PrimaryField/Field/@table", "./PrimaryField/Field/@name",
    "./PrimaryField/@sort", "./PrimaryField/@resortLanguage", "./PrimaryField/@show" };
constexpr FieldSide kSecondary { "Secondary Field", "./SecondaryField/Field/@table", "./SecondaryField/Field/@name",
    "./SecondaryField/@sort", "./SecondaryField/@resortLanguage", "./SecondaryField/@show" };

// "Table::Field", or just "::" when neither part is named.
QString sideField(const XmlNode &list, const FieldSide &side)
{
    return xpathFirstStringValue(list, side.table) + u"::"_s + xpathFirstStringValue(list, side.name);
}

QString fieldTable(const XmlNode &list, const FieldSide &side, const QString &field)
{
    return u"<table>"_s + headerRowH2(htmlSpanH2(QString::fromLatin1(side.heading))) + labelValueRow(u"Field:"_s, field)
        + xpathValueRow(list, side.sort, u"Sort by Field:"_s) + xpathValueRow(list, side.language, u"Sort Language:"_s)
        + xpathValueRow(list, side.show, u"Show Field:"_s) + u"</table>"_s;
}

void customValuesPage(const XmlNode &list, QString &page)
{
    page += headedTable(u"Value List (Custom): "_s + xpathFirstStringValue(list, "./@name"),
        labelValueRow(u"Values:"_s, xpathFirstStringValue(list, "./CustomValues/Text")));
}

void fieldBasedPage(const XmlNode &list, QString &page)
{
    page += sectionHeaderTableH1(u"Value List (Field-Based): "_s + xpathFirstStringValue(list, "./@name"));
    page += fieldTable(list, kPrimary, sideField(list, kPrimary));
    const QString secondary = sideField(list, kSecondary);
    // A result of "::" means neither a table nor a field was found for the secondary side, so its
    // table is skipped; "Contacts::Name" would be shown.
    if (secondary != u"::"_s)
        page += fieldTable(list, kSecondary, secondary);
    // Show Related appears only when its value is exactly "True", and it then shows the related
    // table's name as the relationship.
    if (xpathFirstStringValue(list, "./ShowRelated/@value") == u"True"_s) {
        page += u"<table>"_s + headerRowH2(htmlSpanH2(u"Show Related"_s))
            + xpathValueRow(list, "./ShowRelated/Table/@name", u"Relationship:"_s) + u"</table>"_s;
    }
}

void remotePage(const XmlNode &list, QString &page)
{
    const QString remote = xpathFirstStringValue(list, "./External/ValueList/@name");
    // An empty remote list name is replaced with a placeholder, so the row never appears blank.
    page += headedTable(u"Value List (Remote): "_s + xpathFirstStringValue(list, "./@name"),
        labelValueRow(u"From File:"_s, xpathFirstStringValue(list, "./External/FileReference/@name"))
            + labelValueRow(u"Value List:"_s, remote.isEmpty() ? u"<Value List Missing>"_s : remote));
}

} // namespace

void valueListPage(const SidebarGenerator &, const BrowserItem &item, QString &page)
{
    // The plain valueList code stands for the custom-values page, and any code not listed falls
    // back to the default page.
    switch (item.code) {
    case XMLQueryType::valueList:
        customValuesPage(item.xmlNode, page);
        break;
    case XMLQueryType::valueListField:
        fieldBasedPage(item.xmlNode, page);
        break;
    case XMLQueryType::valueListRemote:
        remotePage(item.xmlNode, page);
        break;
    default:
        appendDefaultPage(page, item);
        break;
    }
}

} // namespace vantrel::sidebar

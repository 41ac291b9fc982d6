/*
 * Checks the parts of the sidebar footer built by SidebarGenerator. Column descriptions, which are
 * maps with Identifier and Title, decide which entries of an item's detailData become metadata
 * rows and in what order. sidebarFooter joins the metadata, hierarchy and documentation sections
 * between spacers, and ancestorPathText builds the hierarchy from the file element down to the
 * node.
 */
#include "sidebartestsupport.h"

#include "model/querytypepresentation.h"

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::test;

namespace {

// Leaves a key out when its value is null (QString()), not merely empty, so that a column can lack
// an identifier or a title.
QVariantMap column(const QString &identifier, const QString &title)
{
    QVariantMap map;
    if (!identifier.isNull())
        map.insert(u"Identifier"_s, identifier);
    if (!title.isNull())
        map.insert(u"Title"_s, title);
    return map;
}

// Has no engine and six columns, among them one without an identifier, one without a title, one
// with markup in its title and one whose identifier no detail data uses.
SidebarGenerator generatorWithColumns()
{
    return SidebarGenerator(nullptr, {
        column(u"TABLE_Name"_s, u"Name"_s),
        column(u"SCRIPT_CompleteText"_s, u"Text"_s),
        column(QString(), u"No identifier"_s),
        column(u"TABLE_Records"_s, QString()),
        column(u"TABLE_Comment"_s, u"Comment <c>"_s),
        column(u"TABLE_Unused"_s, u"Unused"_s),
    });
}

// Spacers placed between footer sections.
const QString kWide = u"<span class=\"normal\"><br><br></span>"_s;
const QString kNarrow = u"<span class=\"normal\"><br></span>"_s;

} // namespace

TEST(SidebarFooter, MetadataFollowsTheColumnOrderAndSkipsHiddenKeys)
{
    const SidebarGenerator generator = generatorWithColumns();
    const BrowserItemPtr item = makeItem(u"T"_s, XMLQueryType::table);
    // The detailData entries are in a different order from the columns, and the table follows the
    // columns.
    item->detailData = { { u"TABLE_Comment"_s, u"a<b\rc"_s }, { u"TABLE_Name"_s, u"T"_s },
        { u"TABLE_Records"_s, QString() }, { u"SCRIPT_CompleteText"_s, u"secret"_s } };
    // Rows come out as follows. Name comes first. TABLE_Records has no title, so it gets the label
    // UNDEFINED with no colon and an empty value. The comment row has an escaped title and value,
    // and its carriage return becomes <br>. The column without an identifier, the unused column
    // and SCRIPT_CompleteText give no row.
    EXPECT_EQ(generator.metadataTable(*item),
        u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">Metadata</span></th></tr>"
        "<tr><td><span class=\"label\">Name</span>:</td><td><span class=\"content\">T</span></td></tr>"
        "<tr><td><span class=\"label\">UNDEFINED</span></td><td><span class=\"content\"></span></td></tr>"
        "<tr><td><span class=\"label\">Comment &lt;c&gt;</span>:</td><td><span "
        "class=\"content\">a&lt;b<br>c</span></td></tr></table>"_s);

    // Without a node: metadata and documentation only, each between spacers.
    EXPECT_EQ(generator.sidebarFooter(*item),
        kWide + generator.metadataTable(*item) + kNarrow + kWide
            + u"<table><tr><th class=\"h2\" colspan=\"99\"><span "
              "class=\"h2\">Documentation</span></th></tr></table><span "
              "class=\"normal\">"_s
            + queryTypeHelpText(XMLQueryType::table) + u"</span>"_s + kNarrow);

    // With no columns, no metadata table is built at all.
    SidebarGenerator bare;
    EXPECT_EQ(bare.metadataTable(*item), QString());
}

TEST(SidebarFooter, CustomMenusShowNoMetadata)
{
    const SidebarGenerator generator = generatorWithColumns();
    // Custom menu sets and custom menus drop the metadata section even when their detail data
    // matches a column, but keep the hierarchy and documentation sections.
    for (const XMLQueryType code : { XMLQueryType::customMenuSet, XMLQueryType::customMenu }) {
        const BrowserItemPtr item = makeItem(u"M"_s, code, fixtureNode("/FMPReport/File"));
        item->detailData = { { u"TABLE_Name"_s, u"M"_s } };
        const QString footer = generator.sidebarFooter(*item);
        EXPECT_FALSE(footer.contains(u"Metadata"_s));
        EXPECT_TRUE(footer.contains(u"Hierarchy"_s));
        EXPECT_TRUE(footer.contains(u"Documentation"_s));
    }
}

TEST(SidebarHierarchy, PathsFromTheFileDown)
{
    const SidebarGenerator generator;
    const BrowserItemPtr item = makeItem(u"x"_s, XMLQueryType::step);
    // Every hierarchy is one h1 Hierarchy table. The lambda checks that opening and strips it, so
    // the cases compare only the rows.
    const auto rows = [&](const char *xpath) -> QString {
        QString path = generator.ancestorPathText(fixtureNode(xpath), *item);
        const QString open
            = u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">Hierarchy</span></th></tr>"_s;
        EXPECT_TRUE(path.startsWith(open)) << xpath;
        return path.mid(open.size());
    };
    // Row with a label cell and a content cell.
    const auto lv = [](const QString &label, const QString &value) -> QString {
        return u"<tr><td><span class=\"label\">"_s + label + u"</span></td><td><span class=\"content\">"_s + value
            + u"</span></td></tr>"_s;
    };
    // Row for a catalog: a label spanning both columns, with no value.
    const auto catalog = [](const QString &label) -> QString {
        return u"<tr><td colspan=\"2\"><span class=\"label\">"_s + label + u"</span></td></tr>"_s;
    };
    const QString file = lv(u"File:"_s, u"Works &amp; Co.fmp12"_s);

    // A node inside a step ends the path at the step.
    EXPECT_EQ(rows("//Step[@id='140']/StepText"),
        file + catalog(u"Scripts:"_s) + lv(u"Group:"_s, u"Admin"_s) + lv(u"Group:"_s, QString())
            + lv(u"Script:"_s, u"Post &amp; Print"_s) + lv(u"Step:"_s, u"MBS [ \"Trace\" ]"_s) + u"</table>"_s);
    // A field's path names its base table under Field Definitions, with names escaped as in the
    // file row.
    EXPECT_EQ(rows("//BaseTable[@name='Invoices']/FieldCatalog/Field[@id='2']"),
        file + catalog(u"Field Definitions:"_s) + lv(u"BaseTable:"_s, u"Invoices"_s) + lv(u"Field:"_s, u"Total "_s)
            + u"</table>"_s);
    // A sort field inside a portal: the path passes through the layout groups, the layout and the
    // object, then a Sort Order catalog row.
    EXPECT_EQ(rows("//Sort[2]/PrimaryField/Field"),
        file + catalog(u"Layouts:"_s) + lv(u"Group:"_s, u"Sales"_s) + lv(u"Group:"_s, u"Detail"_s)
            + lv(u"Layout:"_s, u"Invoice Detail"_s) + lv(u"Layout Object:"_s, u"Portal (Current Found Set)"_s)
            + catalog(u"Sort Order:"_s) + lv(u"Field:"_s, u"Status "_s) + u"</table>"_s);
    EXPECT_EQ(rows("//Relationship"),
        file + catalog(u"Relationships:"_s) + lv(u"Relationship:"_s, u"Invoices \u2799 Contacts"_s) + u"</table>"_s);
    // A trigger sits under a ScriptTriggers row that has no value.
    EXPECT_EQ(rows("//Trigger"),
        file + catalog(u"Layouts:"_s) + lv(u"Group:"_s, u"Sales"_s) + lv(u"Group:"_s, u"Detail"_s)
            + lv(u"Layout:"_s, u"Invoice Detail"_s) + lv(u"ScriptTriggers:"_s, QString())
            + lv(u"Trigger:"_s, u"OnRecordLoad"_s) + u"</table>"_s);

    // The report root itself has no hierarchy and yields an empty string.
    EXPECT_EQ(generator.ancestorPathText(fixtureNode("/FMPReport"), *item), QString());
    // An element with no dedicated label still gets a row: a spaced form of its name, leading
    // space included, with its filenames attribute escaped.
    const XmlDocument odd = parseXml(u"<FMPReport><InboundAuthorization filenames=\"a&lt;b\"/></FMPReport>"_s);
    EXPECT_TRUE(generator.ancestorPathText(odd.rootElement().elementChildren().first(), *item)
                    .contains(lv(u" Inbound Authorization:"_s, u"a&lt;b"_s)));
}

// Lists over hostile reports made in the test: nesting as deep as a file
// likes must not exhaust the stack, and a huge name must not be copied into
// every item of a list.
#include "catalogfixture.h"

#include "query/pullchildren.h"

#include <gtest/gtest.h>

#include <QtCore/QSet>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// Nesting depth used by every hostile report in this file.
constexpr int kDepth = 60000;

// Builds open repeated kDepth times, then inner, then close repeated kDepth times; with a depth of
// 2, "<G>", "</G>" and "x" would give "<G><G>x</G></G>".
QByteArray nested(const QByteArray &open, const QByteArray &close, const QByteArray &inner)
{
    return open.repeated(kDepth) + inner + close.repeated(kDepth);
}

} // namespace

// The layout names one theme and holds sixty thousand group objects, each nested in the one
// before.
TEST(HostileLists, ThemeStylesOfObjectsNestedSixtyThousandDeep)
{
    const QByteArray report = "<FMPReport><File name=\"Deep.fmp12\"><LayoutCatalog><Layout id=\"1\" name=\"L\">"
                              "<Theme id=\"t\"/>"
        + nested("<Object type=\"Group\" key=\"1\">", "</Object>", {})
        + "</Layout></LayoutCatalog><ThemeCatalog><Theme id=\"t\" name=\"T\"/></ThemeCatalog></File></FMPReport>";
    const auto controller = controllerForReports({ { QStringLiteral("Deep.fmp12"), report } });
    // The index maps each theme key to the nodes that use it.
    const QMap<QString, XmlNodeList> index = controller->references().buildUniversalIndexForThemeStyles();
    // Only one theme is named in the report, so the map has one key.
    ASSERT_EQ(index.size(), 1);
    // One entry for every level of the nesting, so none was dropped while the walk went down.
    EXPECT_EQ(index.first().size(), kDepth);
}

TEST(HostileLists, FoldersNestedSixtyThousandDeepFlatten)
{
    // Script Bottom sits at the deepest group and Top sits directly in the catalog after all the
    // groups close.
    const QByteArray report = "<FMPReport><File name=\"Deep.fmp12\"><ScriptCatalog>"
        + nested("<Group name=\"G\">", "</Group>", "<Script id=\"1\" name=\"Bottom\"/>")
        + "<Script id=\"2\" name=\"Top\"/></ScriptCatalog></File></FMPReport>";
    const auto controller = controllerForReports({ { QStringLiteral("Deep.fmp12"), report } });
    const XmlNode catalog
        = xpathFirstNode(controller->xmlFileDataArray().first()->xmlDocument->node(), "/FMPReport/File/ScriptCatalog");
    // The query selects both scripts and groups, yet only the two scripts are expected back,
    // deepest first, so the groups are opened rather than listed.
    const XmlNodeList flat = controller->flattenedFolderNodes(catalog, QStringLiteral("./Script | ./Group"));
    ASSERT_EQ(flat.size(), 2);
    EXPECT_EQ(attributeValue(flat.at(0), "name"), QStringLiteral("Bottom"));
    EXPECT_EQ(attributeValue(flat.at(1), "name"), QStringLiteral("Top"));
}

TEST(HostileLists, FieldItemsShareAHugeTableNameInsteadOfCopyingIt)
{
    // A one-mebibyte table name; copying it into 500 items would need about half a gigabyte of
    // characters per copy scheme.
    const QByteArray tableName(1024 * 1024, 'T');
    QByteArray fields;
    for (int i = 1; i <= 500; ++i)
        fields += "<Field id=\"" + QByteArray::number(i) + "\" name=\"F" + QByteArray::number(i)
            + "\" dataType=\"Text\" fieldType=\"Normal\"/>";
    const QByteArray report = "<FMPReport><File name=\"Big.fmp12\"><BaseTableCatalog><BaseTable id=\"1\" name=\""
        + tableName + "\"><FieldCatalog>" + fields
        + "</FieldCatalog></BaseTable></BaseTableCatalog></File></FMPReport>";
    const auto controller = controllerForReports({ { QStringLiteral("Big.fmp12"), report } });

    const XmlNode root = controller->xmlFileDataArray().first()->xmlDocument->node();
    // A flat field list over the whole document, pulled through computePull in the same way the
    // browser pulls children.
    const auto list = BrowserItem::create(QStringLiteral("Fields (flat)"), XMLQueryType::fieldsFlat, root, controller);
    const PullResult pulled = computePull(*list, *controller);
    ASSERT_TRUE(pulled.children);
    ASSERT_EQ(pulled.children->size(), 500);

    // Each worker thread reads the name once; every item shares that text.
    QSet<const QChar *> buffers;
    for (const BrowserItemPtr &field : *pulled.children) {
        const QString name = field->detailData.value(QStringLiteral("TABLEFIELD_TableName"));
        ASSERT_EQ(name.size(), tableName.size());
        // Collects the address of each name's text; items that share one buffer add only one
        // entry.
        buffers.insert(name.constData());
        // The identifier stays far shorter than the name, so it does not embed the whole table
        // name.
        EXPECT_LT(field->identifier().size(), 1024);
    }
    // Fewer distinct buffers than items, in line with the existing comment's one read per worker
    // thread.
    EXPECT_LT(buffers.size(), 64);
    // Identifiers stay apart where the names differ only past what they carry.
    QByteArray twin = report;
    // The twin report differs from the first only in the last character of the huge table name.
    twin.replace(QByteArray("id=\"1\" name=\"" + tableName),
        QByteArray("id=\"1\" name=\"" + tableName.left(tableName.size() - 1) + 'U'));
    const auto other = controllerForReports({ { QStringLiteral("Big.fmp12"), twin } });
    const XmlNode otherField = xpathFirstNode(other->xmlFileDataArray().first()->xmlDocument->node(), "//Field[@id='1']");
    const XmlNode field = xpathFirstNode(root, "//Field[@id='1']");
    // Field 1 of each report must still get different identifiers, even though an identifier
    // carries far less than the whole name.
    EXPECT_NE(nodeIdentifier(field, XMLQueryType::tableField, QString()),
        nodeIdentifier(otherField, XMLQueryType::tableField, QString()));
}

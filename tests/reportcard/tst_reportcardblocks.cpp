// The report card of a small two-file solution with a distinctive figure in
// every row of the Tables, Fields, Layouts, Scripts, Custom Functions, Plugins
// and Global Variables blocks, against golden JSON read once by a person.
// On a mismatch the document written is left beside the build as *.actual.
#include "reportcard/reportcardfixture.h"

#include "common/testpaths.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

using namespace vantrel;
using namespace vantrel::test;
using namespace Qt::StringLiterals;
using K = XMLQueryType;

namespace {

class ReportCardBlocksTest : public ReportCardTest
{
protected:
    static QueryControllerPtr solution()
    {
        static const QueryControllerPtr controller = loadDDRIntoController(fixturePath(u"reportcard/Summary.xml"_s));
        return controller;
    }

    static XmlNode fileRoot(const QString &name)
    {
        const XMLFileDataPtr file = loadedFile(solution(), name);
        return file && file->xmlDocument ? file->xmlDocument->node() : XmlNode();
    }

    static void expectGolden(const QString &json, const QString &goldenName)
    {
        const QString actual = indentedJSON(QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap());
        QFile golden(fixturePath(u"reportcard/"_s + goldenName));
        // A missing golden reads as empty, so the first run writes the one to read.
        const QString expected = golden.open(QIODevice::ReadOnly) ? QString::fromUtf8(golden.readAll()) : QString();
        if (actual != expected) {
            QFile out(QDir::current().filePath(goldenName + u".actual"_s));
            if (out.open(QIODevice::WriteOnly))
                out.write(actual.toUtf8());
            FAIL() << "differs from " << goldenName.toStdString() << "; written to " << out.fileName().toStdString();
        }
    }
};

TEST_F(ReportCardBlocksTest, AllFilesCardMatchesItsGolden)
{
    const XmlNodeList nodes { fileRoot(u"Main.fmp12"_s), fileRoot(u"Data.fmp12"_s) };
    ASSERT_FALSE(nodes[0].isNull());
    ASSERT_FALSE(nodes[1].isNull());
    const auto [items, json] = solution()->reportCardForNodes(nodes);
    expectGolden(json, u"all-files.json"_s);
}

TEST_F(ReportCardBlocksTest, OneFileCardMatchesItsGolden)
{
    const auto [items, json] = solution()->reportCardForNodes({ fileRoot(u"Main.fmp12"_s) });
    expectGolden(json, u"main.json"_s);
}

// Every row's item lists what its figure counts, is pulled, and carries the
// row's id; with one file it carries the file's report.
TEST_F(ReportCardBlocksTest, RowItemsHoldWhatTheirFiguresCount)
{
    const XmlNode main = fileRoot(u"Main.fmp12"_s);
    const auto [items, json] = solution()->reportCardForNodes({ main });
    const QVariantMap document = QJsonDocument::fromJson(json.toUtf8()).object().toVariantMap();
    QHash<QString, BrowserItemPtr> byId;
    for (const BrowserItemPtr &item : items)
        byId.insert(item->idManual, item);
    QMap<QString, int> rowsByBlock;
    for (const QVariant &block : document.value(u"documentData"_s).toList()) {
        const QVariantMap map = block.toMap();
        if (map.value(u"kind"_s) != u"Standard"_s)
            continue;
        for (const QVariant &row : map.value(u"rows"_s).toList()) {
            const QString id = row.toMap().value(u"rowID"_s).toString();
            ASSERT_TRUE(byId.contains(id)) << id.toStdString();
            const BrowserItemPtr item = byId.value(id);
            EXPECT_TRUE(item->detailsPulled) << id.toStdString();
            EXPECT_EQ(item->xmlNode, main) << id.toStdString();
            ++rowsByBlock[map.value(u"blockTitle"_s).toString()];
        }
    }
    EXPECT_EQ(rowsByBlock.size(), 19);
    const QMap<QString, int> firstSeven { { u"Tables"_s, 4 }, { u"Fields"_s, 12 }, { u"Layouts"_s, 12 },
        { u"Scripts"_s, 11 }, { u"Custom Functions"_s, 3 }, { u"Plugins"_s, 4 }, { u"Global Variables"_s, 11 } };
    for (auto it = firstSeven.cbegin(); it != firstSeven.cend(); ++it)
        EXPECT_EQ(rowsByBlock.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(byId.value(u"TAB_tablesESS"_s)->children.size(), 1);
    EXPECT_EQ(byId.value(u"SCPT_groups"_s)->children.size(), 2);
    EXPECT_EQ(byId.value(u"SCPT_groups"_s)->code, K::scriptGroup);
    for (const BrowserItemPtr &step : byId.value(u"SCPT_stepsComment"_s)->children)
        EXPECT_EQ(step->detailData.value(u"AGGREGATE_FileName"_s), u"Main.fmp12"_s);
    for (const BrowserItemPtr &global : byId.value(u"GLOB_globalVariables"_s)->children)
        EXPECT_FALSE(global->detailData.contains(u"AGGREGATE_FileName"_s)) << "one file: not tagged";
}

} // namespace

#include "query/catalogfixture.h"
#include "query/referencesfixture.h"
#include "query/references/scriptdefinitionindex.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// The first node of the XPath the index stands for.
XmlNode definitionByXPath(const XmlNode &root, const QString &id, const QString &name)
{
    const QString p = QStringLiteral("[@id=") + xpathLiteral(id) + QStringLiteral(" and @name=") + xpathLiteral(name)
        + QLatin1Char(']');
    return xpathFirstNode(root,
        QStringLiteral("/FMPReport/File/ScriptCatalog/Script") + p
            + QStringLiteral(" | /FMPReport/File/ScriptCatalog//Group/Script") + p);
}

// Every (id, name) of every Script element the report holds, definition or
// call, plus each with the other half missing or changed. Returns the number
// of pairs compared.
int compareIndexWithXPath(const XmlDocument &document)
{
    const XmlNode root = document.node();
    const auto index = ScriptDefinitionIndex::build(document);
    QSet<std::pair<QString, QString>> pairs { { QString(), QString() } };
    for (const XmlNode &script : xpathNodes(root, "//Script")) {
        const QString id = attributeValue(script, "id");
        const QString name = attributeValue(script, "name");
        pairs.insert({ id, name });
        pairs.insert({ id, QString() });
        pairs.insert({ QString(), name });
        pairs.insert({ id, name.toUpper() });
    }
    for (const auto &[id, name] : std::as_const(pairs))
        EXPECT_EQ(index->find(id, name), definitionByXPath(root, id, name))
            << id.toStdString() << " " << name.toStdString();
    return int(pairs.size());
}

// The pairs compared beyond the one of empty texts that every report gets.
int compareEveryReport(const QueryControllerPtr &controller)
{
    int compared = 0;
    for (const XMLFileDataPtr &file : controller->filesLargestFirst()) {
        SCOPED_TRACE(file->fileName.toStdString());
        compared += compareIndexWithXPath(*file->xmlDocument) - 1;
    }
    return compared;
}

} // namespace

TEST(ScriptDefinitionIndex, GivesWhatTheXPathGivesOnTheFixtures)
{
    EXPECT_GT(compareEveryReport(referencesController()), 0);
    EXPECT_GT(compareEveryReport(shopController()), 0);
    EXPECT_GT(compareEveryReport(loadDDRIntoController(sampleSummaryPath())), 0);
    compareEveryReport(loadDDRIntoController(fixturePath(QStringLiteral("allfiles/Summary.xml"))));
    EXPECT_GT(compareEveryReport(loadDDRIntoController(fixturePath(QStringLiteral("callchain/Summary.xml")))), 0);
}

TEST(ScriptDefinitionIndex, OddPlacesAndRepeatedDefinitions)
{
    // Compact XML: a definition twice (the first wins), folders in folders, a
    // Group below a step, calls that are no definitions, an id that is
    // present but empty, a script without a name, a second File and a script
    // catalog that is not the file's.
    const auto parsed = XmlDocument::parse(
        "<FMPReport><File name=\"A.fmp12\"><ScriptCatalog>"
        "<Script id=\"1\" name=\"S\"><StepList><Step id=\"1\"><Script id=\"2\" name=\"T\"/></Step>"
        "<Step id=\"89\"><Group><Script id=\"9\" name=\"In a step\"/></Group></Step></StepList></Script>"
        "<Group name=\"F\"><Group name=\"G\"><Script id=\"2\" name=\"T\"/></Group><Script id=\"1\" name=\"S\"/></Group>"
        "<Script id=\"\" name=\"Empty id\"/><Script id=\"3\"/><Script name=\"No id\"/>"
        "</ScriptCatalog><Other><ScriptCatalog><Script id=\"4\" name=\"Elsewhere\"/></ScriptCatalog></Other></File>"
        "<File name=\"B.fmp12\"><ScriptCatalog><Script id=\"1\" name=\"S\"/><Script id=\"5\" name=\"U\"/>"
        "</ScriptCatalog></File><ScriptCatalog><Script id=\"6\" name=\"Outside\"/></ScriptCatalog></FMPReport>");
    ASSERT_TRUE(parsed.ok());
    EXPECT_GT(compareIndexWithXPath(*parsed.document), 1);
    const auto index = ScriptDefinitionIndex::build(*parsed.document);
    EXPECT_EQ(
        attributeValue(index->find(QStringLiteral("9"), QStringLiteral("In a step")).parent(), "name"), QString());
    EXPECT_TRUE(index->find(QStringLiteral("4"), QStringLiteral("Elsewhere")).isNull());
    EXPECT_TRUE(index->find(QStringLiteral("6"), QStringLiteral("Outside")).isNull());
    EXPECT_FALSE(index->find(QStringLiteral("5"), QStringLiteral("U")).isNull());
}

TEST(ScriptDefinitionIndex, GivesWhatTheXPathGivesOnRealExports)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    int compared = 0;
    for (const QString &summary : realSampleSummaries()) {
        SCOPED_TRACE(summary.toStdString());
        compared += compareEveryReport(loadDDRIntoController(summary));
    }
    EXPECT_GT(compared, 100); // chiv-lib alone defines 61 scripts
}

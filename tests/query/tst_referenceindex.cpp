/*
 * Checks that ReferenceIndex returns the same nodes, in the same order, as the XPath queries it
 * answers. compareIndexWithXPath builds the index for one document and gathers every name pair or
 * name it can look up. It runs each lookup beside its XPath and returns how many it compared.
 * compareEveryReport applies that to each report a controller holds. The tests feed it the fixture
 * controllers, real samples, a compact handmade report, and a generated report whose catalogs are
 * longer than one run.
 */
#include "query/catalogfixture.h"
#include "query/references/referenceindex.h"
#include "query/referencesfixture.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using Q = XMLQueryType;

// Lists all eight field reference kinds; each collected pair is looked up under every one of them.
const XMLQueryType kFieldReferenceKinds[] = { Q::tableFields_OnLayouts, Q::tableFields_LayoutReferences,
    Q::tableFields_ScriptReferences, Q::tableFields_FieldReferences, Q::tableFields_ValueListReferences,
    Q::tableFields_RelationshipGraphReferences, Q::tableFields_OtherReferences, Q::tableFields_AllReferences };

// Builds an XPath predicate requiring both id and name. Both values pass through xpathLiteral, so
// they enter the expression as string literals.
QString idName(const QString &id, const QString &name)
{
    return QStringLiteral("[@id=") + xpathLiteral(id) + QStringLiteral(" and @name=") + xpathLiteral(name)
        + QLatin1Char(']');
}

// Compares every index lookup with the XPath it stands for, over every name
// pair the report uses or defines. Returns the number of lookups compared.
int compareIndexWithXPath(const XmlDocument &document)
{
    const XmlNode root = document.node();
    const auto index = ReferenceIndex::build(document);
    int compared = 0;

    // Field references: every (table occurrence, field) a reference names,
    // and every occurrence with every field of its base table.
    QSet<std::pair<QString, QString>> pairs;
    // pairs is a set, so a pair named by many references is compared only once.
    for (const XmlNode &field : xpathNodes(root, "//Field[@name and @table]"))
        pairs.insert({ attributeValue(field, "table"), attributeValue(field, "name") });
    // Each Table child of a step with id 35 is paired with each Field name in that step. For
    // example, a step with tables A and B and field F gives (A, F) and (B, F).
    for (const XmlNode &step : xpathNodes(root, "//Step[@id='35']/Table/.."))
        for (const XmlNode &table : xpathNodes(step, "./Table"))
            for (const XmlNode &field : xpathNodes(step, ".//Field[@name]"))
                pairs.insert({ attributeValue(table, "name"), attributeValue(field, "name") });
    // Every graph occurrence is paired with every field of the base table named by its baseTable
    // attribute, including fields that no reference names.
    for (const XmlNode &occurrence : xpathNodes(root, "/FMPReport/File/RelationshipGraph/TableList/Table"))
        for (const XmlNode &field : xpathNodes(root,
                 QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable[@name=")
                     + xpathLiteral(attributeValue(occurrence, "baseTable")) + QStringLiteral("]/FieldCatalog/Field")))
            pairs.insert({ attributeValue(occurrence, "name"), attributeValue(field, "name") });
    // A pair that nothing names checks that both sides give an empty list.
    pairs.insert({ QStringLiteral("No Such Occurrence"), QStringLiteral("No Such Field") });
    for (const auto &[table, field] : std::as_const(pairs)) {
        for (XMLQueryType kind : kFieldReferenceKinds) {
            const XmlNodeList expected
                = xpathNodes(root, References::fieldReferenceXPath(kind, field, xpathLiteral(table)));
            // The comparison is list equality, so the index must match the XPath in order and in
            // repeats, not only as a set.
            EXPECT_EQ(index->fieldReferences(kind, field, table), expected)
                << queryTypeName(kind).toStdString() << " " << table.toStdString() << "::" << field.toStdString();
            ++compared;
        }
    }

    for (const XmlNode &script : xpathNodes(root, "//Script[@id and @name]")) {
        const QString id = attributeValue(script, "id");
        const QString name = attributeValue(script, "name");
        const QString p = idName(id, name);
        // The XPath union returns document order, so the index must give its matches from the four
        // sections in that same order.
        EXPECT_EQ(index->scriptReferences(id, name),
            xpathNodes(root,
                QStringLiteral("/FMPReport/File/LayoutCatalog//Script") + p
                    + QStringLiteral(" | /FMPReport/File/ScriptCatalog//Script") + p
                    + QStringLiteral(" | /FMPReport/File/Options//Script") + p
                    + QStringLiteral(" | /FMPReport/File/CustomMenuCatalog//Script") + p))
            << name.toStdString();
        // Only Script elements inside steps with these ids count, and the ids are compared exactly
        // as written.
        EXPECT_EQ(index->scriptsInCallingSteps(id, name),
            xpathNodes(root,
                QStringLiteral("/FMPReport/File/ScriptCatalog//Step[@id='1' or @id='148' or @id='164' or @id='185' "
                               "or @id='187']//Script")
                    + p))
            << name.toStdString();
        compared += 2;
    }
    for (const XmlNode &layout : xpathNodes(root, "//Layout[@id and @name]")) {
        const QString id = attributeValue(layout, "id");
        const QString name = attributeValue(layout, "name");
        const QString p = idName(id, name);
        EXPECT_EQ(index->layoutElements(id, name), xpathNodes(root, QStringLiteral("//Layout") + p))
            << name.toStdString();
        // Only Layout children of steps with id 74 whose Option has state True count.
        EXPECT_EQ(index->relatedRecordLayouts(id, name),
            xpathNodes(root, QStringLiteral("//Step[@id='74']/Option[@state='True']/../Layout") + p))
            << name.toStdString();
        compared += 2;
    }
    QStringList names;
    for (const XmlNode &table : xpathNodes(root,
             "//Table | /FMPReport/File/RelationshipGraph/RelationshipList/Relationship/LeftTable | "
             "/FMPReport/File/RelationshipGraph/RelationshipList/Relationship/RightTable")) {
        // Table elements whose nearest ancestor is a TableList are left out. Every other Table,
        // LeftTable and RightTable, and every table attribute, adds its name.
        if (!nearestAncestor(table).hasName("TableList"))
            names.append(attributeValue(table, "name"));
    }
    for (const XmlNode &element : xpathNodes(root, "//@table/.."))
        names.append(attributeValue(element, "table"));
    // Both lists are sorted before comparing, so order does not matter here, but each name must
    // appear the same number of times on both sides.
    QStringList indexed = index->tableOccurrenceReferences();
    names.sort();
    indexed.sort();
    EXPECT_EQ(indexed, names);
    // The extra one counts the table occurrence comparison.
    return compared + 1;
}

void compareEveryReport(const QueryControllerPtr &controller)
{
    // Each report is compared on its own, with its file name added to any failure message.
    // xmlDocument is dereferenced, so every file must have been parsed.
    for (const XMLFileDataPtr &file : controller->filesLargestFirst()) {
        SCOPED_TRACE(file->fileName.toStdString());
        EXPECT_GT(compareIndexWithXPath(*file->xmlDocument), 0);
    }
}

} // namespace

TEST(ReferenceIndex, GivesWhatTheXPathGivesOnTheFixtures)
{
    compareEveryReport(referencesController());
    compareEveryReport(shopController());
    compareEveryReport(loadDDRIntoController(sampleSummaryPath()));
    compareEveryReport(loadDDRIntoController(fixturePath(QStringLiteral("allfiles/Summary.xml"))));
}

TEST(ReferenceIndex, ImportTargetsAndSectionsOfACompactReport)
{
    // Compact XML (no white space between elements), an import step with two
    // Table children, fields outside /FMPReport/File, a field without map.
    const auto parsed = XmlDocument::parse(
        "<FMPReport><File name=\"C.fmp12\"><ScriptCatalog><Script id=\"1\" name=\"S\"><StepList>"
        "<Step id=\"35\" enable=\"True\"><Table name=\"A\"/><Table name=\"B\"/><TargetFields>"
        "<Field map=\"Import\" name=\"F\"/><Field name=\"F\"/><Field map=\"DoNotImport\" name=\"G\"/>"
        "<Field map=\"Match\" name=\"G\" table=\"A\"/></TargetFields></Step>"
        "<Step id=\"1\"><Script id=\"1\" name=\"S\"/></Step></StepList></Script></ScriptCatalog>"
        "<LayoutCatalog><Layout id=\"2\" name=\"L\"><Step id=\"74\"><Option state=\"True\"/>"
        "<Layout id=\"2\" name=\"L\"/></Step></Layout></LayoutCatalog></File>"
        "<Field name=\"F\" table=\"A\"/></FMPReport>");
    ASSERT_TRUE(parsed.ok());
    // Pairs traced: the step's tables A and B with its fields F and G give (A, F), (A, G), (B, F)
    // and (B, G). The Match field and the Field outside File add (A, G) and (A, F) again, which
    // the set drops.
    EXPECT_GT(compareIndexWithXPath(*parsed.document), 0);
}

TEST(ReferenceIndex, GivesWhatTheXPathGivesOnRealExports)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    for (const QString &summary : realSampleSummaries()) {
        SCOPED_TRACE(summary.toStdString());
        compareEveryReport(loadDDRIntoController(summary));
    }
}

TEST(ReferenceIndex, CatalogsLongerThanOneRunGiveWhatTheXPathGives)
{
    // Catalogs are read in runs of a few hundred children on several cores:
    // references on both sides of the run boundaries, in folders, and a
    // field named in a layout and in a later import step must still come in
    // document order. Most children are bare, to keep the XPath side short.
    const auto full = [](int i) { return i % 97 == 0 || (i >= 505 && i <= 520) || (i >= 1018 && i <= 1030); };
    QByteArray xml = "<FMPReport><File name=\"Long.fmp12\"><LayoutCatalog>";
    // Layouts run from 1 to 1100. Those with content at even positions sit in a Group. Each has
    // one reference to field F(i % 3) of T and one to script S(i % 5).
    for (int i = 1; i <= 1100; ++i) {
        if (!full(i)) {
            xml += "<Layout/>";
            continue;
        }
        const QByteArray n = QByteArray::number(i);
        const bool folder = i % 2 == 0;
        if (folder)
            xml += "<Group id=\"" + n + "\" name=\"Folder " + n + "\">";
        xml += "<Layout id=\"" + n + "\" name=\"L" + n + "\"><Object type=\"Field\" key=\"1\"><FieldObj>"
            "<DDRInfo><Field table=\"T\" id=\"1\" name=\"F" + QByteArray::number(i % 3) + "\"/></DDRInfo></FieldObj>"
            "</Object><Object type=\"Button\" key=\"2\"><Script id=\"" + QByteArray::number(i % 5) + "\" name=\"S"
            + QByteArray::number(i % 5) + "\"/></Object></Layout>";
        if (folder)
            xml += "</Group>";
    }
    xml += "</LayoutCatalog><ScriptCatalog>";
    // Scripts run from 0 to 1099, and script 0 has content because 0 % 97 is 0. Each script with
    // content calls S((i + 1) % 5) and names field F(i % 3) of T in a step with id 35. In a step
    // with id 74 it names one of layouts L510 to L514, which all lie in the content range 505 to
    // 520.
    for (int i = 0; i < 1100; ++i) {
        if (!full(i)) {
            xml += "<Script/>";
            continue;
        }
        const QByteArray n = QByteArray::number(i);
        xml += "<Script id=\"" + n + "\" name=\"S" + n + "\"><StepList><Step id=\"1\" enable=\"True\"><Script id=\""
            + QByteArray::number((i + 1) % 5) + "\" name=\"S" + QByteArray::number((i + 1) % 5) + "\"/></Step>"
            "<Step id=\"35\" enable=\"True\"><Table name=\"T\"/><TargetFields><Field map=\"Import\" name=\"F"
            + QByteArray::number(i % 3) + "\"/></TargetFields></Step><Step id=\"74\"><Option state=\"True\"/>"
            "<Layout id=\"" + QByteArray::number(510 + i % 5) + "\" name=\"L" + QByteArray::number(510 + i % 5)
            + "\"/></Step></StepList></Script>";
    }
    xml += "</ScriptCatalog></File></FMPReport>";
    const auto parsed = XmlDocument::parse(xml);
    ASSERT_TRUE(parsed.ok());
    EXPECT_GT(compareIndexWithXPath(*parsed.document), 0);
}

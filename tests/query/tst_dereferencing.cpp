/*
 * Tests how the References of a QueryController map a reference element to the definition it
 * names, possibly in another loaded file. targetDocumentForFileReference picks the document that a
 * data source id and name point to. dereferenceReferenceNode and dereferenceReferenceNodes follow
 * field, script, layout, privilege-set and value-list references, and return the reference itself
 * when nothing matches. The last test clears the table-occurrence index in copies of each
 * controller and checks that indexed and XPath look-ups agree on fixtures and real exports.
 */
#include "graph/relationshipmapbuilder.h"
#include "query/catalogfixture.h"
#include "query/referencesfixture.h"

#include <gtest/gtest.h>

using namespace vantrel;
using namespace vantrel::test;

namespace {

// A definition (element name, file, id and name) for readable comparisons.
QString describe(const XmlNode &node)
{
    // A null node prints as (null), so a missing result still gives a readable comparison.
    if (node.isNull())
        return QStringLiteral("(null)");
    // For example, a field with id 1 named ID in Invoices.fmp12 prints as Field
    // Invoices.fmp12/1/ID, the form the expected values below use.
    return node.name() + QLatin1Char(' ') + fileNameOf(node) + QLatin1Char('/') + attributeValue(node, "id")
        + QLatin1Char('/') + attributeValue(node, "name");
}

} // namespace

TEST(TargetDocumentForFileReference, ResolvesThroughTheReferringFilesDataSources)
{
    QueryController &controller = *referencesController();
    // The first step of the Caller script. Data-source ids and names are resolved through the
    // report that contains it.
    const XmlNode step = nodeAt(salesRoot(), "/FMPReport/File/ScriptCatalog/Script[@name='Caller']/StepList/Step[1]");
    ASSERT_TRUE(step);

    // Into another loaded file, also one whose summary link has a sub-folder.
    EXPECT_EQ(fileNameOf(controller.references().targetDocumentForFileReference(
                  step, QStringLiteral("1"), QStringLiteral("Invoices"))),
        QStringLiteral("Invoices.fmp12"));
    // The returned document's file name differs from the data source name Data, so the target is
    // not found by matching that name to a file name.
    EXPECT_EQ(fileNameOf(controller.references().targetDocumentForFileReference(
                  step, QStringLiteral("3"), QStringLiteral("Data"))),
        QStringLiteral("Data.v2.fmp12"));
    // A file named by the summary that did not load, a data source that does
    // not exist, id and name that belong to two different sources, empty
    // values: the node itself.
    for (const auto &[id, name] : { std::pair { "2", "Gone's" }, { "9", "Invoices" }, { "1", "Data" }, { "", "" } }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(controller.references().targetDocumentForFileReference(
                      step, QString::fromUtf8(id), QString::fromUtf8(name)),
            step);
    }
    // A data source that points back at its own file.
    const XmlNode invoicesStep = nodeAt(invoicesRoot(), "/FMPReport/File/ScriptCatalog/Script[@name='Post']");
    // A data source that refers to its own file yields the root of the same report.
    EXPECT_EQ(controller.references().targetDocumentForFileReference(
                  invoicesStep, QStringLiteral("5"), QStringLiteral("Self")),
        invoicesRoot());
}

TEST(TargetDocumentForFileReference, NodeOfNoLoadedFileStaysPut)
{
    QueryController &controller = *referencesController();
    // This report is parsed outside the controller and is not one of its files, so even a matching
    // data source leaves the node as it is.
    const auto parsed = XmlDocument::parse("<FMPReport><File name=\"Elsewhere.fmp12\"><ExternalDataSourcesCatalog>"
                                           "<FileReference id=\"1\" link=\"Invoices_fmp12.xml\" name=\"Invoices\"/>"
                                           "</ExternalDataSourcesCatalog></File></FMPReport>");
    ASSERT_TRUE(parsed.ok());
    const XmlNode node = parsed.document->rootElement();
    EXPECT_EQ(
        controller.references().targetDocumentForFileReference(node, QStringLiteral("1"), QStringLiteral("Invoices")),
        node);
}

TEST(DereferenceReferenceNode, FollowsEachKindToItsDefinition)
{
    QueryController &controller = *referencesController();
    // An empty expected value marks a case where no definition should be found and the reference
    // must come back unchanged.
    struct Case {
        const char *label;
        XmlNode root;
        const char *reference;
        QString expected; // describe() of the definition; empty: the reference itself
    };
    // Layouts resolve only within the referring file. Value lists match by name with the id
    // ignored. A script in an unloaded file falls back to a script in the referring file. An
    // element that is no reference kind stays itself.
    const Case cases[] = {
        { "field through a local occurrence", invoicesRoot(),
            "//LayoutCatalog//FieldObj/DDRInfo/Field[@table='Invoices']", QStringLiteral("Field Invoices.fmp12/1/ID") },
        { "field through an external occurrence", salesRoot(),
            "//Relationship/JoinPredicateList/JoinPredicate/RightField/Field",
            QStringLiteral("Field Invoices.fmp12/1/ID") },
        { "field name with quotes", salesRoot(), "//Step[@id='76'][1]/Field",
            QStringLiteral("Field Invoices.fmp12/2/Client's \"Name\"") },
        { "field through a local occurrence of a same-named table", salesRoot(), "//Step[@id='76'][2]/Field",
            QStringLiteral("Field Sales.fmp12/1/ID") },
        { "field into a file in a sub-folder", salesRoot(), "//FieldObj/DDRInfo/Field",
            QStringLiteral("Field Data.v2.fmp12/1/Row") },
        { "field of a summary field, in its own table", invoicesRoot(), "//SummaryField/Field",
            QStringLiteral("Field Invoices.fmp12/3/Total") },
        { "import target field through the step's table", salesRoot(), "//TargetFields/Field[@name='ID']",
            QStringLiteral("Field Sales.fmp12/1/ID") },
        { "field without table under any other parent", invoicesRoot(), "//Validation/..", QString() },
        { "script in a folder", invoicesRoot(), "//Script[@name='Post']/StepList/Step[1]/Script",
            QStringLiteral("Script Invoices.fmp12/13/Helper") },
        { "script with quotes", invoicesRoot(), "//Script[@name='Post']/StepList/Step[2]/Script",
            QStringLiteral("Script Invoices.fmp12/15/It's \"quoted\"") },
        { "script of another file", salesRoot(), "//Step[@id='1'][1]/Script",
            QStringLiteral("Script Invoices.fmp12/12/Post") },
        { "script of a file not in the DDR falls back to the referring file", salesRoot(),
            "//Step[FileReference/@name=\"Gone's\"]/Script", QStringLiteral("Script Sales.fmp12/2/Local Twin") },
        { "script definition is itself", invoicesRoot(), "//Group/Script",
            QStringLiteral("Script Invoices.fmp12/13/Helper") },
        { "layout, never across files", salesRoot(), "//Step[@id='74']/Layout", QString() },
        { "layout", invoicesRoot(), "//Step[@id='6']/Layout", QStringLiteral("Layout Invoices.fmp12/1/Invoice List") },
        { "layout deleted from the catalog", invoicesRoot(), "//LayoutList/Layout[@id='99']", QString() },
        { "privilege set", invoicesRoot(), "//ExtendedPrivilege/PrivilegeSetList/PrivilegeSet",
            QStringLiteral("PrivilegeSet Invoices.fmp12/2/Data Entry") },
        { "value list by name, id ignored", salesRoot(), "//ValueList[@name='Wrong Remote']/External/ValueList",
            QStringLiteral("ValueList Invoices.fmp12/1/Status") },
        { "value list in a validation", invoicesRoot(), "//Validation/ValueList",
            QStringLiteral("ValueList Invoices.fmp12/1/Status") },
        { "a kind that is no reference", invoicesRoot(), "//RelationshipGraph/TableList/Table", QString() },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // Each XPath is expected to hit at least one node in its report; the first hit is the
        // reference tested.
        const XmlNode reference = xpathFirstNode(c.root, c.reference);
        ASSERT_TRUE(reference);
        const XmlNode target = controller.references().dereferenceReferenceNode(reference);
        // For a case expected to come back unchanged, nodes are compared directly, and a wrong
        // definition prints its describe() text.
        if (c.expected.isEmpty())
            EXPECT_EQ(target, reference) << describe(target).toStdString();
        else
            EXPECT_EQ(describe(target), c.expected);
    }
    // A null reference gives a null node.
    EXPECT_TRUE(controller.references().dereferenceReferenceNode(XmlNode()).isNull());
}

TEST(DereferenceReferenceNode, NameAndIdMustBothMatch)
{
    QueryController &controller = *referencesController();
    // One field definition, id 1 named A, and three references to it: one with the same id and
    // name, one with the same id and another name, and one with the same name and another id.
    const auto parsed = XmlDocument::parse(
        "<FMPReport><File name=\"Loose.fmp12\"><BaseTableCatalog><BaseTable name=\"T\"><FieldCatalog>"
        "<Field id=\"1\" name=\"A\"/></FieldCatalog></BaseTable></BaseTableCatalog>"
        "<RelationshipGraph><TableList><Table name=\"T\" baseTable=\"T\"/></TableList></RelationshipGraph>"
        "<Refs><Field table=\"T\" id=\"1\" name=\"A\"/><Field table=\"T\" id=\"1\" name=\"Renamed\"/>"
        "<Field table=\"T\" id=\"2\" name=\"A\"/></Refs></File></FMPReport>");
    ASSERT_TRUE(parsed.ok());
    const XmlNodeList references = xpathNodes(parsed.document->node(), "//Refs/Field");
    // Only the first resolves. The other two come back as themselves, so a field must match on
    // both id and name.
    const XmlNodeList targets = controller.references().dereferenceReferenceNodes(references);
    ASSERT_EQ(targets.size(), 3);
    EXPECT_EQ(targets[0], xpathFirstNode(parsed.document->node(), "//FieldCatalog/Field"));
    EXPECT_EQ(targets[1], references[1]);
    EXPECT_EQ(targets[2], references[2]);
}

namespace {

// The same files with maps that carry no table-occurrence index, so every
// look-up of a field reference takes the XPath road.
QueryControllerPtr withoutIndexes(const QueryControllerPtr &controller)
{
    auto copy = QueryController::create();
    for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
        // The file data and relationship map are copied before the index is cleared, so the
        // original controller keeps its index.
        auto plain = std::make_shared<XMLFileData>(*file);
        auto map = std::make_shared<TableOccurrenceRelationshipMap>(*file->tableOccurrenceRelationshipMap);
        map->tableOccurrenceIndex.reset();
        plain->tableOccurrenceRelationshipMap = map;
        copy->appendXMLFileData(plain);
    }
    return copy;
}

// Two fields of one name in one table (the second one's id is named), a
// field without an id, and references to each.
QueryControllerPtr duplicateFieldsController()
{
    // Table T holds two fields named X with ids 1 and 2 and one field without an id. The step
    // refers to X by id 2, X by id 1, NoId with an empty id, Y with id 3, which has no definition,
    // and X with an empty table.
    const QByteArray report = R"(<FMPReport><File name="Dup.fmp12"><BaseTableCatalog>
<BaseTable id="1" name="T"><FieldCatalog><Field id="1" name="X"/><Field id="2" name="X"/><Field name="NoId"/></FieldCatalog></BaseTable>
</BaseTableCatalog><RelationshipGraph><TableList><Table id="9" baseTable="T" name="TO"/></TableList></RelationshipGraph>
<ScriptCatalog><Script id="1" name="S"><StepList><Step enable="True" id="76" name="Set Field">
<Field table="TO" id="2" name="X"/><Field table="TO" id="1" name="X"/><Field table="TO" id="" name="NoId"/>
<Field table="TO" id="3" name="Y"/><Field table="" id="1" name="X"/></Step></StepList></Script></ScriptCatalog>
</File></FMPReport>)";
    auto controller = QueryController::create();
    auto file = XMLFileData::create();
    file->fileName = QStringLiteral("Dup.fmp12");
    file->xmlDocument = XmlDocument::parse(report).document;
    // Builds the relationship map whose table-occurrence index the field look-up uses.
    file->tableOccurrenceRelationshipMap = buildRelationshipMap(*file->xmlDocument);
    controller->appendXMLFileData(file);
    return controller;
}

} // namespace

// Field references are answered from each report's index; the XPath road
// they replace finds the same definitions on the fixtures and real exports.
TEST(DereferenceReferenceNode, FieldIndexAndXPathFindTheSameDefinitions)
{
    // The shared fixtures, the duplicate-name report, two more fixture summaries and every real
    // sample summary. Each is compared with its index-free copy.
    QList<QueryControllerPtr> controllers = { referencesController(), duplicateFieldsController(),
        loadDDRIntoController(fixturePath(QStringLiteral("calculations/Summary.xml"))),
        loadDDRIntoController(fixturePath(QStringLiteral("catalogs/Summary.xml"))) };
    for (const QString &summary : realSampleSummaries())
        controllers.append(loadDDRIntoController(summary));
    for (const QueryControllerPtr &controller : std::as_const(controllers)) {
        const QueryControllerPtr plain = withoutIndexes(controller);
        for (const XMLFileDataPtr &file : controller->xmlFileDataArray()) {
            if (!file->xmlDocument)
                continue;
            // Every loaded file must carry an index. Otherwise both controllers would take the
            // XPath road and the comparison would prove nothing.
            ASSERT_TRUE(file->tableOccurrenceRelationshipMap->tableOccurrenceIndex) << file->fileName.toStdString();
            // Every Field element is tried, both references and definitions, comparing describe()
            // text so a mismatch prints both sides.
            for (const XmlNode &reference : xpathNodes(file->xmlDocument->node(), "//Field")) {
                EXPECT_EQ(describe(controller->references().dereferenceReferenceNode(reference)),
                    describe(plain->references().dereferenceReferenceNode(reference)))
                    << file->fileName.toStdString() << " " << describe(reference).toStdString();
            }
        }
    }
    const QueryControllerPtr duplicates = duplicateFieldsController();
    const XmlNodeList references
        = xpathNodes(duplicates->xmlFileDataArray().first()->xmlDocument->node(), "//Step/Field");
    ASSERT_EQ(references.size(), 5);
    // The references with id 2 and id 1 land on the second and first X, elementOrdinal 2 and 1, so
    // duplicate names are told apart by id. An empty id and a name with no definition both leave
    // the reference as it is.
    EXPECT_EQ(duplicates->references().dereferenceReferenceNode(references[0]).elementOrdinal(), 2);
    EXPECT_EQ(duplicates->references().dereferenceReferenceNode(references[1]).elementOrdinal(), 1);
    EXPECT_EQ(duplicates->references().dereferenceReferenceNode(references[2]), references[2]) << "@id='' needs an id";
    EXPECT_EQ(duplicates->references().dereferenceReferenceNode(references[3]), references[3]);
}

// The bundled sample DDR (examples/Sample) is opened by the run command and
// loaded by many tests, so it must stay well-formed and internally consistent:
// every reference in it names an element that exists, in its own file or in
// the file its file reference points at.

#include "model/xmldocument.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

using namespace vantrel;

namespace {

// VANTREL_SOURCE_DIR must expand to a string, since it goes through fromUtf8; the sample is read
// in place from the source tree.
QString sampleDir()
{
    return QString::fromUtf8(VANTREL_SOURCE_DIR) + QStringLiteral("/examples/Sample");
}

// An unopenable file yields an empty array, so a missing file only shows up later, as a parse
// error that parseStrict records under the file's name.
QByteArray readSampleFile(const QString &name)
{
    QFile file(sampleDir() + QLatin1Char('/') + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// One entry per File element of the summary; root() is the document node, so the absolute
// /FMPReport/... paths used below work from it.
struct Report {
    QString name; // as the summary names it: "Orders.fmp12"
    QString link; // as the summary links it: ".//Orders_fmp12.xml"
    XmlDocument document;
    XmlNode root() const { return document.node(); }
};

// Built once by sample() and never changed afterwards, so the Report pointers that byLink and
// byName hand out stay valid for the whole run; reports keep the summary's order.
struct Sample {
    XmlDocument summary;
    QList<Report> reports;
    QString loadError;

    // Compares the whole string, ".//" prefix included, so callers holding a bare link must add
    // the prefix first (see referencedReport).
    const Report *byLink(const QString &link) const
    {
        for (const Report &report : reports) {
            if (report.link == link)
                return &report;
        }
        return nullptr;
    }
    const Report *byName(const QString &name) const
    {
        for (const Report &report : reports) {
            if (report.name == name)
                return &report;
        }
        return nullptr;
    }
};

// A recovered parse counts as a failure too; the error is appended under the given label, but the
// document (or a null one) is still returned, so loading goes on and every broken file is reported
// at once.
XmlDocument parseStrict(const QByteArray &bytes, const QString &what, QString *error)
{
    XmlParseResult result = XmlDocument::parse(bytes);
    if (!result.ok() || result.recovered) {
        *error += what + QStringLiteral(": ") + result.error + QLatin1Char('\n');
        return result.document.value_or(XmlDocument());
    }
    return *result.document;
}

// Function-local static, so the files are read and parsed on the first call only and every test
// shares the result; if the summary fails, no reports are loaded, and SetUp's count check fails as
// well.
const Sample &sample()
{
    static const Sample loaded = [] {
        Sample s;
        s.summary = parseStrict(readSampleFile(QStringLiteral("Summary.xml")), QStringLiteral("Summary.xml"), &s.loadError);
        if (s.summary.isNull())
            return s;
        // Each link is turned into a file name by dropping ".//": ".//Orders_fmp12.xml" is read as
        // "Orders_fmp12.xml" from the sample folder.
        for (const XmlNode &file : xpathNodes(s.summary.node(), "/FMPReport/File")) {
            Report report;
            report.name = attributeValue(file, "name");
            report.link = attributeValue(file, "link");
            QString fileName = report.link;
            fileName.remove(QStringLiteral(".//"));
            report.document = parseStrict(readSampleFile(fileName), fileName, &s.loadError);
            s.reports.append(report);
        }
        return s;
    }();
    return loaded;
}

// Overloads for literal and built XPaths; each gives the string value of the first match.
QString text(const XmlNode &node, const char *xpath)
{
    return xpathFirstStringValue(node, xpath);
}

QString text(const XmlNode &node, const QString &xpath)
{
    return xpathFirstStringValue(node, xpath);
}

// The report a FileReference element (id and name) of `from` leads to.
const Report *referencedReport(const Report &from, const XmlNode &fileReference)
{
    // The reference matches only when both id and name agree with a catalog entry; the values are
    // quoted by xpathLiteral, so names with quotes do not break the expression.
    const QString xpath = QStringLiteral("/FMPReport/File/ExternalDataSourcesCatalog/FileReference[@id=")
        + xpathLiteral(attributeValue(fileReference, "id")) + QStringLiteral(" and @name=")
        + xpathLiteral(attributeValue(fileReference, "name")) + QStringLiteral("]/@link");
    const QString link = xpathFirstStringValue(from.root(), xpath);
    // The catalog link is stored without the ".//" that the summary's links carry, so it is added
    // back before lookup; no matching FileReference gives an empty link and thus null.
    return link.isEmpty() ? nullptr : sample().byLink(QStringLiteral(".//") + link);
}

// The file and base table behind a table occurrence of `from`.
struct BaseTableRef {
    // Null when the occurrence is not on the graph, or when its file reference leads to no loaded
    // report.
    const Report *report = nullptr;
    QString baseTable;
};

// Finds the Table of that name on the relationship graph; with a FileReference child, the base
// table lives in the referenced file, otherwise in the same file; an unknown name gives an empty
// result.
BaseTableRef resolveTableOccurrence(const Report &from, const QString &occurrence)
{
    const XmlNode to = xpathFirstNode(from.root(), QStringLiteral("/FMPReport/File/RelationshipGraph/TableList/Table[@name=")
                                                       + xpathLiteral(occurrence) + QLatin1Char(']'));
    if (to.isNull())
        return {};
    const XmlNode fileReference = xpathFirstNode(to, "./FileReference");
    const Report *target = fileReference.isNull() ? &from : referencedReport(from, fileReference);
    return {target, attributeValue(to, "baseTable")};
}

// A field exists only if a Field with both that id and that name sits under the base table of that
// name.
bool fieldExists(const Report &report, const QString &baseTable, const QString &id, const QString &name)
{
    return !xpathFirstNode(report.root(), QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable[@name=")
                                              + xpathLiteral(baseTable) + QStringLiteral("]/FieldCatalog/Field[@id=")
                                              + xpathLiteral(id) + QStringLiteral(" and @name=") + xpathLiteral(name)
                                              + QLatin1Char(']'))
                .isNull();
}

// Looks both directly under the catalog and inside Group folders at any depth: for ScriptCatalog
// and Script it unions /FMPReport/File/ScriptCatalog/Script[...] with
// /FMPReport/File/ScriptCatalog//Group/Script[...].
bool definitionExists(const Report &report, const QString &catalog, const QString &element, const QString &id,
                      const QString &name)
{
    const QString predicate = QStringLiteral("[@id=") + xpathLiteral(id) + QStringLiteral(" and @name=")
        + xpathLiteral(name) + QLatin1Char(']');
    const QString base = QStringLiteral("/FMPReport/File/") + catalog;
    return !xpathFirstNode(report.root(), base + QLatin1Char('/') + element + predicate + QStringLiteral(" | ") + base
                                              + QStringLiteral("//Group/") + element + predicate)
                .isNull();
}

// Failure label: the report's name and the first 160 characters of the node's XML, enough to find
// it without flooding the output.
std::string where(const Report &report, const XmlNode &node)
{
    return QString(report.name + QStringLiteral(": ") + node.xmlString().left(160)).toStdString();
}

// Each test stops in SetUp, before its body runs, if any file failed to parse or if the summary
// did not list exactly three reports.
class SampleSolution : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sample().loadError.isEmpty()) << sample().loadError.toStdString();
        ASSERT_EQ(sample().reports.size(), 3);
    }
};

} // namespace

// The summary's File entry for each report states a count per category, and each count must equal
// the number of nodes the matching XPath finds in that report.
TEST_F(SampleSolution, SummaryCountsMatchTheReports)
{
    const XmlNode summary = sample().summary.node();
    EXPECT_EQ(text(summary, "/FMPReport/@type"), QStringLiteral("Summary"));
    EXPECT_FALSE(text(summary, "/FMPReport/@version").isEmpty());

    struct Count {
        const char *element;
        const char *xpath;
    };
    // Layouts and scripts are counted inside Group folders too, file access sums inbound and
    // outbound entries, and file references count any child of the catalog.
    const Count counts[] = {
        {"BaseTables", "/FMPReport/File/BaseTableCatalog/BaseTable"},
        {"Tables", "/FMPReport/File/RelationshipGraph/TableList/Table"},
        {"Relationships", "/FMPReport/File/RelationshipGraph/RelationshipList/Relationship"},
        {"Accounts", "/FMPReport/File/AccountCatalog/Account"},
        {"Privileges", "/FMPReport/File/PrivilegesCatalog/PrivilegeSet"},
        {"ExtendedPrivileges", "/FMPReport/File/ExtendedPrivilegeCatalog/ExtendedPrivilege"},
        {"FileAccess", "/FMPReport/File/AuthFileCatalog/Inbound/InboundAuthorization | "
                       "/FMPReport/File/AuthFileCatalog/Outbound/OutboundAuthorization"},
        {"Layouts", "/FMPReport/File/LayoutCatalog/Layout | /FMPReport/File/LayoutCatalog//Group/Layout"},
        {"Scripts", "/FMPReport/File/ScriptCatalog/Script | /FMPReport/File/ScriptCatalog//Group/Script"},
        {"ValueLists", "/FMPReport/File/ValueListCatalog/ValueList"},
        {"CustomFunctions", "/FMPReport/File/CustomFunctionCatalog/CustomFunction"},
        {"FileReferences", "/FMPReport/File/ExternalDataSourcesCatalog/*"},
        {"CustomMenuSets", "/FMPReport/File/CustomMenuSetCatalog/CustomMenuSet"},
        {"CustomMenus", "/FMPReport/File/CustomMenuCatalog/CustomMenu"},
    };
    for (const Report &report : sample().reports) {
        SCOPED_TRACE(report.name.toStdString());
        EXPECT_EQ(text(report.root(), "/FMPReport/@type"), QStringLiteral("Report"));
        EXPECT_EQ(text(report.root(), "/FMPReport/File/@name"), report.name);
        const XmlNode file = xpathFirstNode(summary, QStringLiteral("/FMPReport/File[@name=") + xpathLiteral(report.name)
                                                         + QLatin1Char(']'));
        EXPECT_FALSE(attributeValue(file, "path").isEmpty());
        for (const Count &count : counts) {
            // The stated count is compared as text with QString::number, so a padded or
            // zero-prefixed count would fail.
            const QString stated = xpathFirstStringValue(file, QStringLiteral("./") + QLatin1String(count.element)
                                                                   + QStringLiteral("/@count"));
            EXPECT_EQ(stated, QString::number(xpathNodes(report.root(), count.xpath).size())) << count.element;
        }
    }
}

// Every field named with a table occurrence must exist in the base table and file the occurrence
// resolves to; the two counters make sure the sample keeps over 100 such references, more than 5
// of them across files.
TEST_F(SampleSolution, EveryFieldReferenceNamesAnExistingField)
{
    int qualified = 0;
    int crossFile = 0;
    for (const Report &report : sample().reports) {
        for (const XmlNode &ref : xpathNodes(report.root(), "/FMPReport/File//Field[@table]")) {
            ++qualified;
            const BaseTableRef target = resolveTableOccurrence(report, attributeValue(ref, "table"));
            // A failure is recorded and the reference skipped rather than aborting, so one run
            // lists every bad reference.
            if (!target.report) {
                ADD_FAILURE() << "unknown table occurrence: " << where(report, ref);
                continue;
            }
            if (target.report != &report)
                ++crossFile;
            EXPECT_TRUE(fieldExists(*target.report, target.baseTable, attributeValue(ref, "id"), attributeValue(ref, "name")))
                << where(report, ref);
        }
        // Summary fields and field access rules name fields of their own base table without a table occurrence.
        for (const XmlNode &ref : xpathNodes(report.root(), "/FMPReport/File//Field[not(@table) and not(parent::FieldCatalog)]")) {
            // The nearest enclosing BaseTable names the table the field belongs to.
            const QString owner = text(ref, "ancestor::BaseTable[1]/@name");
            EXPECT_TRUE(fieldExists(report, owner, attributeValue(ref, "id"), attributeValue(ref, "name")))
                << where(report, ref);
        }
    }
    EXPECT_GT(qualified, 100);
    EXPECT_GT(crossFile, 5);
}

// Every occurrence on the graph must resolve, and its baseTableId must equal the id of the base
// table it names in the target file; other places that name an occurrence must name one on the
// graph.
TEST_F(SampleSolution, EveryTableOccurrenceReferenceIsOnTheGraph)
{
    for (const Report &report : sample().reports) {
        // The external ones must also reach a base table of the file their reference points at.
        for (const XmlNode &to : xpathNodes(report.root(), "/FMPReport/File/RelationshipGraph/TableList/Table")) {
            const BaseTableRef target = resolveTableOccurrence(report, attributeValue(to, "name"));
            // Fatal here, because the next check dereferences the target report.
            ASSERT_NE(target.report, nullptr) << where(report, to);
            EXPECT_EQ(text(target.report->root(), QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable[@name=")
                                                      + xpathLiteral(target.baseTable) + QStringLiteral("]/@id")),
                      attributeValue(to, "baseTableId"))
                << where(report, to);
        }
        const QStringList names = {
            QStringLiteral("/FMPReport/File/LayoutCatalog//Layout/Table/@name"),
            QStringLiteral("//PortalObj/TableAliasKey"),
            QStringLiteral("//Step/Table/@name"),
            QStringLiteral("//Lookup/Table/@name"),
            QStringLiteral("//Query/@table"),
            QStringLiteral("//Calculation/@table"),
            QStringLiteral("/FMPReport/File/RelationshipGraph/RelationshipList/Relationship/*/@name"),
        };
        for (const QString &xpath : names) {
            for (const XmlNode &node : xpathNodes(report.root(), xpath))
                EXPECT_NE(resolveTableOccurrence(report, node.stringValue()).report, nullptr) << where(report, node);
        }
    }
}

// Script references are collected from Step elements with the listed ids, from triggers, from
// window triggers and from privilege script lists, and each must name a script in its own file or
// in the file its sibling FileReference points at.
TEST_F(SampleSolution, EveryCalledScriptExistsInItsFile)
{
    int calls = 0;
    QHash<QString, int> crossFileCalls; // "Orders -> Products"
    for (const Report &report : sample().reports) {
        const XmlNodeList refs = xpathNodes(report.root(),
            "/FMPReport/File//Step[@id='1' or @id='148' or @id='164' or @id='185' or @id='187']/Script"
            " | //Trigger/Script | /FMPReport/File/Options/WindowTriggers/*/Script"
            " | /FMPReport/File/PrivilegesCatalog//ScriptList/Script");
        for (const XmlNode &ref : refs) {
            ++calls;
            // A FileReference next to the Script element means the script lives in another file.
            const XmlNode fileReference = xpathFirstNode(ref, "../FileReference");
            const Report *target = fileReference.isNull() ? &report : referencedReport(report, fileReference);
            ASSERT_NE(target, nullptr) << where(report, ref);
            if (target != &report)
                ++crossFileCalls[report.name + QStringLiteral(" -> ") + target->name];
            EXPECT_TRUE(definitionExists(*target, QStringLiteral("ScriptCatalog"), QStringLiteral("Script"),
                                         attributeValue(ref, "id"), attributeValue(ref, "name")))
                << where(report, ref);
        }
    }
    // The sample must keep more than 30 script calls.
    EXPECT_GT(calls, 30);
    // Scripts call across files in both directions between the main file and each other file.
    for (const char *pair : {"Orders.fmp12 -> Customers.fmp12", "Customers.fmp12 -> Orders.fmp12",
                             "Orders.fmp12 -> Products.fmp12", "Products.fmp12 -> Orders.fmp12"})
        EXPECT_GT(crossFileCalls.value(QString::fromUtf8(pair)), 0) << pair;
}

TEST_F(SampleSolution, LayoutValueListMenuAndFunctionReferencesResolve)
{
    for (const Report &report : sample().reports) {
        for (const XmlNode &ref : xpathNodes(report.root(), "//Step/Layout[@id] | /FMPReport/File/Options/OnOpen/Layout"
                                                            " | //LayoutList/Layout")) {
            // Go to Related Record with an external layout names a layout of the table occurrence's file.
            const Report *target = &report;
            // Only a step with id 74 whose Option is in state True looks the layout up in the file
            // of the step's table occurrence; every other layout reference is resolved in its own
            // file.
            if (text(ref, "../@id") == QStringLiteral("74") && text(ref, "../Option/@state") == QStringLiteral("True"))
                target = resolveTableOccurrence(report, text(ref, "../Table/@name")).report;
            // Null when that occurrence could not be resolved.
            ASSERT_NE(target, nullptr) << where(report, ref);
            EXPECT_TRUE(definitionExists(*target, QStringLiteral("LayoutCatalog"), QStringLiteral("Layout"),
                                         attributeValue(ref, "id"), attributeValue(ref, "name")))
                << where(report, ref);
        }
        // A ValueList outside the catalog is a reference; as with scripts, a sibling FileReference
        // sends the lookup to another file.
        for (const XmlNode &ref : xpathNodes(report.root(), "/FMPReport/File//ValueList[not(parent::ValueListCatalog)]")) {
            const XmlNode fileReference = xpathFirstNode(ref, "../FileReference");
            const Report *target = fileReference.isNull() ? &report : referencedReport(report, fileReference);
            ASSERT_NE(target, nullptr) << where(report, ref);
            EXPECT_FALSE(xpathFirstNode(target->root(), QStringLiteral("/FMPReport/File/ValueListCatalog/ValueList[@id=")
                                                            + xpathLiteral(attributeValue(ref, "id")) + QStringLiteral(" and @name=")
                                                            + xpathLiteral(attributeValue(ref, "name")) + QLatin1Char(']'))
                             .isNull())
                << where(report, ref);
        }
        // A custom function chunk is matched by name only: its text must equal the name of a
        // CustomFunction in the same file.
        for (const XmlNode &chunk : xpathNodes(report.root(), "//Chunk[@type='CustomFunctionRef']")) {
            EXPECT_FALSE(xpathFirstNode(report.root(), QStringLiteral("/FMPReport/File/CustomFunctionCatalog/CustomFunction[@name=")
                                                           + xpathLiteral(chunk.stringValue()) + QLatin1Char(']'))
                             .isNull())
                << where(report, chunk);
        }
        // Menus referenced by menu sets and by menu items must both exist in the file's
        // CustomMenuCatalog with the same id and name.
        for (const XmlNode &ref : xpathNodes(report.root(), "/FMPReport/File/CustomMenuSetCatalog//CustomMenu"
                                                            " | /FMPReport/File/CustomMenuCatalog//MenuItem/CustomMenu")) {
            EXPECT_FALSE(xpathFirstNode(report.root(), QStringLiteral("/FMPReport/File/CustomMenuCatalog/CustomMenu[@id=")
                                                           + xpathLiteral(attributeValue(ref, "id")) + QStringLiteral(" and @name=")
                                                           + xpathLiteral(attributeValue(ref, "name")) + QLatin1Char(']'))
                             .isNull())
                << where(report, ref);
        }
        // Layout menu-set references with id '0' are left out; all others must match a set in the
        // same file by id and name.
        for (const XmlNode &ref : xpathNodes(report.root(), "//Step/CustomMenuSet | /FMPReport/File/LayoutCatalog//Layout/CustomMenuSet[@id!='0']"
                                                            " | /FMPReport/File/Options/DefaultCustomMenuSet/CustomMenuSet")) {
            EXPECT_FALSE(xpathFirstNode(report.root(), QStringLiteral("/FMPReport/File/CustomMenuSetCatalog/CustomMenuSet[@id=")
                                                           + xpathLiteral(attributeValue(ref, "id")) + QStringLiteral(" and @name=")
                                                           + xpathLiteral(attributeValue(ref, "name")) + QLatin1Char(']'))
                             .isNull())
                << where(report, ref);
        }
        // Themes are matched by id alone.
        for (const XmlNode &ref : xpathNodes(report.root(), "/FMPReport/File/LayoutCatalog//Layout/Theme")) {
            EXPECT_FALSE(xpathFirstNode(report.root(), QStringLiteral("/FMPReport/File/ThemeCatalog/Theme[@id=")
                                                           + xpathLiteral(attributeValue(ref, "id")) + QLatin1Char(']'))
                             .isNull())
                << where(report, ref);
        }
    }
}

// The log is tab-separated with 12 columns and a header row; column 6 holds targets such as
// "Orders::table(130)::field definitions(5)", a file name without ".fmp12" followed by word(id)
// pieces that must each name an element of that report.
TEST_F(SampleSolution, TopCallStatsTargetsNameElementsOfTheReports)
{
    const QString log = QString::fromUtf8(readSampleFile(QStringLiteral("TopCallStats.log")));
    const QStringList rows = log.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(rows.size(), 10);
    EXPECT_EQ(rows.first().split(QLatin1Char('\t')).size(), 12);

    // The greedy first group takes everything before the trailing parenthesised digits: "value
    // list(3)" gives word "value list" and id "3"; pieces without such an id are skipped.
    static const QRegularExpression part(QStringLiteral("^(.+)\\((\\d+)\\)$"));
    // The script lookup keeps only Script elements directly in the catalog or in a Group, so
    // script references nested in steps or triggers are not taken for definitions.
    static const QHash<QString, QString> lookups = {
        {QStringLiteral("table"), QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable[@id=%1]")},
        {QStringLiteral("layout"), QStringLiteral("/FMPReport/File/LayoutCatalog//Layout[@id=%1]")},
        {QStringLiteral("script"), QStringLiteral("/FMPReport/File/ScriptCatalog//Script[@id=%1 and (parent::ScriptCatalog or parent::Group)]")},
        {QStringLiteral("value list"), QStringLiteral("/FMPReport/File/ValueListCatalog/ValueList[@id=%1]")},
        {QStringLiteral("file reference"), QStringLiteral("/FMPReport/File/ExternalDataSourcesCatalog/FileReference[@id=%1]")},
        {QStringLiteral("custom menu"), QStringLiteral("/FMPReport/File/CustomMenuCatalog/CustomMenu[@id=%1]")},
    };
    int checked = 0;
    // Skips the header row.
    for (const QString &row : rows.mid(1)) {
        const QStringList fields = row.split(QLatin1Char('\t'));
        ASSERT_EQ(fields.size(), 12) << row.toStdString();
        const QString target = fields.at(5);
        // Rows without a target have nothing to check.
        if (target.isEmpty())
            continue;
        const QStringList parts = target.split(QStringLiteral("::"));
        const Report *report = sample().byName(parts.first() + QStringLiteral(".fmp12"));
        ASSERT_NE(report, nullptr) << target.toStdString();
        QString tableId;
        for (const QString &piece : parts.mid(1)) {
            const QRegularExpressionMatch m = part.match(piece);
            if (!m.hasMatch())
                continue;
            const QString word = m.captured(1);
            const QString id = m.captured(2);
            QString xpath;
            // Field ids are only unique within a table, so this uses the id from an earlier table
            // piece of the same target; in the example, field 5 is looked up under BaseTable 130.
            if (word == QStringLiteral("field definitions"))
                xpath = QStringLiteral("/FMPReport/File/BaseTableCatalog/BaseTable[@id=%1]/FieldCatalog/Field[@id=%2]")
                            .arg(xpathLiteral(tableId), xpathLiteral(id));
            else if (word == QStringLiteral("theme"))
                xpath = QStringLiteral("/FMPReport/File/ThemeCatalog/Theme[@id=%1]")
                            .arg(xpathLiteral(QStringLiteral("%1").arg(id.toInt(), 2, 16, QLatin1Char('0')).toUpper()));
            else if (lookups.contains(word))
                xpath = lookups.value(word).arg(xpathLiteral(id));
            // The table id is remembered only after its own piece has been checked, so field
            // pieces that follow it use that id.
            if (word == QStringLiteral("table"))
                tableId = id;
            if (xpath.isEmpty())
                continue;
            ++checked;
            EXPECT_FALSE(xpathFirstNode(report->root(), xpath).isNull()) << target.toStdString();
        }
    }
    // The log must keep more than 15 resolvable targets, so the test cannot pass by skipping every
    // row.
    EXPECT_GT(checked, 15);
}

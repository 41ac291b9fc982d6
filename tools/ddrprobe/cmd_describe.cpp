/*
 * Registers a "describe" command that lists every element of one file's report. It parses the
 * summary as plain XML and takes the first File element whose name attribute matches. It reads
 * that file's linked report the way loading does. Describer then walks the report's root element
 * in document order, adding one JSON row per element. It records each element's path in m_paths
 * before descending, so the location and owner paths a row refers to can be looked up from that
 * map.
 */
#include "probe.h"

#include "headlessimport.h"
#include "loading/reportpath.h"
#include "loading/xmldocumentreader.h"
#include "model/elementkinds.h"
#include "model/elementlocations.h"
#include "model/elementnames.h"
#include "model/xmldocument.h"
#include "model/xpathhelpers.h"

#include <QtCore/QFile>
#include <QtCore/QHash>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>

namespace vantrel::probe {

namespace {

// The error text is written only on failure, and always through the pointer, so callers must pass
// a non-null pointer.
std::optional<XmlDocument> readDocument(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read ") + path + QStringLiteral(": ") + file.errorString();
        return std::nullopt;
    }
    XmlParseResult parsed = XmlDocument::parse(file.readAll());
    if (!parsed.ok()) {
        *error = QStringLiteral("cannot parse ") + path + QStringLiteral(": ") + parsed.error;
        return std::nullopt;
    }
    return parsed.document;
}

// Walks the tree in document order, giving every element an XPath-like path
// ("/FMPReport/File/LayoutCatalog/Layout[2]"), with a position wherever
// siblings share the name.
class Describer
{
public:
    // m_rows and m_paths are never cleared, so a second call on the same Describer appends to the
    // first call's rows. The command uses a fresh temporary each time.
    QJsonArray describe(const XmlNode &root)
    {
        visit(root, QLatin1Char('/') + root.name());
        return m_rows;
    }

private:
    void visit(const XmlNode &element, const QString &path)
    {
        // The path is stored before the row is built, so an element that is its own location finds
        // its own path.
        m_paths.insert(element, path);
        const XmlNode location = objectLocationNode(element, true);
        // Without a location there is no owner either, and both come out as JSON null.
        const XmlNode owner = location ? owningCatalogObject(location, false) : XmlNode();
        const XMLQueryType kind = queryTypeForNode(element);
        m_rows.append(QJsonObject{
            {QStringLiteral("path"), path},
            {QStringLiteral("kind"), queryTypeName(kind)},
            {QStringLiteral("name"), buildBrowserItemNameForNode(element, kind)},
            {QStringLiteral("location"), pathOf(location)},
            {QStringLiteral("owner"), pathOf(owner)},
        });

        const XmlNodeList children = element.elementChildren();
        // Names are counted first, so only repeated names get an index, starting at 1. For
        // children Layout, Layout, Script the paths end "Layout[1]", "Layout[2]", "Script".
        QHash<QString, int> total;
        for (const XmlNode &child : children)
            ++total[child.name()];
        QHash<QString, int> seen;
        for (const XmlNode &child : children) {
            const QString name = child.name();
            QString step = path + QLatin1Char('/') + name;
            if (total.value(name) > 1)
                step += QLatin1Char('[') + QString::number(++seen[name]) + QLatin1Char(']');
            // The walk recurses once per level, so the depth of the stack follows the depth of the
            // report.
            visit(child, step);
        }
    }

    // Locations and owners are the element itself or an ancestor, so their
    // paths are known by the time they are asked for.
    QJsonValue pathOf(const XmlNode &node) const
    {
        if (!node)
            return QJsonValue::Null;
        // A node that was never visited gives an empty string here, not null.
        return m_paths.value(node);
    }

    QHash<XmlNode, QString> m_paths;
    QJsonArray m_rows;
};

int describe(const QStringList &args)
{
    if (args.size() != 2)
        return fail(QStringLiteral("usage: describe SUMMARY FILE"));
    const QString &summaryPath = args.at(0);
    const QString &fileName = args.at(1);

    QString error;
    const auto summary = readDocument(summaryPath, &error);
    if (!summary)
        return fail(error);

    XmlNode entry;
    // ".//File" matches File elements at any depth under the summary root, not only its direct
    // children.
    for (const XmlNode &file : xpathNodes(summary->node(), ".//File")) {
        if (attributeValue(file, "name") == fileName) {
            entry = file;
            break;
        }
    }
    if (!entry)
        return fail(QStringLiteral("the summary names no file ") + fileName);

    // The report as loading takes it: a missing one, or a summary or other
    // file in its place, is refused with the load's issue line.
    const XMLDocumentReadResult report
        = readLinkedReport(summaryFolderOf(summaryPath), fileName, attributeValue(entry, "link"));
    // The issue line is printed even when the report still loads, so a run can show an issue and
    // succeed.
    if (!report.issue.isEmpty())
        printIssueLines({ report.issue });
    if (!report.document)
        return fail(QStringLiteral("refused: ") + report.reason);

    printJson(Describer().describe(report.document->rootElement()));
    return 0;
}

const CommandRegistration registration(
    "describe", "SUMMARY FILE   every element of FILE's report: path, kind, name, location, owner", describe);

} // namespace

} // namespace vantrel::probe

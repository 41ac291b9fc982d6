/*
 * Builds a warning that lists, for each loaded DDR file, which catalogs a query needs but the file
 * lacks. catalogXPath maps each requested kind to the catalog path whose absence counts as
 * missing. sidebarWarningForMissingElements runs those paths against each parsed document of the
 * item's engine, and returns nothing when no file lacks anything.
 */
#include "sidebar/sidebargenerator.h"

#include "model/texthelpers.h"
#include "model/xmlfiledatasort.h"
#include "model/xpathhelpers.h"
#include "platform/logging.h"
#include "query/querycontroller.h"

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

// The catalog whose absence means a kind's data is missing from a report.
const char *catalogXPath(const QString &kind)
{
    if (kind == u"Field")
        return "/FMPReport/File/BaseTableCatalog";
    if (kind == u"Custom Menu")
        return "/FMPReport/File/CustomMenuCatalog";
    if (kind == u"Script")
        return "/FMPReport/File/ScriptCatalog";
    if (kind == u"Layout")
        return "/FMPReport/File/LayoutCatalog";
    if (kind == u"Relationship")
        return "/FMPReport/File/RelationshipGraph";
    if (kind == u"Value List")
        return "/FMPReport/File/ValueListCatalog";
    // Any other kind has no catalog; the caller logs it and skips it.
    return nullptr;
}

} // namespace

QString SidebarGenerator::sidebarWarningForMissingElements(const BrowserItem &item, const QStringList &kinds) const
{
    // The item's own engine holds the files its list was built from.
    std::shared_ptr<QueryController> engine = item.queryController.lock();
    // When the weak link has expired, engineFor supplies a fallback; with neither there is nothing
    // to check.
    if (!engine)
        engine = engineFor(item);
    if (!engine)
        return {};

    XMLFileDataList files = engine->xmlFileDataArray();
    // The largest files come first, so the warning lists them in that order.
    sortXMLFileDataByByteSizeDescending(files);

    QString lines;
    bool anythingMissing = false;
    for (const XMLFileDataPtr &file : std::as_const(files)) {
        if (!file || !file->xmlDocument || file->xmlDocument->isNull())
            continue;
        const XmlNode document = file->xmlDocument->node();
        bool fileLineWritten = false;
        for (const QString &kind : kinds) {
            const char *xpath = catalogXPath(kind);
            if (!xpath) {
                qCInfo(lcSidebar).noquote() << "Attempted to sidebarWarningForMissingElements for an unexpected "
                                               "data type ('"
                                            << kind.left(64) << "')";
                // An unknown kind is not counted as missing, and the logged name is cut to 64
                // characters.
                continue;
            }
            if (!xpathNodes(document, xpath).isEmpty())
                continue;
            // The file's name line is written once, just before its first missing kind, so files
            // that lack nothing are not listed.
            if (!fileLineWritten) {
                lines += htmlSpanNormal(u'\t' + xpathFirstStringValue(document, "/FMPReport/File/@name") + u'\r');
                fileLineWritten = true;
            }
            lines += htmlSpanNormal(u"\t\tMissing "_s + kind + u" data\r"_s);
            anythingMissing = true;
        }
    }
    if (!anythingMissing)
        return {};
    return sidebar::lineBreakSpan() + sidebar::sectionHeaderTableH1(u"WARNING!"_s)
        + htmlSpanNormal(u"The following provided database DDR files are missing information critical to generating "
                         "a complete and valid answer to this query.  If you want a more complete response, please "
                         "provide the requested information when re-exporting the DDR.\r\r"_s)
        + lines;
}

} // namespace vantrel

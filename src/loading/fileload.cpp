/*
 * Loads one file of an import: loadOneFile builds a browser item from a summary record, then
 * either marks it as the grand-totals entry or has loadReport obtain the report, add its creation
 * and size facts and the query controller's file options to the item's detail data, and build the
 * record's relationship map. A missing report or an out-of-memory failure turns the item into a
 * damaged file through markDamaged, which also clears the record's document and size.
 */
#include "loading/fileload.h"

#include "graph/relationshipmapbuilder.h"
#include "loading/reportfile.h"
#include "loading/xmldocumentreader.h"
#include "model/xpathhelpers.h"
#include "platform/logging.h"
#include "query/querycontroller.h"

#include <algorithm>
#include <charconv>
#include <new>
#include <string_view>

namespace vantrel {

namespace {

const QString kDamagedTooltip = QStringLiteral("File was missing or damaged");
const QString kGrandTotalsTooltip = QStringLiteral("Grand Totals of each column across all the processed files");

// A record that already holds a parsed document is reused with its stored size and no issue text;
// otherwise the report is read through its link, relative to the summary's folder.
XMLDocumentReadResult fileXMLDocument(const XMLFileData &record, const QString &summaryFolder)
{
    if (record.xmlDocument) {
        XMLDocumentReadResult kept;
        kept.document = record.xmlDocument;
        kept.byteSize = record.byteSize;
        return kept;
    }
    return readLinkedReport(summaryFolder, record.fileName, record.fileLink);
}

// Every attribute comes from the root FMPReport element; FILE_SizeBytes keeps the exact count
// while FILE_Size holds the formatted text, so 3145728 bytes gives "3.0 MB".
void addReportFacts(DetailData &data, const XmlDocument &document, qint64 byteSize)
{
    const XmlNode node = document.node();
    data.insert(QStringLiteral("FILE_CreationDate"), xpathFirstStringValue(node, "/FMPReport/@creationDate"));
    data.insert(QStringLiteral("FILE_CreationTime"), xpathFirstStringValue(node, "/FMPReport/@creationTime"));
    data.insert(QStringLiteral("FILE_Type"), xpathFirstStringValue(node, "/FMPReport/@type"));
    data.insert(QStringLiteral("FILE_Version"), xpathFirstStringValue(node, "/FMPReport/@version"));
    data.insert(QStringLiteral("FILE_SizeBytes"), QString::number(byteSize));
    data.insert(QStringLiteral("FILE_Size"), fileSizeText(byteSize));
}

} // namespace

bool isGrandTotalsEntry(const XMLFileData &record)
{
    return record.fileLink.isEmpty() && record.filePath.isEmpty();
}

// A summary listing three files plus its totals entry counts 3.
qsizetype databaseFileCount(const XMLFileDataList &records)
{
    return std::count_if(records.cbegin(), records.cend(),
                         [](const XMLFileDataPtr &record) { return !isGrandTotalsEntry(*record); });
}

QString fileSizeText(qint64 byteSize)
{
    const float mebibytes = static_cast<float>(byteSize) * (1.0f / 1024.0f) * (1.0f / 1024.0f);
    char buffer[64];
    // The shortest round-trip digits decide: below 0.0001 the exponent form,
    // otherwise plain digits with at least one decimal.
    auto scientific = std::to_chars(buffer, buffer + sizeof buffer, mebibytes, std::chars_format::scientific);
    const std::string_view sci(buffer, static_cast<std::size_t>(scientific.ptr - buffer));
    // The exponent is the text after 'e', such as "+00" in "3e+00"; std::from_chars does not
    // accept a leading '+', so it is skipped.
    const std::string_view exponentText = sci.substr(sci.find('e') + 1);
    int exponent = 0;
    const char *exponentBegin = exponentText.data() + (exponentText.front() == '+' ? 1 : 0);
    std::from_chars(exponentBegin, exponentText.data() + exponentText.size(), exponent);
    QString text;
    // Zero stays out of the exponent form: 0 bytes gives "0e+00", exponent 0, then fixed "0" and
    // "0.0 MB". 100 bytes is about 9.5e-05 MiB, exponent -5, so it keeps the exponent form.
    if (mebibytes != 0.0f && exponent < -4) {
        text = QString::fromLatin1(sci.data(), qsizetype(sci.size()));
    } else {
        auto fixed = std::to_chars(buffer, buffer + sizeof buffer, mebibytes, std::chars_format::fixed);
        text = QString::fromLatin1(buffer, fixed.ptr - buffer);
        // Fixed form has no decimal point for whole values: 3145728 bytes gives "3", shown as "3.0
        // MB".
        if (!text.contains(QLatin1Char('.')))
            text += QStringLiteral(".0");
    }
    return text + QStringLiteral(" MB");
}

namespace {

void markDamaged(XMLFileData &record, BrowserItem &item)
{
    qCDebug(lcImport) << "Poorly formed or missing file - " << record.fileName;
    // Dropping the document matters when loadReport fails after storing it on the record, so a
    // half-processed report is not kept.
    record.xmlDocument.reset();
    record.byteSize = 0;
    item.xmlNode = XmlNode();
    item.code = XMLQueryType::file_DAMAGED;
    item.tooltip = kDamagedTooltip;
}

void loadReport(XMLFileData &record, const QString &summaryFolder,
                const std::weak_ptr<QueryController> &queryController, FileLoadOutcome &outcome)
{
    BrowserItem &item = *outcome.item;
    XMLDocumentReadResult report = fileXMLDocument(record, summaryFolder);
    if (!report.issue.isEmpty())
        outcome.issues.append(report.issue);
    if (!report.document) {
        markDamaged(record, item);
        return;
    }

    record.byteSize = report.byteSize;
    item.xmlNode = report.document->node();
    // The detail data is built on a copy and set once: the report's facts overwrite same-named
    // keys from the record, while the controller's options only fill keys still missing.
    DetailData data = item.detailData;
    addReportFacts(data, *report.document, record.byteSize);
    record.xmlDocument = report.document;
    // The controller is held weakly; once it is gone the options are left out and the load still
    // completes. The item already carries the report's node when the controller is asked.
    if (const auto controller = queryController.lock()) {
        const DetailData options = controller->fileOptionsDetailData(item);
        for (auto it = options.cbegin(); it != options.cend(); ++it) {
            if (!data.contains(it.key()))
                data.insert(it.key(), it.value());
        }
    }
    item.setDetailData(std::move(data));
    record.tableOccurrenceRelationshipMap = buildRelationshipMap(*report.document);
}

} // namespace

FileLoadOutcome loadOneFile(XMLFileData &record, const QString &summaryFolder,
                            const std::weak_ptr<QueryController> &queryController)
{
    FileLoadOutcome outcome;
    // The item starts with no node and the record's detail data; loadReport adds the node once the
    // report is read.
    auto item = BrowserItem::create(record.fileName, XMLQueryType::file, XmlNode(), queryController);
    item->setDetailData(record.detailData);
    outcome.item = item;

    if (isGrandTotalsEntry(record)) {
        // The grand-totals entry has no report of its own: its document and size are emptied and
        // nothing is read.
        record.xmlDocument = XmlDocument();
        record.byteSize = 0;
        item->code = XMLQueryType::file_GRANDTOTAL;
        item->tooltip = kGrandTotalsTooltip;
        return outcome;
    }

    // One report that does not fit in memory is one damaged file, never the
    // end of the import: this runs on a worker thread, where an escaping
    // exception would abort the process.
    try {
        loadReport(record, summaryFolder, queryController, outcome);
    } catch (const std::bad_alloc &) {
        markDamaged(record, *item);
        outcome.issues.append(issueQuote(record.fileName)
                              + QStringLiteral(" ISSUE: File is too large for the memory available and was not read: ")
                              + issueQuote(record.fileLink));
    }
    return outcome;
}

} // namespace vantrel

/*
 * Runs the window's import of a summary without a window and holds helpers the probe commands
 * share. importHeadless puts recording alerts in place and drives an ImportProcess with a
 * recording host through the event loop until it reports done or refused. It then restores the
 * previous alerts, prints the import's issue lines and rejects a DDR in which no report was read.
 * itemAtPath walks the browser tree from the roots by name, pulling children on the way as
 * choosing an item in the window would. itemJson shapes one item for printing.
 */
#include "headlessimport.h"

#include "loading/fileload.h"
#include "loading/importprocess.h"
#include "loading/recordingimporthost.h"
#include "platform/alerts.h"
#include "query/pullchildren.h"
#include "query/querycontroller.h"
#include "topcallstats/topcallstatsprovider.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>

#include <cstdio>
#include <algorithm>

namespace vantrel::probe {

std::optional<HeadlessDDR> importHeadless(const QString &summaryPath, QString &error)
{
    // Alerts raised during the import are recorded, so a refusal's message can be read back
    // afterwards; the previous instance is restored after the loop.
    RecordingAlerts alerts;
    Alerts *previousAlerts = Alerts::instance();
    Alerts::setInstance(&alerts);
    HeadlessDDR ddr;
    bool finished = false;
    bool refused = false;
    {
        // Host and process live only in this block; both are given *ddr.state, which sits behind a
        // unique_ptr and keeps its address when ddr is returned.
        RecordingImportHost host(*ddr.state);
        ImportProcess process(*ddr.state, host);
        QObject::connect(&process, &ImportProcess::importDone, [&] { finished = true; });
        QObject::connect(&process, &ImportProcess::summaryRefused, [&] { refused = true; });
        process.readFromPath(summaryPath);
        // WaitForMoreEvents sleeps until an event arrives, so the loop does not spin while waiting
        // for either signal.
        while (!finished && !refused)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    Alerts::setInstance(previousAlerts);
    if (refused) {
        // The reason is the informative text of the last recorded alert, or a fixed text when none
        // was recorded.
        error = alerts.shown().isEmpty() ? QStringLiteral("summary refused") : alerts.shown().last().informative;
        return std::nullopt;
    }
    ddr.issues = importIssueLines(*ddr.state);
    printIssueLines(ddr.issues);
    // The issue lines are printed even when the DDR is then rejected for having no readable
    // report.
    if (!readAnyReport(*ddr.state)) {
        error = nothingReadText();
        return std::nullopt;
    }
    return ddr;
}

QStringList importIssueLines(const DocumentState &state)
{
    QStringList lines;
    if (!state.importXMLIssueLog.isEmpty())
        lines = state.importXMLIssueLog.split(QLatin1Char('\r'));
    // The window says the server log's issues in an alert of their own; here
    // they follow the DDR's.
    if (state.myQueryController)
        lines += state.myQueryController->topCallStatsProvider().importIssues;
    return lines;
}

void printIssueLines(const QStringList &lines)
{
    for (const QString &line : lines) {
        const QByteArray text = QByteArray("ddrprobe: ") + line.toLocal8Bit() + QByteArray("\n");
        std::fputs(text.constData(), stderr);
    }
    std::fflush(stderr);
}

bool anyReportRead(const XMLFileDataList &files)
{
    return std::any_of(files.cbegin(), files.cend(), [](const XMLFileDataPtr &file) {
        // A file counts only when its document loaded and it is not the grand-totals entry.
        return file && !isGrandTotalsEntry(*file) && file->xmlDocument && !file->xmlDocument->isNull();
    });
}

bool readAnyReport(const DocumentState &state)
{
    return state.myQueryController && anyReportRead(state.myQueryController->xmlFileDataArray());
}

QString nothingReadText() { return QStringLiteral("no report of the summary could be read"); }

void pullChildrenLikeWindow(BrowserItem &item)
{
    // Items already pulled, and kinds that are always pulled, are left as they are, so calling
    // this again changes nothing.
    if (item.detailsPulled || isAlwaysPulledKind(item.code))
        return;
    const auto controller = item.queryController.lock();
    // The item holds its controller weakly; when it is gone nothing is pulled and detailsPulled
    // stays false.
    if (!controller)
        return;
    PullResult pulled = computePull(item, *controller);
    if (pulled.children)
        item.setChildren(std::move(*pulled.children));
    // Set even when the pull gave no children, so the pull is not computed again.
    item.detailsPulled = true;
}

namespace {

// The child whose name is the longest prefix of rest ending at a "/" or at
// the end; rest is cut after it.
BrowserItemPtr matchChild(const BrowserItemList &items, QString &rest)
{
    BrowserItemPtr best;
    qsizetype bestLength = -1;
    for (const BrowserItemPtr &item : items) {
        const qsizetype length = item->name.size();
        // A name no longer than the best so far is skipped, so the longest match wins. With
        // children "A" and "A/B" and rest "A/B/C", "A/B" is chosen and rest becomes "C".
        if (length <= bestLength || !rest.startsWith(item->name))
            continue;
        if (rest.size() == length || rest.at(length) == QLatin1Char('/')) {
            best = item;
            bestLength = length;
        }
    }
    if (best)
        rest = rest.mid(bestLength + 1);
    return best;
}

} // namespace

PathLookup itemAtPath(const BrowserItemList &roots, const QString &path)
{
    PathLookup lookup;
    QString rest = path;
    // Leading slashes are dropped, so "/Results" and "Results" match alike and a path of only
    // slashes is the roots.
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    if (rest.isEmpty()) {
        lookup.found = true;
        return lookup;
    }
    BrowserItemList level = roots;
    BrowserItemPtr current = matchChild(level, rest);
    // Several files put "Single Files" and "All Files" under one "Results".
    if (!current && roots.size() == 1 && roots.first()->name == QLatin1String("Results"))
        current = matchChild(roots.first()->children, rest);
    while (current) {
        if (rest.isEmpty()) {
            lookup.found = true;
            lookup.item = current;
            return lookup;
        }
        // Children are pulled only when the walk goes below an item, so the item returned is left
        // unpulled; the page command pulls it itself.
        pullChildrenLikeWindow(*current);
        current = matchChild(current->children, rest);
    }
    // The unmatched remainder: "Layouts/X" fails at "X" when Layouts matched but has no child X.
    lookup.failedAt = rest;
    return lookup;
}

QJsonObject itemJson(const BrowserItem &item)
{
    QJsonObject detail;
    for (auto it = item.detailData.cbegin(); it != item.detailData.cend(); ++it)
        detail.insert(it.key(), it.value());
    return QJsonObject { { QStringLiteral("name"), item.name }, { QStringLiteral("code"), queryTypeName(item.code) },
        { QStringLiteral("identifier"), item.identifier() }, { QStringLiteral("isLeaf"), item.isLeaf },
        { QStringLiteral("detailData"), detail } };
}

} // namespace vantrel::probe

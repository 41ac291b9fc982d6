#pragma once

#include "loading/documentstate.h"
#include "model/browseritem.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>
#include <optional>

namespace vantrel::probe {

// A DDR opened through the window's import road without a window.
struct HeadlessDDR {
    std::unique_ptr<DocumentState> state = std::make_unique<DocumentState>();
    // The import's issue lines, in the order of the log.
    QStringList issues;
};

// Runs the import of a summary to its end and prints its issue lines on
// standard error (see printIssueLines). On a refusal, and when not one
// database file's report could be read: none, and the reason in `error`.
std::optional<HeadlessDDR> importHeadless(const QString &summaryPath, QString &error);

// The lines of a document's issue log, then those of the TopCallStats.log
// read with it.
QStringList importIssueLines(const DocumentState &state);
// Each line on standard error as "ddrprobe: <line>".
void printIssueLines(const QStringList &lines);
// True when the import read the report of at least one database file.
// True when at least one database file's report was read.
bool anyReportRead(const XMLFileDataList &files);
bool readAnyReport(const DocumentState &state);
// "no report of the summary could be read", the refusal of a DDR whose
// every report was missing or refused.
QString nothingReadText();

// Fills an item's children the way the window does when it is chosen:
// children from the engine, numbered and sorted for list kinds, detail data
// from the generator where the list left none. Pulled items keep theirs.
void pullChildrenLikeWindow(BrowserItem &item);

// The item reached by a path of item names joined by "/" (a name holding
// "/" is matched whole). The first name may skip a single "Results" root.
// Empty, or "/", is the roots themselves: a null item.
struct PathLookup {
    bool found = false;
    BrowserItemPtr item; // null for the roots
    QString failedAt; // the part of the path that matched nothing
};
PathLookup itemAtPath(const BrowserItemList &roots, const QString &path);

// An item as the probe prints it: name, kind, identifier, leaf flag and
// detail data.
QJsonObject itemJson(const BrowserItem &item);

} // namespace vantrel::probe

#pragma once

#include "loading/importhost.h"
#include "loading/importprogress.h"
#include "loading/selectionmemory.h"
#include "model/browseritem.h"
#include "model/xmlfiledata.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>
#include <optional>

namespace vantrel {

struct DocumentState;

// Loads a DDR into a window: the summary is read and checked on the main
// thread, then every file's report is read, parsed and mapped in parallel
// (largest first), each task writing only its own record, and the window is
// completed on the main thread. The window is reached only through
// ImportHost and DocumentState, so the same road runs headless.
//
// A new import (Refresh during a load) supersedes the running one: the older
// import's per-file results and completion are dropped on the main thread.
class ImportProcess : public QObject
{
    Q_OBJECT
public:
    ImportProcess(DocumentState &state, ImportHost &host, QObject *parent = nullptr);
    ~ImportProcess() override;

    // The window's layout is loaded: an untitled window asks for a summary
    // a quarter second later.
    void windowControllerDidLoadNib();
    // Progress bar indeterminate, then the open sheet.
    void performImportProcessSelector();
    void openSummaryPanel();
    // Records the path and runs the import; no path does nothing.
    void chooseTargetXMLFile(const std::optional<QString> &path);
    // A summary opened from the Finder or the File menu. Always succeeds; a
    // refused summary leaves the window empty without a new sheet.
    bool readFromPath(const QString &path);
    // The Refresh command: remembers the selection, empties the window and
    // imports the same summary again from the main queue.
    void reloadFromSummary();
    // The import itself, on the main thread; returns once the per-file loads
    // have started.
    void performImportProcess(const QString &summaryPath);
    void resetAfterInvalidSummary();

    // Adds one line to the issue log; empty text is ignored.
    void appendImportIssue(const QString &text);

    ImportProgress &progress() { return m_progress; }
    SelectionMemory &selectionMemory() { return m_memory; }

    // True from an accepted summary until the completion has run.
    bool isLoading() const { return m_loading; }

    // The allowed types, message and title of the open sheet.
    static OpenSummaryPanelRequest openSummaryPanelRequest();

Q_SIGNALS:
    // The summary was accepted and its files are loading on workers.
    void filesLoading();
    // The completion has run (issue alert included).
    void importDone();
    // The summary was refused and the window emptied.
    void summaryRefused();
    // The open sheet ended: with a file, whose import follows, or cancelled,
    // leaving the window as it was and nothing loading.
    void openPanelEnded(bool fileChosen);

private:
    struct Run;

    void supersedeRunningImport();
    void replaceQueryController();
    void loadFileXMLDocuments(const XMLFileDataList &records);
    void appendLoadedFile(Run &run, const BrowserItemPtr &item, const XMLFileDataPtr &record);
    // Reads a TopCallStats.log beside the summary on a worker, then finishes.
    void loadTopCallStatsLog(const std::shared_ptr<Run> &run);
    void importFinished(Run &run);
    void importCompleted(Run &run);

    DocumentState &m_state;
    ImportHost &m_host;
    ImportProgress m_progress;
    SelectionMemory m_memory;
    quint64 m_generation = 0;
    bool m_loading = false;
};

} // namespace vantrel

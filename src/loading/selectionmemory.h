#pragma once

namespace vantrel {

struct DocumentState;
class ImportHost;

// What a Refresh remembers of the browser path and the table selection, and
// how the next import's completion brings it back. Main thread only.
class SelectionMemory
{
public:
    SelectionMemory(DocumentState &state, ImportHost &host);

    void storeCurrentBrowserSelection();
    void storeCurrentTableViewSelection();
    // Both forget what they restored.
    void restoreBrowserSelectionFromSelectionIndexNames();
    void restoreCurrentTableViewSelection();
    // With the "NavAutoRunReportCard" preference on, selects the report card
    // of the single file or of "All Files".
    void forceRunReportCardIfPreferred();

private:
    DocumentState &m_state;
    ImportHost &m_host;
};

} // namespace vantrel

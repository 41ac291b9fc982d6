#pragma once

#include "loading/importhost.h"
#include "model/browseritem.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace vantrel {

struct DocumentState;

// A headless window for the import: a column browser over
// DocumentState::browserContent with one selected row per column, a table
// showing the selected item's children, a progress bar, and a log of every
// call. Used by tests and ddrprobe.
class RecordingImportHost : public ImportHost
{
public:
    explicit RecordingImportHost(DocumentState &state);

    struct RecordingProgressBar : ProgressBar {
        double minimum = 0;
        double maximum = 100;
        double current = 0;
        bool indeterminate = false;
        bool animating = false;
        bool hidden = false;

        void setMinimum(double value) override { minimum = value; }
        void setMaximum(double value) override { maximum = value; }
        double value() const override { return current; }
        void setValue(double value) override { current = value; }
        void setIndeterminate(bool on) override { indeterminate = on; }
        void startAnimation() override { animating = true; }
        void stopAnimation() override { animating = false; }
        void hide() override { hidden = true; }
    };

    // Controls that exist; switch off to act as a closed window.
    bool windowPresent = true;
    bool browserPresent = true;
    bool tableViewPresent = true;
    bool progressBarPresent = true;

    // Answers of the open sheet, in order; with none left it is cancelled.
    QList<std::optional<QString>> openPanelAnswers;
    QList<OpenSummaryPanelRequest> openPanelRequests;

    // The children a click pulls for an item not pulled yet; without it such
    // an item shows no children.
    std::function<BrowserItemList(const BrowserItemPtr &item)> childrenProvider;

    RecordingProgressBar bar;
    QList<int> selectionPath;
    QList<int> selectedTableRows;
    QString searchFieldText;
    QStringList freeformSearches;
    // One line per call: "select 1,0", "reload 0", "expand 0", ...
    QStringList calls;

    bool canShowSheet() const override;
    void showOpenSummaryPanel(const OpenSummaryPanelRequest &request,
                              std::function<void(std::optional<QString> path)> done) override;
    bool hasBrowser() const override;
    void browserContentChanged() override;
    void reloadBrowserColumn(int column) override;
    void selectBrowserRow(int row, int column) override;
    void expandOutlineRow(int row) override;
    QList<int> firstBrowserSelectionIndexPath() const override;
    void setSearchFieldText(const QString &text) override;
    void runFreeformSearch(const QString &text) override;
    bool hasTableView() const override;
    void selectTableRows(const QList<int> &rows) override;
    ProgressBar *progressBar() override;

private:
    DocumentState &m_state;
};

} // namespace vantrel

#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

namespace vantrel {

// What the open sheet for a summary shows.
struct OpenSummaryPanelRequest {
    QStringList allowedFileTypes;
    QString message;
    QString title;
};

// The window's progress indicator.
class ProgressBar
{
public:
    virtual ~ProgressBar() = default;
    virtual void setMinimum(double value) = 0;
    virtual void setMaximum(double value) = 0;
    virtual double value() const = 0;
    virtual void setValue(double value) = 0;
    virtual void setIndeterminate(bool on) = 0;
    virtual void startAnimation() = 0;
    virtual void stopAnimation() = 0;
    virtual void hide() = 0;
};

// The few window operations the import road uses. The DDR window implements
// it over its controls; tests and ddrprobe use RecordingImportHost. Called on
// the main thread only. A control that is gone (a closed window) makes its
// operations do nothing.
class ImportHost
{
public:
    virtual ~ImportHost() = default;

    // False when there is no window controller with a window to carry a sheet.
    virtual bool canShowSheet() const = 0;
    // Shows the open sheet; `done` gets the chosen file's path, or no value
    // when the user cancelled.
    virtual void showOpenSummaryPanel(const OpenSummaryPanelRequest &request,
                                      std::function<void(std::optional<QString> path)> done) = 0;

    virtual bool hasBrowser() const = 0;
    // DocumentState::browserContent was replaced or its roots changed.
    virtual void browserContentChanged() = 0;
    virtual void reloadBrowserColumn(int column) = 0;
    // Selects the row as a user's click does: the item becomes
    // lastSelectedRealObject, its children are pulled if need be and shown.
    virtual void selectBrowserRow(int row, int column) = 0;
    // Expands row `row` of the outline view, when there is one.
    virtual void expandOutlineRow(int row) = 0;
    // One row number per column, column 0 first; empty when nothing is selected.
    virtual QList<int> firstBrowserSelectionIndexPath() const = 0;

    virtual void setSearchFieldText(const QString &text) = 0;
    // Puts the text into the free-form search field and runs that search for
    // the item selected last.
    virtual void runFreeformSearch(const QString &text) = 0;

    virtual bool hasTableView() const = 0;
    // Selects exactly these rows of the table (an empty list clears it).
    virtual void selectTableRows(const QList<int> &rows) = 0;

    // The progress indicator, or null once it is gone.
    virtual ProgressBar *progressBar() = 0;
};

} // namespace vantrel

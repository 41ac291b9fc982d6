#pragma once

#include "loading/documentstate.h"
#include "loading/importhost.h"
#include "model/browseritem.h"

#include <QtCore/QHash>
#include <QtWidgets/QMainWindow>

#include <memory>

class QListWidget;
class QProgressBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace vantrel {

class ImportProcess;
class ProgressBarAdapter;

// The DDR browser window: one per opened DDR, or an empty one waiting for a
// summary. For now it shows the browser tree as far as the import builds it,
// the children of the selected item, the import's progress and its alerts.
class Document : public QMainWindow, public ImportHost
{
    Q_OBJECT
public:
    explicit Document(QWidget *parent = nullptr);
    ~Document() override;

    // A summary opened from outside (command line, file manager, File menu):
    // no open sheet; the import starts at once. Problems with the DDR are
    // shown in the window, so this always succeeds.
    bool readFromPath(const QString &path);

    bool flagSuppressLoadRequest() const;
    void setFlagSuppressLoadRequest(bool on);

    DocumentState &state() { return m_state; }
    ImportProcess &importProcess() { return *m_import; }

    // ImportHost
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

Q_SIGNALS:
    void importDone();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void windowControllerDidLoadNib();
    void rebuildBrowser();
    void addBrowserItems(QTreeWidgetItem *parent, const BrowserItemList &items, int depth);
    QTreeWidgetItem *treeItemForPath(const QList<int> &path) const;
    void browserClicked(QTreeWidgetItem *item);
    void makeCurrent(const BrowserItemPtr &item, const QList<int> &path);
    void showTableContent();

    DocumentState m_state;
    std::unique_ptr<ImportProcess> m_import;
    QTreeWidget *m_browser = nullptr;
    QListWidget *m_table = nullptr;
    QProgressBar *m_progress = nullptr;
    std::unique_ptr<ProgressBarAdapter> m_progressAdapter;
    QHash<QTreeWidgetItem *, BrowserItemPtr> m_itemsByTreeItem;
    QList<int> m_selectionPath;
    QString m_searchFieldText;
    bool m_nibLoaded = false;
};

} // namespace vantrel

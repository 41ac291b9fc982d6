#pragma once

#include "model/browseritem.h"
#include "window/common/exportpanels.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace vantrel {

class Document;

// ---- window actions ---------------------------------------------------------

// "Export Table as CSV…": the table's shown columns and rows as they stand
// now, saved where the user says ("Export.CSV" proposed), written whole;
// a failed write shows the "Error" alert.
void exportTableAsCSV(Document &document);
// "Export Results Page as HTML…": the results page ("export.htm" proposed);
// refused with an alert while the table is shown; nothing for an empty page.
void exportResultPageAsHTML(Document &document);
// "Export DDR to Diffable Text…": asks for a folder and runs the export on a
// worker with a progress panel and a Cancel button; closing the window
// cancels it. Ends with one alert saying whether every page was written.
void exportDiffableText(Document &document);

// The CSV text of the window's table as it stands.
QString documentTableCSVText(Document &document);

// Copies the items in FileMaker's form (the first item's family decides;
// items of other families are left out). An empty list changes nothing.
// True when something was copied.
bool copyItemsForFileMaker(const BrowserItemList &items);
// Copies the items' XML text in the application's own snippet; nothing when
// no item has an element.
bool copyItemsAsXMLText(const BrowserItemList &items);
// Connects the copy requests of the window's context menus (table rows and
// browser cells) to the copy operations; the status line says what was copied.
void connectClipboardActions(Document &document);

// The diffable-text export of one window, running. A child of the window:
// destroying it (the window closing) cancels the worker and waits for it.
class DiffableTextExportJob : public QObject
{
    Q_OBJECT
public:
    DiffableTextExportJob(Document &document, const QString &targetFolder);
    ~DiffableTextExportJob() override;
    void cancel();
    bool isRunning() const;

Q_SIGNALS:
    // After the final alert was shown.
    void finished(bool complete);

private:
    // On the main thread once the worker has ended the export.
    void exportEnded();

    struct Private;
    std::unique_ptr<Private> d;
    bool m_ended = false;
};

} // namespace vantrel

#pragma once

#include "model/xmldocument.h"
#include "model/xmlfiledata.h"
#include "query/querycontroller.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <atomic>
#include <functional>

namespace vantrel {

inline const QString kDiffableTextFolderName = QStringLiteral("Vantrel_Diffable_Text");

// One page of the tree: an element and where its text goes (relative to the
// chosen folder, components joined by "/").
struct DiffTextPage {
    XmlNode node;
    QString folder;
    QString fileName;
};

// Everything an export will write, decided before anything is written: the
// folders in creation order (each after its parent) and the pages.
struct DiffTextPlan {
    QStringList folders;
    QList<DiffTextPage> pages;
};

// The tree of the files: a folder per file (from its link), the file's page,
// "Base Tables" with a folder and page per table and a "Fields" folder with
// a page per field. Names are made safe and unique per folder; a file
// without a parsed report gets its folder only.
DiffTextPlan planDiffableText(const XMLFileDataList &files);

struct DiffTextExportResult {
    QString rootPath; // the "Vantrel_Diffable_Text" folder
    bool rootCreated = false;
    bool cancelled = false;
    int pagesTotal = 0;
    int pagesWritten = 0;
    int pagesFailed = 0; // pages not written because a write or their folder failed
    int pagesWithoutItem = 0; // elements the engine gives no item for: no page, no failure
    int foldersFailed = 0;
    QStringList problems; // the first few reasons, for the console

    bool complete() const { return rootCreated && !cancelled && pagesFailed == 0 && foldersFailed == 0; }
};

// The one alert that ends an export.
struct DiffTextExportAlert {
    bool failure = false; // shown as a refusal ("Cancel" button) when true
    QString message;
    QString informative;
};
DiffTextExportAlert diffTextExportAlert(const DiffTextExportResult &result);

// Writes a DDR as a folder tree of plain texts, one per file, base table and
// field: the text of the element's detail page. Runs on any one thread with
// engines of its own; it holds the file records (and so their parsed
// reports) and its engine for as long as it lives, so the window may refresh
// or close meanwhile.
class DiffTextExporter
{
public:
    DiffTextExporter();

    QString targetFolder;
    XMLFileDataList xmlFileDataArray;
    QList<QVariantMap> tableColumns;
    QueryControllerPtr myQueryController;

    struct Control {
        const std::atomic<bool> *cancel = nullptr;
        // (pages done, pages in all); called from the exporting thread.
        std::function<void(int, int)> progress;
    };

    // A fresh engine over the exporter's files and columns.
    void prepareEngines();
    // The whole export. Never throws; every failure is in the result.
    DiffTextExportResult run(const Control &control);
    DiffTextExportResult run();

    // The plain text of one element's detail page (empty when the page
    // cannot be read); none when the engine gives no item for the element,
    // which then gets no page. Safe on several threads at once.
    std::optional<QString> pageText(const XmlNode &node);
};

} // namespace vantrel

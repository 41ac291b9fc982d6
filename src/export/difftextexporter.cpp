/*
 * Exports a DDR as a tree of plain-text pages in two phases. planDiffableText first decides every
 * folder and file name from the parsed reports, with UniqueNames keeping names unique per folder.
 * run then makes the folders one by one under the resolved chosen folder, each only if its parent
 * was made, and builds and writes the pages in parallel, each page's outcome kept in its own slot.
 * The slots are tallied in plan order into a DiffTextExportResult, which diffTextExportAlert turns
 * into the closing alert.
 */
#include "export/difftextexporter.h"

#include "export/atomicwrite.h"
#include "export/exportpaths.h"
#include "export/htmltext.h"

#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "sidebar/sidebargenerator.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QSet>

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

// Caps the reasons kept in the result; further failures are still counted but leave no text.
constexpr int kMaxProblems = 20;

QString joinPath(const QString &folder, const QString &name) { return folder + QLatin1Char('/') + name; }

// A link's folder name: the link without ".//", every "." of a name made "_".
QString folderNameForLink(const QString &link)
{
    // Example: ".//Sales.fmp12" becomes "Sales_fmp12".
    QString name = link;
    name.remove(QStringLiteral(".//"));
    name.replace(QLatin1Char('.'), QLatin1Char('_'));
    return sanitizePathComponent(name);
}

QString baseNameForElement(const QString &name)
{
    QString base = name;
    base.replace(QLatin1Char('.'), QLatin1Char('_'));
    return sanitizePathComponent(base);
}

const QString kTxt = QStringLiteral(".txt");

} // namespace

DiffTextPlan planDiffableText(const XMLFileDataList &files)
{
    DiffTextPlan plan;
    const QString root = kDiffableTextFolderName;
    plan.folders.append(root);
    UniqueNames fileFolders;
    for (const XMLFileDataPtr &file : files) {
        if (!file)
            continue;
        // File folders get names unique within the root; the suffix is empty because this names a
        // folder.
        const QString fileFolder = joinPath(root, fileFolders.claim(folderNameForLink(file->fileLink), QString()));
        plan.folders.append(fileFolder);
        // A file without a parsed report keeps its folder but gets nothing planned below it.
        if (!file->xmlDocument)
            continue;
        const XmlNode document = file->xmlDocument->node();
        UniqueNames inFileFolder;
        // The tables folder and the file's page share one namespace, the file's folder.
        const QString tablesFolder = joinPath(fileFolder, inFileFolder.claim(QStringLiteral("Base Tables"), QString()));
        const XmlNode fileElement = xpathFirstNode(document, "/FMPReport/File");
        if (!fileElement.isNull()) {
            const QString name = inFileFolder.claim(baseNameForElement(attributeValue(fileElement, "name")), kTxt);
            plan.pages.append({ fileElement, fileFolder, name });
        }
        // Appended after its parent and before its own children, which keeps the folder list in
        // creation order.
        plan.folders.append(tablesFolder);
        UniqueNames tableFolders;
        for (const XmlNode &table : xpathNodes(document, "/FMPReport/File/BaseTableCatalog/BaseTable")) {
            const QString tableName = tableFolders.claim(
                baseNameForElement(attributeValue(table, "name")), QString(), attributeValue(table, "id"));
            const QString tableFolder = joinPath(tablesFolder, tableName);
            plan.folders.append(tableFolder);
            UniqueNames inTableFolder;
            // The table page and the "Fields" folder share the table's folder: a table named
            // "Fields" gets "Fields.txt" beside the folder.
            plan.pages.append({ table, tableFolder, inTableFolder.claim(tableName, kTxt) });
            const QString fieldsFolder
                = joinPath(tableFolder, inTableFolder.claim(QStringLiteral("Fields"), QString()));
            plan.folders.append(fieldsFolder);
            UniqueNames fieldNames;
            for (const XmlNode &field : xpathNodes(table, "./FieldCatalog/Field")) {
                const QString fieldName = fieldNames.claim(
                    baseNameForElement(attributeValue(field, "name")), kTxt, attributeValue(field, "id"));
                plan.pages.append({ field, fieldsFolder, fieldName });
            }
        }
    }
    return plan;
}

DiffTextExportAlert diffTextExportAlert(const DiffTextExportResult &result)
{
    // Checked in order of weight: a missing root outranks a cancel, which outranks failed pages;
    // pages without an item never make an export fail.
    if (!result.rootCreated)
        return { true, QStringLiteral("Error"),
            QStringLiteral("The export could not be completed.\rThe folder \"") + kDiffableTextFolderName
                + QStringLiteral("\" could not be made in the chosen folder; no page was written.") };
    if (result.cancelled)
        return { true, QStringLiteral("Export Cancelled"),
            QString::number(result.pagesWritten) + QStringLiteral(" of ") + QString::number(result.pagesTotal)
                + QStringLiteral(" pages were written before the export was cancelled.") };
    if (result.pagesFailed > 0 || result.foldersFailed > 0) {
        QString text = QStringLiteral("The export could not be completed.\r") + QString::number(result.pagesFailed)
            + QStringLiteral(" of ") + QString::number(result.pagesTotal)
            + QStringLiteral(" pages could not be written; the others were written.");
        if (!result.problems.isEmpty())
            text += QStringLiteral("\rFirst problem: ") + result.problems.first();
        return { true, QStringLiteral("Error"), text };
    }
    return { false, QStringLiteral("Done"), QStringLiteral("Export DDR to Diffable Text Complete") };
}

DiffTextExporter::DiffTextExporter()
    : myQueryController(QueryController::create())
{ }

void DiffTextExporter::prepareEngines()
{
    // Replaces the engine made by the constructor, so it works over the files and columns as they
    // are set at this point.
    myQueryController = QueryController::create();
    myQueryController->setTableColumns(tableColumns);
    myQueryController->setXMLFileDataArray(xmlFileDataArray);
}

std::optional<QString> DiffTextExporter::pageText(const XmlNode &node)
{
    const BrowserItemPtr item = myQueryController->makeReferenceBrowserItem(node);
    if (!item)
        return std::nullopt;
    item->detailData = myQueryController->detailDataForBrowserItem(*item);
    // A page builder of its own per page: pages are built on several threads at once.
    const SidebarGenerator pages(myQueryController.get(), tableColumns);
    // An unreadable page becomes empty text, which is still written as a page.
    return plainTextFromHTML(pages.sidebarTextForBrowserItem(*item).toUtf8()).value_or(QString());
}

DiffTextExportResult DiffTextExporter::run() { return run(Control {}); }

DiffTextExportResult DiffTextExporter::run(const Control &control)
{
    DiffTextExportResult result;
    const auto note = [&result](const QString &problem) {
        if (result.problems.size() < kMaxProblems)
            result.problems.append(problem);
    };
    // Read afresh at each call, so a cancel set while pages run stops every page not yet started.
    const auto cancelled = [&control]() { return control.cancel && control.cancel->load(); };

    const DiffTextPlan plan = planDiffableText(xmlFileDataArray);
    result.pagesTotal = int(plan.pages.size());
    // Empty when the chosen folder does not exist; every path below is built from this resolved
    // form.
    const QString chosen = QFileInfo(targetFolder).canonicalFilePath();
    result.rootPath = QDir(targetFolder).filePath(kDiffableTextFolderName);
    if (chosen.isEmpty() || !QFileInfo(chosen).isDir()) {
        note(QStringLiteral("the chosen folder does not exist: ") + targetFolder);
        result.pagesFailed = result.pagesTotal;
        return result;
    }

    QSet<QString> madeFolders;
    for (const QString &folder : plan.folders) {
        // The plan lists each folder after its parent, so one pass suffices; a folder whose parent
        // failed counts as failed without a reason of its own.
        const qsizetype slash = folder.lastIndexOf(QLatin1Char('/'));
        if (slash >= 0 && !madeFolders.contains(folder.left(slash))) {
            ++result.foldersFailed; // its parent failed: nothing below it is written
            continue;
        }
        QString reason;
        if (makeConfinedFolder(chosen, folder, reason)) {
            madeFolders.insert(folder);
        } else {
            ++result.foldersFailed;
            note(reason);
        }
    }
    // Every other folder lies below the root, so without the root nothing below it was made.
    result.rootCreated = madeFolders.contains(kDiffableTextFolderName);
    if (!result.rootCreated) {
        result.pagesFailed = result.pagesTotal;
        return result;
    }

    prepareEngines();
    // Pages are independent: they are built and written in parallel, each
    // into its own slot, and tallied in plan order afterwards.
    enum class Outcome : char { NotTried, Written, Failed, NoPage };
    // Each worker writes only its own index, so the vectors need no lock; NotTried marks pages
    // skipped after a cancel.
    std::vector<Outcome> outcomes(plan.pages.size(), Outcome::NotTried);
    std::vector<QString> reasons(plan.pages.size());
    QMutex progressMutex;
    int done = 0;
    Dispatch::concurrentForEach(plan.pages.size(), [&](std::size_t i) {
        if (cancelled())
            return;
        const DiffTextPage &page = plan.pages.at(qsizetype(i));
        // A page counts as failed until it is written; one whose folder was not made stays Failed
        // with no reason.
        outcomes[i] = Outcome::Failed;
        if (madeFolders.contains(page.folder)) {
            const QString path = joinPath(chosen, joinPath(page.folder, page.fileName));
            const QFileInfo existing(path);
            // An existing link at the page's path is refused when it resolves outside the chosen
            // folder.
            if (existing.isSymLink() && !isPathInside(chosen, existing.canonicalFilePath())) {
                reasons[i] = QStringLiteral("leads outside the chosen folder: ") + path;
            } else if (const std::optional<QString> text = pageText(page.node); !text) {
                outcomes[i] = Outcome::NoPage;
            } else if (const std::optional<FileWriteError> error
                = writeFileAtomically(path, text->toUtf8(), WriteDurability::Atomic)) {
                reasons[i] = path + QStringLiteral(": ") + error->description;
            } else {
                outcomes[i] = Outcome::Written;
            }
        }
        // Under the lock, so the counts reach the caller in order.
        QMutexLocker locker(&progressMutex);
        // Only pages actually tried are counted, since a cancelled page returns before this point.
        ++done;
        if (control.progress)
            control.progress(done, result.pagesTotal);
    });
    // Tallied in plan order, so the kept problems are the plan's first failures, not those of
    // whichever thread finished first.
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        if (outcomes[i] == Outcome::Written)
            ++result.pagesWritten;
        else if (outcomes[i] == Outcome::Failed)
            ++result.pagesFailed;
        else if (outcomes[i] == Outcome::NoPage)
            ++result.pagesWithoutItem;
        if (!reasons[i].isEmpty())
            note(reasons[i]);
    }
    // A cancel that arrives after every page was tried reports a finished export, not a cancelled
    // one.
    result.cancelled = cancelled() && std::find(outcomes.begin(), outcomes.end(), Outcome::NotTried) != outcomes.end();
    return result;
}

} // namespace vantrel

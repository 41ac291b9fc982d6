/*
 * Keeps the open windows and makes new ones from a table of factories keyed by type name. Each
 * window goes through addDocument, which lists it, installs its menu, wires the no-DDR hint for
 * DDR windows and shows it. Opening a summary by path first reuses an idle DDR window, the active
 * one preferred, before making a new one. The list holds QPointers, so deleted windows drop out of
 * documents() and are pruned on each add; the destructor deletes whatever windows remain.
 */
#include "app/ddrdocumentcontroller.h"

#include "loading/importprocess.h"
#include "platform/logging.h"
#include "window/comparison/diffcomparisonlistdocument.h"
#include "window/comparison/diffdocument.h"
#include "window/browser/document.h"
#include "window/common/filepanels.h"
#include "window/common/windowplacement.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>

namespace vantrel {

namespace {

// A cancelled open sheet leaves a window without a DDR: its status line says
// how to open one until a file is chosen. A label, not a passing message,
// which the menus' status tips would wipe.
void sayHowToOpenAfterCancel(Document *document)
{
    // The hint is a status bar label found by its object name, so it is made once and afterwards
    // only shown or hidden each time the panel ends.
    QObject::connect(&document->importProcess(), &ImportProcess::openPanelEnded, document,
        [document](bool fileChosen) {
            auto *hint = document->statusBar()->findChild<QLabel *>(DDRDocumentController::NoDDRHintName);
            // A chosen file, or content already shown, hides any existing hint instead of showing
            // it.
            if (fileChosen || !document->state().browserContent.isEmpty()) {
                if (hint)
                    hint->hide();
                return;
            }
            if (!hint) {
                hint = new QLabel(DDRDocumentController::NoDDRHint, document->statusBar());
                hint->setObjectName(DDRDocumentController::NoDDRHintName);
                hint->setTextFormat(Qt::PlainText);
                // Stretch 1 lets the label take the status bar's free width.
                document->statusBar()->addWidget(hint, 1);
            }
            hint->show();
        });
}

} // namespace

DDRDocumentController::DDRDocumentController(QObject *parent)
    : QObject(parent)
{
    registerDocumentType(DefaultType, [] { return new Document; });
    registerDocumentType(DiffDocumentType, [] { return new DiffDocument; });
    registerDocumentType(DiffComparisonListType, [] { return new DiffComparisonListDocument; });
}

DDRDocumentController::~DDRDocumentController()
{
    // This deletes each window still alive. A QPointer to a window deleted elsewhere yields null,
    // and deleting null does nothing.
    for (const QPointer<QMainWindow> &window : std::as_const(m_documents))
        delete window.data();
}

void DDRDocumentController::registerDocumentType(const QString &typeName, Factory factory)
{
    m_factories.insert(typeName, std::move(factory));
}

void DDRDocumentController::unregisterDocumentType(const QString &typeName)
{
    m_factories.remove(typeName);
}

QMainWindow *DDRDocumentController::makeUntitledDocumentOfType(const QString &typeName) const
{
    const auto it = m_factories.constFind(typeName);
    // An unknown type gives null, which addDocument ignores.
    return it == m_factories.constEnd() ? nullptr : (*it)();
}

void DDRDocumentController::setMenuInstaller(std::function<void(QMainWindow *)> installer)
{
    m_menuInstaller = std::move(installer);
}

void DDRDocumentController::addDocument(QMainWindow *window)
{
    if (!window)
        return;
    // Pointers to windows already deleted are pruned before the new one is appended, so dead
    // entries do not pile up.
    m_documents.removeAll(nullptr);
    m_documents.append(window);
    if (m_menuInstaller)
        m_menuInstaller(window);
    if (auto *document = qobject_cast<Document *>(window))
        sayHowToOpenAfterCancel(document);
    showOnScreen(window);
    Q_EMIT documentAdded(window);
}

QList<QMainWindow *> DDRDocumentController::documents() const
{
    QList<QMainWindow *> open;
    for (const QPointer<QMainWindow> &window : m_documents) {
        if (window)
            open.append(window);
    }
    return open;
}

QMainWindow *DDRDocumentController::newDocument()
{
    QMainWindow *window = makeUntitledDocumentOfType(DefaultType);
    addDocument(window);
    return window;
}

Document *DDRDocumentController::idleDocument() const
{
    // Never given a summary, or its open sheet was cancelled: nothing shown,
    // nothing loading.
    const auto idle = [](QMainWindow *window) {
        auto *document = qobject_cast<Document *>(window);
        const bool isIdle = document && document->windowFilePath().isEmpty()
            && document->state().browserContent.isEmpty() && !document->importProcess().isLoading();
        return isIdle ? document : nullptr;
    };
    const QList<QMainWindow *> open = documents();
    auto *active = qobject_cast<QMainWindow *>(QApplication::activeWindow());
    // The active window wins when it is idle. Otherwise the result is the first idle window in
    // list order, or null.
    if (open.contains(active) && idle(active))
        return idle(active);
    for (QMainWindow *window : open) {
        if (Document *document = idle(window))
            return document;
    }
    return nullptr;
}

Document *DDRDocumentController::openDocumentAtPath(const QString &path)
{
    // A window left empty (its open sheet was cancelled) takes the summary
    // rather than standing idle beside a new one.
    if (Document *document = idleDocument()) {
        // This is set in both branches before readFromPath, so a window given a path does not go
        // on to ask for a summary of its own.
        document->setFlagSuppressLoadRequest(true);
        if (auto *hint = document->statusBar()->findChild<QLabel *>(NoDDRHintName))
            hint->hide();
        // A reused window stays open and listed whatever readFromPath returns. Only a new window
        // is discarded when the read fails.
        document->readFromPath(path);
        document->raise();
        document->activateWindow();
        return document;
    }
    auto *document = new Document;
    document->setFlagSuppressLoadRequest(true);
    if (!document->readFromPath(path)) {
        // A new window that fails to read is deleted before it was ever listed or shown, and the
        // caller gets null.
        delete document;
        return nullptr;
    }
    addDocument(document);
    return document;
}

void DDRDocumentController::newDocument_DDR()
{
    newDocument();
}

void DDRDocumentController::newDocument_DDR_Clipboard()
{
    auto *document = new Document;
    // This window is added without a load request, unlike the window from newDocument.
    document->setFlagSuppressLoadRequest(true);
    addDocument(document);
}

void DDRDocumentController::newDocument_DIFF()
{
    qCDebug(lcApp) << "DDRDocumentController->newDocument_DIFF";
    addDocument(makeUntitledDocumentOfType(DiffDocumentType));
}

void DDRDocumentController::newDocument_DiffComparisonList()
{
    qCDebug(lcApp) << "DiffComparisonListDocument->newDocument_DIFF";
    QMainWindow *window = makeUntitledDocumentOfType(DiffComparisonListType);
    if (!window) {
        qCDebug(lcApp) << "Problem!!!";
        return;
    }
    addDocument(window);
}

void DDRDocumentController::openDocument()
{
    const OpenSummaryPanelRequest request = ImportProcess::openSummaryPanelRequest();
    showOpenPanel(QApplication::activeWindow(), {request.allowedFileTypes, request.message, request.title},
                  [self = QPointer<DDRDocumentController>(this)](std::optional<QString> path) {
                      if (self && path)
                          self->openDocumentAtPath(*path);
                  });
}

} // namespace vantrel

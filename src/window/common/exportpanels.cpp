/*
 * Routes export save and folder panels through a replaceable ExportPanels held in an atomic global
 * pointer, falling back to a static QtExportPanels when none is set. The Qt versions build a
 * QFileDialog and hand it to openFileDialog, which answers done once with a path or none; the
 * recorder answers from its queue at once. saveExportBytes chains the save panel to an atomic file
 * write and turns a failed write into a logged alert.
 */
#include "window/common/exportpanels.h"

#include "window/common/filepanels.h"

#include "export/atomicwrite.h"
#include "platform/alerts.h"
#include "platform/logging.h"

#include <QtWidgets/QFileDialog>

#include <atomic>

namespace vantrel {

namespace {

// Not owned: setInstance keeps the caller's pointer, so the installed object must outlive every
// call of exportPanels.
std::atomic<ExportPanels *> g_exportPanels { nullptr };

void reportWriteFailure(const FileWriteError &error, const QString &path)
{
    qCInfo(lcApp) << "export failed:" << path << error.description;
    showAlert(QStringLiteral("Error"), exportFailureInformativeText(error, path));
}

} // namespace

ExportPanels &exportPanels()
{
    // Built on first call and used only while nothing is installed; installing later switches
    // every following call to the installed panels.
    static QtExportPanels fallback;
    if (ExportPanels *installed = ExportPanels::instance())
        return *installed;
    return fallback;
}

ExportPanels *ExportPanels::instance() { return g_exportPanels.load(); }

void ExportPanels::setInstance(ExportPanels *exportPanels) { g_exportPanels.store(exportPanels); }

void QtExportPanels::showSavePanel(QWidget *window, const QString &proposedName, Done done)
{
    auto *dialog = new QFileDialog(window);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->selectFile(proposedName);
    openFileDialog(dialog, window, std::move(done));
}

void QtExportPanels::showFolderPanel(QWidget *window, const QString &prompt, const QString &message, Done done)
{
    auto *dialog = new QFileDialog(window, message);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::Directory);
    dialog->setOption(QFileDialog::ShowDirsOnly);
    dialog->setLabelText(QFileDialog::Accept, prompt);
    openFileDialog(dialog, window, std::move(done));
}

void RecordingExportPanels::showSavePanel(QWidget *, const QString &proposedName, Done done)
{
    shown.append({ QStringLiteral("save"), proposedName });
    // Calls done before returning, whereas the dialogs answer only when the user closes them.
    done(answers.isEmpty() ? std::nullopt : answers.takeFirst());
}

void RecordingExportPanels::showFolderPanel(QWidget *, const QString &prompt, const QString &, Done done)
{
    shown.append({ QStringLiteral("folder"), prompt });
    done(answers.isEmpty() ? std::nullopt : answers.takeFirst());
}

void saveExportBytes(QWidget *window, const QString &proposedName, const QByteArray &bytes)
{
    // The bytes are captured by copy, since the dialog answers after this function has returned.
    exportPanels().showSavePanel(window, proposedName, [bytes](std::optional<QString> path) {
        if (!path)
            return;
        if (const std::optional<FileWriteError> error = writeFileAtomically(*path, bytes))
            reportWriteFailure(*error, *path);
    });
}

} // namespace vantrel

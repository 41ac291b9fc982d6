/*
 * Serves open panels through an installed FilePanels kept in an atomic global pointer; with none
 * installed the request is logged and answered as cancelled. QtFilePanels prepares a Qt-drawn
 * QFileDialog with the request's title, message and suffix filter, then openFileDialog shows it
 * modally and turns its finished signal into one call of done. RecordingFilePanels records each
 * request and answers at once from its queue.
 */
#include "window/common/filepanels.h"

#include "platform/logging.h"

#include <QtWidgets/QFileDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>

#include <atomic>
#include <memory>

namespace vantrel {

namespace {
std::atomic<FilePanels *> g_panels{nullptr};
}

FilePanels *FilePanels::instance()
{
    return g_panels.load();
}

void FilePanels::setInstance(FilePanels *panels)
{
    g_panels.store(panels);
}

void showOpenPanel(QWidget *window, const OpenPanelRequest &request, FilePanels::Done done)
{
    if (FilePanels *panels = FilePanels::instance()) {
        panels->showOpenPanel(window, request, std::move(done));
        return;
    }
    qCInfo(lcApp) << "no file panels installed:" << request.title;
    done(std::nullopt);
}

void QtFilePanels::showOpenPanel(QWidget *window, const OpenPanelRequest &request, Done done)
{
    auto *dialog = new QFileDialog(window, request.title);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog, so the message can sit above its buttons as a sheet's does.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The message is added only when there is one and the dialog's layout is a grid; the wrapping
    // label takes a new row below all existing rows and spans every column.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog->layout()); grid && !request.message.isEmpty()) {
        auto *label = new QLabel(request.message, dialog);
        label->setWordWrap(true);
        grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    }
    QStringList patterns;
    for (const QString &type : request.allowedFileTypes)
        patterns.append(QStringLiteral("*.") + type);
    // A filter is set only when suffixes were given; title "Open" with types xml and txt gives
    // "Open (*.xml *.txt)".
    if (!patterns.isEmpty())
        dialog->setNameFilter(request.title + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    openFileDialog(dialog, window, std::move(done));
}

void openFileDialog(QFileDialog *dialog, QWidget *window, FilePanels::Done done)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    // Shared flag so done runs at most once, even if finished is emitted again before the dialog
    // is deleted.
    auto answered = std::make_shared<bool>(false);
    QObject::connect(dialog, &QFileDialog::finished, dialog, [dialog, done = std::move(done), answered](int result) {
        if (*answered)
            return;
        *answered = true;
        const QStringList files = dialog->selectedFiles();
        // Only an accepted dialog with a selection answers a path, its first selected file;
        // anything else counts as cancelled.
        if (result == QDialog::Accepted && !files.isEmpty())
            done(files.first());
        else
            done(std::nullopt);
    });
    dialog->open();
}

void RecordingFilePanels::showOpenPanel(QWidget *window, const OpenPanelRequest &request, Done done)
{
    shown.append({window, request});
    done(answers.isEmpty() ? std::nullopt : answers.takeFirst());
}

} // namespace vantrel

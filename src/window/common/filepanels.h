#pragma once

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

class QFileDialog;
class QWidget;

namespace vantrel {

struct OpenPanelRequest {
    QStringList allowedFileTypes; // suffixes without the dot
    QString message;
    QString title;
};

// Open panels. The application installs Qt file dialogs; tests install a
// recorder. A panel shown on a window is a sheet of that window (window
// modal); `done` gets the chosen path, or no value when the user cancelled.
class FilePanels
{
public:
    using Done = std::function<void(std::optional<QString> path)>;

    virtual ~FilePanels() = default;
    virtual void showOpenPanel(QWidget *window, const OpenPanelRequest &request, Done done) = 0;

    static FilePanels *instance();
    static void setInstance(FilePanels *panels);
};

// Shows the open panel through the installed instance; with none installed
// the panel counts as cancelled.
void showOpenPanel(QWidget *window, const OpenPanelRequest &request, FilePanels::Done done);

// Opens a prepared Qt file dialog as a sheet of `window` (application modal
// without one) and answers `done` once: the chosen path, or no value when it
// was cancelled. The dialog deletes itself when it closes.
void openFileDialog(QFileDialog *dialog, QWidget *window, FilePanels::Done done);

class QtFilePanels : public FilePanels
{
public:
    void showOpenPanel(QWidget *window, const OpenPanelRequest &request, Done done) override;
};

// Keeps every panel it is asked to show and answers from `answers` in order;
// with none left the panel is cancelled.
class RecordingFilePanels : public FilePanels
{
public:
    struct Shown {
        QPointer<QWidget> window;
        OpenPanelRequest request;
    };

    void showOpenPanel(QWidget *window, const OpenPanelRequest &request, Done done) override;

    QList<std::optional<QString>> answers;
    QList<Shown> shown;
};

} // namespace vantrel

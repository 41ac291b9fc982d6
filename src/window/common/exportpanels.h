#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>
#include <optional>

class QWidget;

namespace vantrel {

// Save and folder panels of the exports, shown as sheets of the window. The
// window's Qt dialogs are used unless another instance (a recorder in tests)
// is installed; `done` gets the chosen path, or none when cancelled.
class ExportPanels
{
public:
    using Done = std::function<void(std::optional<QString> path)>;
    virtual ~ExportPanels() = default;
    virtual void showSavePanel(QWidget *window, const QString &proposedName, Done done) = 0;
    virtual void showFolderPanel(QWidget *window, const QString &prompt, const QString &message, Done done) = 0;

    static ExportPanels *instance();
    static void setInstance(ExportPanels *panels);
};

class QtExportPanels : public ExportPanels
{
public:
    void showSavePanel(QWidget *window, const QString &proposedName, Done done) override;
    void showFolderPanel(QWidget *window, const QString &prompt, const QString &message, Done done) override;
};

// Answers from `answers` in order (none left: cancelled) and keeps requests.
class RecordingExportPanels : public ExportPanels
{
public:
    struct Shown {
        QString kind; // "save" or "folder"
        QString text; // proposed name, or prompt
    };
    void showSavePanel(QWidget *window, const QString &proposedName, Done done) override;
    void showFolderPanel(QWidget *window, const QString &prompt, const QString &message, Done done) override;
    QList<std::optional<QString>> answers;
    QList<Shown> shown;
};

// The installed panels, or the window's Qt dialogs when none is installed.
ExportPanels &exportPanels();

// Asks where to save the bytes ("proposedName" proposed) and writes them
// whole; a failed write shows the "Error" alert, a cancelled panel does
// nothing.
void saveExportBytes(QWidget *window, const QString &proposedName, const QByteArray &bytes);

} // namespace vantrel

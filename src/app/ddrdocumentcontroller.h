#pragma once

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

class QMainWindow;

namespace vantrel {

class Document;

// Keeps the open windows and makes new ones by document type: the DDR
// browser is the default type, "DiffDocument" the progressive comparison and
// "DiffComparisonListDocument" the comparison list. Main thread only.
class DDRDocumentController : public QObject
{
    Q_OBJECT
public:
    using Factory = std::function<QMainWindow *()>;

    static inline const QString DefaultType = QStringLiteral("Document");
    static inline const QString DiffDocumentType = QStringLiteral("DiffDocument");
    static inline const QString DiffComparisonListType = QStringLiteral("DiffComparisonListDocument");

    explicit DDRDocumentController(QObject *parent = nullptr);
    ~DDRDocumentController() override;

    void registerDocumentType(const QString &typeName, Factory factory);
    void unregisterDocumentType(const QString &typeName);
    // A new, not yet shown window of that type; null for an unknown type.
    QMainWindow *makeUntitledDocumentOfType(const QString &typeName) const;

    // Takes the window into the list, gives it the main menu and shows it
    // fully on the screen.
    void addDocument(QMainWindow *window);

    // What a DDR window that holds no DDR says in its status line once its
    // open sheet was cancelled.
    static inline const QString NoDDRHint = QStringLiteral(
        "No DDR is open. To open one, choose File \u203A Open\u2026 or Browse \u203A Import DDR Summary... "
        "and pick the Summary.xml that FileMaker Pro wrote.");
    static inline const QString NoDDRHintName = QStringLiteral("noDDRHint");
    QList<QMainWindow *> documents() const;

    // Every window added from now on gets its menu bar from here.
    void setMenuInstaller(std::function<void(QMainWindow *)> installer);

    // One untitled window of the default type, shown; it asks for a summary
    // once it is ready.
    QMainWindow *newDocument();
    // A window for the summary at `path`, shown without an open sheet: a DDR
    // window that holds nothing and loads nothing takes it, the active one
    // first; otherwise a new window.
    Document *openDocumentAtPath(const QString &path);

    // The menu actions.
    void newDocument_DDR();
    void newDocument_DDR_Clipboard();
    void newDocument_DIFF();
    void newDocument_DiffComparisonList();
    // The File menu's Open: an open panel, then a window for the chosen summary.
    void openDocument();

Q_SIGNALS:
    void documentAdded(QMainWindow *window);

private:
    // A DDR window without a DDR that loads none, or null.
    Document *idleDocument() const;

    QMap<QString, Factory> m_factories;
    QList<QPointer<QMainWindow>> m_documents;
    std::function<void(QMainWindow *)> m_menuInstaller;
};

} // namespace vantrel

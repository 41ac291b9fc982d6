#pragma once

#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtWebEngineCore/QWebEnginePage>
#include <QtWebEngineWidgets/QWebEngineView>

#include <functional>

namespace vantrel {

// A web page whose navigations are decided by the window. New windows are
// never opened.
class DocumentWebPage : public QWebEnginePage
{
    Q_OBJECT
public:
    // Returns true to let the view load the address.
    using Policy = std::function<bool(const QUrl &url, bool linkClicked)>;
    DocumentWebPage(Policy policy, QObject *parent = nullptr);

Q_SIGNALS:
    // A script of the page stopped on an error nobody caught.
    void scriptFailed(const QString &message, int line);

protected:
    bool acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage *createWindow(WebWindowType type) override;
    void javaScriptConsoleMessage(
        JavaScriptConsoleMessageLevel level, const QString &message, int lineNumber, const QString &sourceID) override;

private:
    Policy m_policy;
};

// A web view that keeps the HTML it shows and loads it again on refresh and
// after a resize has ended. Pages too large to hand over as text go through
// the program's page scheme.
class QelWebViewWithResize : public QWebEngineView
{
    Q_OBJECT
public:
    explicit QelWebViewWithResize(QWidget *parent = nullptr);

    QString htmlContent() const { return m_htmlContent; }
    void setHtmlContent(const QString &html) { m_htmlContent = html; }
    bool refreshOnResizeFlag() const { return m_refreshOnResizeFlag; }
    void setRefreshOnResizeFlag(bool on) { m_refreshOnResizeFlag = on; }

    // Loads htmlContent as it is when the queued load runs.
    void refresh();
    // Loads the text now (queued), without keeping it as htmlContent.
    void loadHTML(const QString &html);
    // How many queued loads have run; tests wait on it.
    int loadsDone() const { return m_loadsDone; }
    // How many loads were asked for; those beyond loadsDone() are queued.
    int loadsRequested() const { return m_loadsRequested; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void viewDidEndLiveResize();
    void loadNow(const QString &html);

    QString m_htmlContent = QStringLiteral("<html></html>");
    bool m_refreshOnResizeFlag = true;
    QTimer m_resizeEnd;
    int m_loadsDone = 0;
    int m_loadsRequested = 0;
};

} // namespace vantrel

#pragma once

#include <QtCore/QUrl>
#include <QtWidgets/QTextBrowser>

namespace vantrel {

// The informational pages of the About and Preferences windows. A page is
// loaded from text under the address about:blank; a click on any other
// address leaves the page where it is and hands the address to UrlOpener,
// which lets only web and mail addresses out. Nothing is fetched for the page.
class InfoPageView : public QTextBrowser
{
    Q_OBJECT
public:
    explicit InfoPageView(QWidget *parent = nullptr);

    static QUrl pageUrl() { return QUrl(QStringLiteral("about:blank")); }

    // Loads the text on the next turn of the event loop; empty text loads
    // an empty page.
    void loadPageLater(const QString &html);
    void loadPage(const QString &html);

    // True when the request is the page's own load; anything else is opened
    // outside and the page stays.
    bool decideNavigation(const QUrl &request);

    QVariant loadResource(int type, const QUrl &name) override;
};

} // namespace vantrel

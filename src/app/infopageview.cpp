/*
 * Shows informational HTML in a frameless, transparent text browser that never follows links by
 * itself. Every clicked anchor goes through decideNavigation, which passes any address other than
 * the page's own to UrlOpener, and loadResource reads only qrc resources.
 */
#include "app/infopageview.h"

#include "platform/urlopener.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>

namespace vantrel {

InfoPageView::InfoPageView(QWidget *parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setFrameShape(QFrame::NoFrame);
    viewport()->setAutoFillBackground(false);
    setStyleSheet(QStringLiteral("QTextBrowser { background: transparent; }"));
    // Automatic link following is switched off above, so this connection is the only path a click
    // takes.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl &url) { decideNavigation(url); });
}

void InfoPageView::loadPageLater(const QString &html)
{
    // The QPointer lets a view that is destroyed before the timer fires skip the load instead of
    // touching a deleted object.
    QTimer::singleShot(0, this, [self = QPointer<InfoPageView>(this), html] {
        if (self)
            self->loadPage(html);
    });
}

void InfoPageView::loadPage(const QString &html)
{
    setHtml(html.isEmpty() ? QStringLiteral("<html></html>") : html);
}

bool InfoPageView::decideNavigation(const QUrl &request)
{
    if (request == pageUrl())
        return true;
    UrlOpener::openOrSay(request);
    return false;
}

QVariant InfoPageView::loadResource(int type, const QUrl &name)
{
    // Pages may show the program's own images; nothing else is read.
    if (name.scheme() == QLatin1String("qrc"))
        return QTextBrowser::loadResource(type, name);
    return {};
}

} // namespace vantrel

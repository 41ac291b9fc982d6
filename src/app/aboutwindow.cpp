/*
 * Builds the About window: a large bold name, a centred tagline and version label, a credits page
 * view, and two flat link buttons centred between stretches. The constructor connects the buttons'
 * clicks straight to the delegate's mail and site handlers, so the window itself opens nothing.
 * The constructor leaves the version and link captions empty. prepareToOpen fills them, hides any
 * link whose address is not configured and queues the credits page, so it is meant to run before
 * the window is shown.
 */
#include "app/aboutwindow.h"

#include "app/appdelegate.h"
#include "app/infopages.h"
#include "app/infopageview.h"
#include "app/supportlinks.h"
#include "platform/applicationversion.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

namespace {

// Makes a flat, borderless button drawn as an underlined link with a pointing-hand cursor; its
// caption and visibility come later from prepareToOpen.
QPushButton *linkButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { color: #2a62b8; text-decoration: underline; border: none; "
                                         "padding: 2px 4px; }"));
    return button;
}

} // namespace

AboutWindow::AboutWindow(AppDelegate &delegate, QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("About Vantrel"));
    setObjectName(QStringLiteral("aboutWindow"));

    auto *name = new QLabel(QStringLiteral("Vantrel"), this);
    QFont nameFont = name->font();
    // Scales the label's default size, so a 10 pt default becomes 22 pt.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2.2);
    nameFont.setBold(true);
    name->setFont(nameFont);
    name->setAlignment(Qt::AlignHCenter);

    auto *tagline = new QLabel(QStringLiteral("A browser for FileMaker Pro Database Design Reports"), this);
    tagline->setAlignment(Qt::AlignHCenter);

    m_versionNumber = new QLabel(this);
    m_versionNumber->setObjectName(QStringLiteral("versionNumber"));
    m_versionNumber->setAlignment(Qt::AlignHCenter);

    m_page = new InfoPageView(this);
    m_page->setObjectName(QStringLiteral("aboutWebView"));

    m_mailLink = linkButton(this);
    m_siteLink = linkButton(this);
    connect(m_mailLink, &QPushButton::clicked, &delegate, &AppDelegate::mailLinkClicked);
    connect(m_siteLink, &QPushButton::clicked, &delegate, &AppDelegate::urlLinkClicked);
    auto *links = new QHBoxLayout;
    links->addStretch();
    links->addWidget(m_mailLink);
    links->addWidget(m_siteLink);
    links->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(tagline);
    layout->addWidget(m_versionNumber);
    layout->addSpacing(8);
    // Stretch factor 1 gives the page all extra height as the window grows, while the labels and
    // links keep their natural height.
    layout->addWidget(m_page, 1);
    layout->addLayout(links);
    resize(480, 460);
}

void AboutWindow::prepareToOpen()
{
    m_versionNumber->setText(QStringLiteral("Version Number: ") + applicationVersion);
    // A link whose address is not configured is not offered.
    m_mailLink->setText(SupportLinks::mailAddress());
    m_mailLink->setVisible(SupportLinks::hasMailAddress());
    // Only the host part of the web address is shown as the caption.
    m_siteLink->setText(SupportLinks::webSite().host());
    m_siteLink->setVisible(SupportLinks::hasWebSite());
    m_page->loadPageLater(iconLicensingDisplayHtml());
}

} // namespace vantrel

/*
 * Builds the help window: a text browser that shows the bundled README's user sections as
 * Markdown. Every link is passed to the URL opener rather than followed by the browser.
 */
#include "app/helpwindow.h"

#include "platform/urlopener.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QTextBrowser>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

namespace {

const QString kHelpResource = QStringLiteral(":/help/README.md");
// The README's sections a user reads; the rest is for those who build it.
const QStringList kUserSections = { QStringLiteral("Using Vantrel"), QStringLiteral("What it does not do") };

} // namespace

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Vantrel Help"));
    setObjectName(QStringLiteral("helpWindow"));
    m_page = new QTextBrowser(this);
    m_page->setObjectName(QStringLiteral("helpPage"));
    // Nothing is fetched: links go to the opener, which lets only web and
    // mail addresses out and says when it cannot.
    m_page->setOpenLinks(false);
    m_page->setOpenExternalLinks(false);
    connect(m_page, &QTextBrowser::anchorClicked, this, [](const QUrl &url) { UrlOpener::openOrSay(url); });
    m_page->setMarkdown(bundledHelpText());
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_page);
    resize(720, 640);
}

QString HelpWindow::userPartOf(const QString &readme)
{
    // Only second-level headings count. MultilineOption makes ^ and $ match at each line.
    static const QRegularExpression heading(QStringLiteral("^## +(.*)$"), QRegularExpression::MultilineOption);
    QString part;
    qsizetype sectionStart = 0;
    QString title;
    // The text before the first heading is always kept. A later section is kept only when its
    // trimmed title is in kUserSections.
    const auto keep = [&](qsizetype end) {
        const QString section = readme.mid(sectionStart, end - sectionStart);
        if (sectionStart == 0 || kUserSections.contains(title.trimmed()))
            part += section;
    };
    QRegularExpressionMatchIterator it = heading.globalMatch(readme);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // Each heading closes the section before it, so a section runs from its heading up to the
        // next one.
        keep(match.capturedStart());
        sectionStart = match.capturedStart();
        title = match.captured(1);
    }
    // The last section runs to the end of the text.
    keep(readme.size());
    // For example, an intro, then "## Using Vantrel", then "## Building" gives the intro and the
    // Using section, trimmed and ended with one newline.
    return part.trimmed() + QLatin1Char('\n');
}

QString HelpWindow::bundledHelpText()
{
    QFile file(kHelpResource);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("# Vantrel Help\n\nThe help text is missing from this build of the program.\n");
    return userPartOf(QString::fromUtf8(file.readAll()));
}

} // namespace vantrel

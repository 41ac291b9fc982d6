#pragma once

#include <QtWidgets/QWidget>

class QTextBrowser;

namespace vantrel {

// The help that ships with the program: the user's part of its README,
// shown without any network. Links in it open outside, as other links do.
class HelpWindow : public QWidget
{
    Q_OBJECT
public:
    explicit HelpWindow(QWidget *parent = nullptr);

    QTextBrowser *page() const { return m_page; }

    // The README's user part: its opening text and its "What it does not do"
    // section; the build and development sections are left out.
    static QString userPartOf(const QString &readme);
    // The help text bundled with the program, or a line saying it is missing.
    static QString bundledHelpText();

private:
    QTextBrowser *m_page = nullptr;
};

} // namespace vantrel

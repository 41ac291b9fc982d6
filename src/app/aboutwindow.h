#pragma once

#include <QtWidgets/QWidget>

class QLabel;
class QPushButton;

namespace vantrel {

class AppDelegate;
class InfoPageView;

// The About window: name, version, the credits page and the support links.
class AboutWindow : public QWidget
{
    Q_OBJECT
public:
    explicit AboutWindow(AppDelegate &delegate, QWidget *parent = nullptr);

    // Sets the version label and queues the load of the credits page.
    void prepareToOpen();

    QLabel *versionNumber() const { return m_versionNumber; }
    InfoPageView *aboutWebView() const { return m_page; }

private:
    QLabel *m_versionNumber = nullptr;
    InfoPageView *m_page = nullptr;
    QPushButton *m_mailLink = nullptr;
    QPushButton *m_siteLink = nullptr;
};

} // namespace vantrel

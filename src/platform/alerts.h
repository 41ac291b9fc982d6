#pragma once

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel {

// The two modal alerts every window uses. The application installs a Qt
// implementation; tests install a recorder. With no instance installed an
// alert is only logged and reports its button as pressed.
class Alerts
{
public:
    virtual ~Alerts() = default;

    // Warning style, a single "OK" button, at least 500 points wide.
    virtual bool showAlert(const QString &message, const QString &informative) = 0;
    // Warning style, a single "Cancel" button.
    virtual bool showCancelAlert(const QString &message, const QString &informative) = 0;
    // Warning style with the given buttons, the first one the default;
    // returns the index of the button that closed the alert.
    virtual int showQuestion(const QString &message, const QString &informative, const QStringList &buttons);

    static Alerts *instance();
    static void setInstance(Alerts *alerts);
};

bool showAlert(const QString &message, const QString &informative);
bool showCancelAlert(const QString &message, const QString &informative);
// With no instance installed the question is logged and answered with its
// first button.
int showQuestion(const QString &message, const QString &informative, const QStringList &buttons);

// Keeps every alert it is asked to show, in order.
class RecordingAlerts : public Alerts
{
public:
    enum class Kind { Ok, Cancel, Question };
    struct Shown {
        Kind kind;
        QString message;
        QString informative;
        QStringList buttons;
    };

    bool showAlert(const QString &message, const QString &informative) override;
    bool showCancelAlert(const QString &message, const QString &informative) override;
    // Answers with the next of questionAnswers, or the first button when none is left.
    int showQuestion(const QString &message, const QString &informative, const QStringList &buttons) override;

    QList<int> questionAnswers;

    QList<Shown> shown() const;
    void clear();

private:
    QList<Shown> m_shown;
};

} // namespace vantrel

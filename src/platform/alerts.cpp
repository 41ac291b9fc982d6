/*
 * Each free function hands its alert to the installed Alerts instance, held in an atomic pointer
 * so every thread reads the latest setInstance. With none installed, the alert or question is only
 * logged, and the call reports its button as pressed: true, or index 0 for a question.
 * RecordingAlerts appends every request to m_shown in call order and answers questions from
 * questionAnswers, front to back.
 */
#include "alerts.h"

#include "logging.h"

#include <atomic>

namespace vantrel {

namespace {
// Starts null, so alerts raised before setInstance are only logged; nothing here deletes the
// instance it points to.
std::atomic<Alerts *> g_alerts{nullptr};
}

Alerts *Alerts::instance()
{
    return g_alerts.load();
}

void Alerts::setInstance(Alerts *alerts)
{
    g_alerts.store(alerts);
}

bool showAlert(const QString &message, const QString &informative)
{
    if (Alerts *alerts = Alerts::instance())
        return alerts->showAlert(message, informative);
    qCInfo(lcAlerts) << "alert:" << message;
    return true;
}

bool showCancelAlert(const QString &message, const QString &informative)
{
    if (Alerts *alerts = Alerts::instance())
        return alerts->showCancelAlert(message, informative);
    qCInfo(lcAlerts) << "refusal:" << message;
    return true;
}

// The default for subclasses that do not override it: nothing is shown, and the answer is the
// first button.
int Alerts::showQuestion(const QString &message, const QString &, const QStringList &)
{
    qCInfo(lcAlerts) << "question:" << message;
    return 0;
}

int showQuestion(const QString &message, const QString &informative, const QStringList &buttons)
{
    if (Alerts *alerts = Alerts::instance())
        return alerts->showQuestion(message, informative, buttons);
    qCInfo(lcAlerts) << "question:" << message;
    return 0;
}

bool RecordingAlerts::showAlert(const QString &message, const QString &informative)
{
    m_shown.append({Kind::Ok, message, informative, {}});
    return true;
}

bool RecordingAlerts::showCancelAlert(const QString &message, const QString &informative)
{
    m_shown.append({Kind::Cancel, message, informative, {}});
    return true;
}

int RecordingAlerts::showQuestion(const QString &message, const QString &informative, const QStringList &buttons)
{
    m_shown.append({Kind::Question, message, informative, buttons});
    // takeFirst consumes the answers: with questionAnswers {2, 1}, the first question returns 2,
    // the second 1, and every later one 0.
    return questionAnswers.isEmpty() ? 0 : questionAnswers.takeFirst();
}

QList<RecordingAlerts::Shown> RecordingAlerts::shown() const
{
    return m_shown;
}

void RecordingAlerts::clear()
{
    m_shown.clear();
}

} // namespace vantrel

/*
 * Queues each progress-bar operation to the main thread through onMain, which checks when the work
 * runs that this object still exists and that the host still has a bar, looking the bar up at that
 * moment, so work that runs after the window has closed is dropped.
 */
#include "loading/importprogress.h"

#include "loading/importhost.h"
#include "platform/dispatch.h"

#include <QtCore/QPointer>

namespace vantrel {

namespace {
constexpr int kDeferralMs = 250;
}

ImportProgress::ImportProgress(ImportHost &host, QObject *parent)
    : QObject(parent)
    , m_host(host)
{
}

void ImportProgress::onMain(std::function<void(ProgressBar &)> work, int delayMs)
{
    auto run = [self = QPointer<ImportProgress>(this), work = std::move(work)] {
        if (!self)
            return;
        if (ProgressBar *bar = self->m_host.progressBar())
            work(*bar);
    };
    if (delayMs > 0)
        Dispatch::runOnMainAfter(delayMs, std::move(run));
    else
        Dispatch::runOnMain(std::move(run));
}

void ImportProgress::startProgress(int minimum, int maximum, int value)
{
    onMain([minimum, maximum, value](ProgressBar &bar) {
        bar.setMinimum(minimum);
        bar.setMaximum(maximum);
        bar.setValue(value);
        bar.setIndeterminate(false);
        bar.startAnimation();
    });
}

void ImportProgress::startProgressAnimation()
{
    onMain([](ProgressBar &bar) { bar.startAnimation(); });
}

void ImportProgress::finishProgress()
{
    onMain([this](ProgressBar &bar) {
        bar.setValue(100);
        // The stop and hide step is queued a quarter second later, only once the value 100 has
        // been set, and it looks up the bar anew when it runs.
        onMain(
            [](ProgressBar &later) {
                later.stopAnimation();
                later.hide();
            },
            kDeferralMs);
    });
}

void ImportProgress::incrementProgress(int n)
{
    // The current value is read when the work runs, so increments queued by many calls add up:
    // three calls of 1 from 0 leave 3.
    onMain([n](ProgressBar &bar) { bar.setValue(bar.value() + n); });
}

void ImportProgress::stopProgress()
{
    onMain([](ProgressBar &bar) {
        bar.setIndeterminate(false);
        bar.stopAnimation();
        bar.hide();
    });
}

void ImportProgress::setProgressIndeterminate()
{
    onMain([](ProgressBar &bar) {
        bar.setIndeterminate(true);
        bar.startAnimation();
    });
}

} // namespace vantrel

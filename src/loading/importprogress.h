#pragma once

#include <QtCore/QObject>

#include <functional>

namespace vantrel {

class ImportHost;
class ProgressBar;

// The import's progress bar operations. Each one queues its work to the main
// thread and returns, so any thread may call them; the work does nothing once
// the bar is gone, and nothing here shows a hidden bar.
class ImportProgress : public QObject
{
    Q_OBJECT
public:
    explicit ImportProgress(ImportHost &host, QObject *parent = nullptr);

    void startProgress(int minimum, int maximum, int value);
    void startProgressAnimation();
    // Value 100, then animation stopped and the bar hidden a quarter second later.
    void finishProgress();
    void incrementProgress(int n);
    void setProgressIndeterminate();
    // Animation stopped and the bar hidden at once: nothing is being loaded.
    void stopProgress();

private:
    void onMain(std::function<void(ProgressBar &)> work, int delayMs = 0);

    ImportHost &m_host;
};

} // namespace vantrel

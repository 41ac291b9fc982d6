// A race the ThreadSanitizer run must report with the suppressions in force:
// one thread appends to a QString (growing it inside Qt's library) while
// another reads it with no lock. The test that runs it passes only when the
// tool says "data race"; a suppression that silences Qt's library as a whole
// would hide this kind of fault in our code.
#include <QtCore/QString>

#include <atomic>
#include <thread>

int main()
{
    QString text = QStringLiteral("start");
    // Relaxed: it orders nothing, so the tool sees the reads and writes as
    // unordered, as they are.
    std::atomic<bool> done{false};
    std::thread writer([&text, &done] {
        for (int i = 0; i < 2000; ++i)
            text.append(QStringLiteral("appended"));
        done.store(true, std::memory_order_relaxed);
    });
    qsizetype seen = 0;
    while (!done.load(std::memory_order_relaxed))
        seen += text.at(0) == QLatin1Char('s') ? 1 : 0;
    writer.join();
    return seen > 0 ? 0 : 1;
}

// The headless probe as a script runs it: a run that is killed part-way
// leaves nothing behind.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QProcessEnvironment>
#include <QtCore/QTemporaryDir>

#include <sys/stat.h>
#include <sys/types.h>

namespace {

QString sampleFolder()
{
    return QString::fromUtf8(VANTREL_SOURCE_DIR) + QStringLiteral("/examples/Sample");
}

TEST(Probe, AKilledRunLeavesNoPreferenceFolderBehind)
{
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // The sample DDR with a FIFO for its server log, which the probe refuses
    // rather than waits on: whether the run is killed part-way or has ended
    // by then, it leaves nothing behind (the probe exits without running
    // destructors, so an ended run cleans up no more than a killed one).
    const QString ddr = work.filePath(QStringLiteral("ddr"));
    ASSERT_TRUE(QDir().mkpath(ddr));
    for (const QString &name : QDir(sampleFolder()).entryList({ QStringLiteral("*.xml") }, QDir::Files))
        ASSERT_TRUE(QFile::copy(sampleFolder() + u'/' + name, ddr + u'/' + name));
    ASSERT_EQ(::mkfifo(QFile::encodeName(ddr + QStringLiteral("/TopCallStats.log")).constData(), 0600), 0);

    // Everywhere the probe could write: an empty folder of its own.
    const QString home = work.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(home));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), home);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home);

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(QString::fromUtf8(VANTREL_DDRPROBE), { QStringLiteral("tcs"), ddr + QStringLiteral("/Summary.xml") });
    ASSERT_TRUE(probe.waitForStarted(10000));
    probe.waitForFinished(1500);
    if (probe.state() != QProcess::NotRunning) {
        probe.kill();
        probe.waitForFinished(10000);
    }
    EXPECT_EQ(QDir(home).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

} // namespace

// `ddrprobe diff` on fixtures, its output diffed against an expected file.
#include <gtest/gtest.h>

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>

namespace {

// Pairs whose modified report cannot be compared (the summary linked as a
// report, a missing report, a text file, a link out of the folder) and a file
// on each side without a partner: the pairs are marked and said, nothing of
// theirs is listed as deleted, the unpaired files are printed with their rows,
// and the exit status says the comparison was not whole.
TEST(ProbeDiff, UncomparablePairsAndUnpairedFiles)
{
    const QString fixtures = QString::fromUtf8(VANTREL_FIXTURES_DIR);
    QProcess probe;
    probe.setWorkingDirectory(fixtures);
    probe.start(QString::fromUtf8(VANTREL_DDRPROBE),
        { QStringLiteral("diff"), QStringLiteral("uncomparable/original/Summary.xml"),
            QStringLiteral("uncomparable/modified/Summary.xml"), QStringLiteral("--sections"),
            QStringLiteral("scripts") });
    ASSERT_TRUE(probe.waitForFinished(60000));
    EXPECT_EQ(probe.exitCode(), 1);
    QString actual = QString::fromUtf8(probe.readAllStandardOutput());
    // Timings differ from run to run.
    actual.remove(QRegularExpression(QStringLiteral("\"milliseconds\": \\{[^}]*\\},?\\n *")));
    QFile expected(fixtures + QStringLiteral("/uncomparable/diff.expected"));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(expected.readAll()).toStdString());
}

} // namespace

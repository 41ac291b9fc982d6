// Every probe command on a DDR it cannot wholly read: the load's issue lines
// are said, and a DDR of which nothing could be read ends the command with a
// failing status. The comparisons say a pair they could not compare, with
// the reason, and fail alike.
#include "common/testpaths.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>

#include <algorithm>

#include <sys/stat.h>

namespace {

struct ProbeRun {
    int exitCode = -1;
    QByteArray out;
    QString err;
};

ProbeRun runProbe(const QStringList &args)
{
    QProcess probe;
    probe.setWorkingDirectory(QString::fromUtf8(VANTREL_FIXTURES_DIR));
    probe.start(QString::fromUtf8(VANTREL_DDRPROBE), args);
    ProbeRun run;
    if (!probe.waitForFinished(60000)) {
        probe.kill();
        probe.waitForFinished();
        return run;
    }
    run.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    run.out = probe.readAllStandardOutput();
    run.err = QString::fromUtf8(probe.readAllStandardError());
    return run;
}

QStringList issuesOf(const QByteArray &json)
{
    QStringList issues;
    for (const QJsonValue &line : QJsonDocument::fromJson(json).object().value(QStringLiteral("issues")).toArray())
        issues.append(line.toString());
    return issues;
}

// The lines of standard error that the probe prints for issues, without
// their "ddrprobe: ".
QStringList errorIssues(const QString &err)
{
    QStringList issues;
    for (const QString &line : err.split(u'\n')) {
        if (line.startsWith(u"ddrprobe: "_qs) && line.contains(u" ISSUE: "_qs))
            issues.append(line.mid(10));
    }
    return issues;
}

// The window's import names the summary by its absolute path: a line is
// matched by its start and by the path it ends with.
bool hasIssue(const QStringList &lines, const QString &opening, const QString &path)
{
    return std::any_of(lines.cbegin(), lines.cend(), [&](const QString &line) {
        return line.startsWith(opening) && line.endsWith(u'/' + path);
    });
}

// The three DDRs (see tests/fixtures/probe/README.md), each with the issue
// line the load gives for it (its opening and the path it names) and the exit
// status of a command that loads it.
struct Input {
    const char *summary;
    const char *issue;
    const char *path;
    int exitCode;
};

const Input kInputs[] = {
    { "probe/noreport/Summary.xml", "Summary.xml ISSUE: The summary lists no database files: ",
        "probe/noreport/Summary.xml", 2 },
    { "probe/missing/Summary.xml", "Gone_fmp12.xml ISSUE: File could not be loaded from designated location: ",
        "probe/missing/Gone_fmp12.xml", 0 },
    { "probe/posing/Summary.xml", "Summary.xml ISSUE: File is a DDR summary, not a report of a database file: ",
        "probe/posing/Summary.xml", 2 },
};

TEST(ProbeInputs, EveryCommandSaysTheLoadsIssuesAndFailsWhenNothingWasRead)
{
    QTemporaryDir exports;
    ASSERT_TRUE(exports.isValid());
    // Each command with what it takes after the summary; the paths lead to
    // the one file of the "missing" DDR that loads.
    const QList<QStringList> commands = {
        { QStringLiteral("load") },
        { QStringLiteral("reportcard") },
        { QStringLiteral("tcs") },
        { QStringLiteral("unreferenced") },
        { QStringLiteral("calcs") },
        { QStringLiteral("search"), QStringLiteral("Start") },
        { QStringLiteral("children"), QString() },
        { QStringLiteral("page"), QStringLiteral("Single Files/Shop.fmp12") },
        { QStringLiteral("refs"), QStringLiteral("Single Files/Shop.fmp12/Scripts and Groups/Shop Start") },
        { QStringLiteral("callchain"), QStringLiteral("Single Files/Shop.fmp12/Scripts and Groups/Shop Start") },
        { QStringLiteral("clipboard"), QStringLiteral("Single Files/Shop.fmp12/Scripts and Groups/Shop Start") },
        { QStringLiteral("export-text"), exports.path() },
    };
    for (const Input &input : kInputs) {
        for (const QStringList &command : commands) {
            QStringList args = command;
            args.insert(1, QString::fromUtf8(input.summary));
            SCOPED_TRACE(args.join(u' ').toStdString());
            const ProbeRun run = runProbe(args);
            const QString opening = QString::fromUtf8(input.issue);
            const QString path = QString::fromUtf8(input.path);
            EXPECT_EQ(run.exitCode, input.exitCode) << run.err.toStdString();
            EXPECT_EQ(errorIssues(run.err).size(), 1) << run.err.toStdString();
            EXPECT_TRUE(hasIssue(errorIssues(run.err), opening, path)) << run.err.toStdString();
            EXPECT_EQ(run.err.contains(u"ddrprobe: refused: no report of the summary could be read"_qs),
                input.exitCode != 0)
                << run.err.toStdString();
            // The commands that list issues carry the load's; load prints its
            // listing even when nothing could be read.
            if (command.first() == u"load" || (command.first() == u"tcs" && run.exitCode == 0)) {
                EXPECT_TRUE(hasIssue(issuesOf(run.out), opening, path)) << run.out.toStdString();
            }
        }
    }
}

TEST(ProbeInputs, TheCommandsOnOneFileSayWhyItsReportWasRefused)
{
    struct Case {
        QStringList args;
        int exitCode;
        const char *said; // empty for nothing
    };
    const Case cases[] = {
        { { u"describe"_qs, u"probe/missing/Summary.xml"_qs, u"Shop.fmp12"_qs }, 0, "" },
        { { u"describe"_qs, u"probe/missing/Summary.xml"_qs, u"Gone.fmp12"_qs }, 2,
            "Gone_fmp12.xml ISSUE: File could not be loaded from designated location: probe/missing/Gone_fmp12.xml" },
        { { u"describe"_qs, u"probe/posing/Summary.xml"_qs, u"Shop.fmp12"_qs }, 2,
            "Summary.xml ISSUE: File is a DDR summary, not a report of a database file: probe/posing/Summary.xml" },
        { { u"crawl"_qs, u"probe/posing/Summary.xml"_qs, u"Shop.fmp12"_qs, u"A"_qs, u"B"_qs }, 2,
            "Summary.xml ISSUE: File is a DDR summary, not a report of a database file: probe/posing/Summary.xml" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const ProbeRun run = runProbe(c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        const bool says = *c.said ? run.err.contains(QString::fromUtf8(c.said)) : !run.err.contains(u" ISSUE: "_qs);
        EXPECT_TRUE(says) << run.err.toStdString();
    }
}

// The files of whole/ copied into a folder of their own, with a
// TopCallStats.log beside them that is a pipe no one writes to: opening it
// for reading would wait for ever.
struct WholeWithPipeLog {
    QTemporaryDir dir;
    QString summary = dir.filePath(QStringLiteral("Summary.xml"));
    QString log = dir.filePath(QStringLiteral("TopCallStats.log"));

    bool make()
    {
        const QDir whole(QString::fromUtf8(VANTREL_FIXTURES_DIR) + QStringLiteral("/probe/whole"));
        for (const QString &name : whole.entryList(QDir::Files)) {
            if (!QFile::copy(whole.filePath(name), dir.filePath(name)))
                return false;
        }
        return ::mkfifo(QFile::encodeName(log).constData(), 0600) == 0;
    }
};

TEST(ProbeInputs, BothComparisonsSayWhatTheLoadsSaidInTheSameWords)
{
    // The whole DDR against a DDR that a load cannot wholly read: both
    // engines list the same issue lines in the same order, print each once
    // on standard error, and end with the same exit status. A report read in
    // recovery mode is said and compared; a pair with a report that cannot
    // be used is said and left out, which fails the run.
    WholeWithPipeLog pipe;
    ASSERT_TRUE(pipe.dir.isValid() && pipe.make());
    const QString notCompared = u"The modified report of file '%1' could not be used: %2; the file pair was not compared."_qs;
    struct Case {
        const char *name;
        QString summary;
        // The opening of each issue line, in order.
        QStringList openings;
        int exitCode;
        QString original = u"probe/whole/Summary.xml"_qs;
    };
    const Case cases[] = {
        { "lists no file", u"probe/noreport/Summary.xml"_qs,
            { u"Summary.xml ISSUE: The summary lists no database files: probe/noreport/Summary.xml"_qs }, 1 },
        // What reading a summary says is among its side's lines, before
        // what the loads of its reports said.
        { "original cut short, modified lists no file", u"probe/noreport/Summary.xml"_qs,
            { u"Gone_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode: "
              "probe/cutshort/Gone_fmp12.xml ("_qs,
                u"Summary.xml ISSUE: The summary lists no database files: probe/noreport/Summary.xml"_qs },
            1, u"probe/cutshort/Summary.xml"_qs },
        // A report listed a second time is loaded and compared once: nothing
        // is left without a partner, and nothing differs.
        { "a report listed twice", u"probe/twice/Summary.xml"_qs,
            { u"Again.fmp12 ISSUE: The summary lists the report of file 'Shop.fmp12' a second time, as file "
              "'Again.fmp12'; the report is loaded once: probe/twice/Shop_fmp12.xml"_qs,
                u"No differences were found between the compared file pairs."_qs },
            0 },
        { "original lists a report twice, modified cut short", u"probe/cutshort/Summary.xml"_qs,
            { u"Again.fmp12 ISSUE: The summary lists the report of file 'Shop.fmp12' a second time, as file "
              "'Again.fmp12'; the report is loaded once: probe/twice/Shop_fmp12.xml"_qs,
                u"Gone_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode: "
                "probe/cutshort/Gone_fmp12.xml ("_qs },
            0, u"probe/twice/Summary.xml"_qs },
        { "report missing", u"probe/missing/Summary.xml"_qs,
            { u"Gone_fmp12.xml ISSUE: File could not be loaded from designated location: probe/missing/Gone_fmp12.xml"_qs,
                u"Gone.fmp12 ISSUE: "_qs
                    + notCompared.arg(u"Gone.fmp12"_qs, u"File could not be loaded from designated location"_qs) },
            1 },
        { "report not XML", u"probe/unparsable/Summary.xml"_qs,
            { u"Gone_fmp12.xml ISSUE: File could not be parsed as XML: probe/unparsable/Gone_fmp12.xml ("_qs,
                u"Gone.fmp12 ISSUE: "_qs + notCompared.arg(u"Gone.fmp12"_qs, u"File could not be parsed as XML"_qs) },
            1 },
        { "summary posing as a report", u"probe/posing/Summary.xml"_qs,
            { u"Summary.xml ISSUE: File is a DDR summary, not a report of a database file: probe/posing/Summary.xml"_qs,
                u"Shop.fmp12 ISSUE: "_qs
                    + notCompared.arg(u"Shop.fmp12"_qs, u"File is a DDR summary, not a report of a database file"_qs) },
            1 },
        { "report cut short", u"probe/cutshort/Summary.xml"_qs,
            { u"Gone_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode: "
              "probe/cutshort/Gone_fmp12.xml ("_qs },
            0 },
        // The comparisons read no server log: a pipe in its place is no
        // matter to them, and the same DDR in two folders differs in nothing.
        { "server log a pipe", pipe.summary, { u"No differences were found between the compared file pairs."_qs }, 0 },
        // Files of either side without a partner: a report that is not there
        // is said, whether or not a pair reads it.
        { "pairs and files without partners", u"progressive/tables/modified/Summary.xml"_qs,
            { u"Broken_fmp12.xml ISSUE: File could not be parsed as XML: progressive/tables/modified/Broken_fmp12.xml ("_qs,
                u"Legacy2_fmp12.xml ISSUE: File could not be loaded from designated location: "
                "progressive/tables/modified/Legacy2_fmp12.xml"_qs,
                u"Broken.fmp12 ISSUE: "_qs + notCompared.arg(u"Broken.fmp12"_qs, u"File could not be parsed as XML"_qs) },
            1, u"progressive/tables/original/Summary.xml"_qs },
        // Files without a partner whose reports were read in recovery mode
        // or could not be parsed: no pair reads them, and their loads are
        // said all the same, each in its file's place.
        { "files without partners cut short or not XML", u"progressive/tables/modified/Summary.xml"_qs,
            { u"Gone_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode: "
              "probe/cutshort/Gone_fmp12.xml ("_qs,
                u"Broken_fmp12.xml ISSUE: File could not be parsed as XML: progressive/tables/modified/Broken_fmp12.xml ("_qs,
                u"Legacy2_fmp12.xml ISSUE: File could not be loaded from designated location: "
                "progressive/tables/modified/Legacy2_fmp12.xml"_qs },
            0, u"probe/cutshort/Summary.xml"_qs },
        // No file pairs; the one report of the original side is a summary:
        // nothing of that side could be read, which fails the run.
        { "a side whose only report, without a partner, is a summary", u"probe/order/Summary.xml"_qs,
            { u"Summary.xml ISSUE: File is a DDR summary, not a report of a database file: probe/posing/Summary.xml"_qs,
                u"Zeta_fmp12.xml ISSUE: File could not be loaded from designated location: probe/order/Zeta_fmp12.xml"_qs,
                u"Summary.xml ISSUE: File is a DDR summary, not a report of a database file: probe/order/Summary.xml"_qs,
                u"Alpha.fmp12 ISSUE: File link leaves the summary's folder and was not read: ../whole/Shop_fmp12.xml"_qs,
                u"Beta_fmp12.xml ISSUE: File could not be loaded from designated location: probe/order/Beta_fmp12.xml"_qs },
            1, u"probe/posing/Summary.xml"_qs },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList sides = { c.original, c.summary };
        const ProbeRun diff = runProbe(QStringList { QStringLiteral("diff") } + sides);
        const ProbeRun progressive = runProbe(QStringList { QStringLiteral("progressive") } + sides);
        EXPECT_EQ(diff.exitCode, c.exitCode) << diff.err.toStdString();
        EXPECT_EQ(progressive.exitCode, c.exitCode) << progressive.err.toStdString();

        const QStringList issues = issuesOf(diff.out);
        EXPECT_EQ(issuesOf(progressive.out), issues);
        ASSERT_EQ(issues.size(), c.openings.size()) << diff.out.toStdString();
        for (qsizetype i = 0; i < issues.size(); ++i)
            EXPECT_TRUE(issues.at(i).startsWith(c.openings.at(i))) << issues.at(i).toStdString();
        // Standard error carries each line once, and nothing else of them.
        for (const ProbeRun *run : { &diff, &progressive }) {
            for (const QString &issue : issues)
                EXPECT_EQ(run->err.count(issue), 1) << run->err.toStdString();
            EXPECT_FALSE(run->err.contains(u"vantrel."_qs)) << run->err.toStdString();
            EXPECT_EQ(errorIssues(run->err), errorIssues(diff.err));
        }
        // The progressive window lists a pair left out as a finding in the
        // same words.
        const QJsonArray findings
            = QJsonDocument::fromJson(progressive.out).object().value(QStringLiteral("findings")).toArray();
        for (const QString &issue : issues) {
            if (!issue.endsWith(u"the file pair was not compared."_qs))
                continue;
            const QString text = issue.mid(issue.indexOf(u" ISSUE: "_qs) + 8);
            EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const QJsonValue &finding) {
                return finding.toObject().value(QStringLiteral("text")).toString() == text;
            })) << progressive.out.toStdString();
        }
    }
}

// A real export cut off mid-element against its complete version: both
// comparisons say the report was read in recovery mode, in the same words,
// and compare what it holds.
TEST(ProbeInputs, BothComparisonsSayARealReportCutShort)
{
    VANTREL_REQUIRE_DDR_SAMPLES();
    const QString folder = vantrel::test::ddrSamplesDir() + u"/chiv-lib/"_qs;
    const QStringList sides = { folder + u"complete_2017-11-18_7099e53/DDR/Summary.xml"_qs,
        folder + u"truncated_HEAD_a0bfc24/DDR/Summary.xml"_qs };
    const ProbeRun diff = runProbe(QStringList { QStringLiteral("diff") } + sides);
    const ProbeRun progressive = runProbe(QStringList { QStringLiteral("progressive") } + sides);
    EXPECT_EQ(diff.exitCode, 0) << diff.err.toStdString();
    EXPECT_EQ(progressive.exitCode, 0) << progressive.err.toStdString();
    const QStringList issues = issuesOf(diff.out);
    EXPECT_EQ(issuesOf(progressive.out), issues);
    ASSERT_EQ(issues.size(), 1);
    EXPECT_TRUE(issues.first().startsWith(
        u"chiv-lib_fmp12.xml ISSUE: File is not well-formed XML and was read in recovery mode"_qs))
        << issues.first().toStdString();
    EXPECT_EQ(errorIssues(progressive.err), issues);
    EXPECT_GT(QJsonDocument::fromJson(progressive.out).object().value(u"count"_qs).toInt(), 0);
}

TEST(ProbeInputs, AServerLogThatIsNoFileIsRefusedNotWaitedFor)
{
    WholeWithPipeLog pipe;
    ASSERT_TRUE(pipe.dir.isValid() && pipe.make());
    const QString opening = u"TopCallStats.log ISSUE: The log could not be read (it is not a regular file): "_qs;
    for (const char *command : { "load", "tcs", "calcs" }) {
        SCOPED_TRACE(command);
        const ProbeRun run = runProbe({ QString::fromUtf8(command), pipe.summary });
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        const QStringList said = errorIssues(run.err);
        ASSERT_EQ(said.size(), 1) << run.err.toStdString();
        EXPECT_TRUE(said.first().startsWith(opening)) << said.first().toStdString();
        EXPECT_TRUE(said.first().endsWith(u"/TopCallStats.log"_qs)) << said.first().toStdString();
        EXPECT_FALSE(run.err.contains(u"vantrel."_qs)) << run.err.toStdString();
    }
}

// A solution in which no script calls another has no deepest chain: that is
// said, and is no failure.
TEST(ProbeInputs, TheDeepestCallChainOfASolutionWithoutCalls)
{
    const ProbeRun run = runProbe({ u"callchain"_qs, u"probe/whole/Summary.xml"_qs, u"--deepest"_qs });
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QJsonObject out = QJsonDocument::fromJson(run.out).object();
    EXPECT_TRUE(out.value(u"script"_qs).isNull()) << run.out.toStdString();
    EXPECT_EQ(out.value(u"note"_qs).toString(), u"No script calls another script."_qs);
    EXPECT_EQ(out.value(u"chainDepth"_qs).toInt(-1), 0);
}

TEST(ProbeInputs, BothComparisonsSayTheSameSummaryOnBothSidesAndSucceed)
{
    const QStringList sides = { QStringLiteral("probe/whole/Summary.xml"), QStringLiteral("probe/whole/../whole/Summary.xml") };
    const ProbeRun diff = runProbe(QStringList { QStringLiteral("diff") } + sides);
    EXPECT_EQ(diff.exitCode, 0) << diff.err.toStdString();
    EXPECT_EQ(issuesOf(diff.out),
        QStringList { u"The original and the modified summary are the same file, so every file is compared with "
                      "itself.  Choose the summary of another DDR for one side."_qs });
    EXPECT_EQ(QJsonDocument::fromJson(diff.out).object().value(u"counts"_qs).toObject().value(u"rows"_qs).toInt(-1), 0);

    const ProbeRun progressive = runProbe(QStringList { QStringLiteral("progressive") } + sides);
    EXPECT_EQ(progressive.exitCode, 0) << progressive.err.toStdString();
    EXPECT_EQ(issuesOf(progressive.out), issuesOf(diff.out));
    const QJsonArray findings
        = QJsonDocument::fromJson(progressive.out).object().value(QStringLiteral("findings")).toArray();
    ASSERT_FALSE(findings.isEmpty());
    for (const QJsonValue &finding : findings) {
        EXPECT_TRUE(finding.toObject().value(u"text"_qs).toString().startsWith(
            u"The original and the modified summary are the same file"_qs));
    }
}

} // namespace

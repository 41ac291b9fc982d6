/*
 * Tests sequenceDiff, which turns one list into another through removal and insertion steps,
 * against the textbook longest-common-subsequence table built here. The helpers split text into
 * one-character elements and render steps through debugDescription as sign, element and index,
 * such as "-b@1". They also build the full length table, walk it back into reference steps, and
 * read a reference common subsequence from it. The tests cover hand-worked cases, canonically
 * equivalent text, seeded random pairs, walks started from every cell of a
 * MemoizedSequenceComparison table, and long sequences. Most cases also check that applyDiff on
 * the old list yields the new one.
 */
#include "diff/sequencediff.h"

#include <gtest/gtest.h>

#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

using namespace vantrel;

namespace {

// Each byte becomes its own one-element string through a Latin-1 conversion, so the literals
// passed here are plain ASCII.
QStringList chars(const char *text)
{
    QStringList list;
    for (const char *c = text; *c; ++c)
        list.append(QString(QLatin1Char(*c)));
    return list;
}

std::string describe(const QList<DiffStep<QString>> &steps)
{
    QStringList parts;
    for (const auto &s : steps)
        parts.append(s.debugDescription());
    // The steps are joined by single spaces, so no steps give "", which matches the empty
    // expectations.
    return parts.join(QLatin1Char(' ')).toStdString();
}

using LengthTable = std::vector<std::vector<int>>;

LengthTable fullTable(const QStringList &x, const QStringList &y)
{
    const qsizetype n = x.size(), m = y.size();
    // t[i][j] is the common length of the first i elements of x and the first j of y, and row 0
    // and column 0 stay zero because a prefix compared with nothing shares nothing.
    LengthTable t(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1), 0));
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = 1; j <= m; ++j)
            t[i][j] = x[i - 1] == y[j - 1] ? t[i - 1][j - 1] + 1 : std::max(t[i - 1][j], t[i][j - 1]);
    return t;
}

// The textbook form: the whole table of lengths, walked back with the same
// preferences (insertion, then deletion, then match).
QList<DiffStep<QString>> referenceSteps(const QStringList &x, const QStringList &y)
{
    const qsizetype n = x.size(), m = y.size();
    const LengthTable t = fullTable(x, y);
    QList<DiffStep<QString>> steps;
    qsizetype i = n, j = m;
    // The walk goes from the bottom-right corner to the origin, so steps come out back to front,
    // which is why the expected strings list the highest index first.
    while (i > 0 || j > 0) {
        if (i == 0) {
            --j;
            steps.append(DiffStep<QString>::insert(j, y[j]));
        } else if (j == 0) {
            --i;
            steps.append(DiffStep<QString>::remove(i, x[i]));
        } else if (t[i][j] == t[i][j - 1]) {
            --j;
            steps.append(DiffStep<QString>::insert(j, y[j]));
        } else if (t[i][j] == t[i - 1][j]) {
            --i;
            steps.append(DiffStep<QString>::remove(i, x[i]));
        } else {
            --i;
            --j;
        }
    }
    return steps;
}

// The common subsequence as the element alignment reads it from the whole
// table: a match wherever the elements are equal, else left where the length
// allows.
QStringList referenceCommon(const QStringList &x, const QStringList &y)
{
    const LengthTable t = fullTable(x, y);
    QStringList common;
    qsizetype i = x.size(), j = y.size();
    while (i > 0 && j > 0) {
        // Unlike the step walk, equal elements are taken as a match before any length is compared.
        // For "ab" against "ba", (2,2) moves left on the tie and then matches b, giving "b".
        if (x[i - 1] == y[j - 1]) {
            common.prepend(x[--i]);
            --j;
        } else if (t[i][j] == t[i][j - 1]) {
            --j;
        } else {
            --i;
        }
    }
    return common;
}

QStringList randomSequence(QRandomGenerator &random, int length, int alphabet)
{
    QStringList list;
    for (int k = 0; k < length; ++k)
        list.append(QString(QChar(u'a' + random.bounded(alphabet))));
    return list;
}

} // namespace

TEST(SequenceDiff, SmallCases)
{
    struct Case {
        const char *x, *y, *results, *deletes, *inserts;
    };
    // For "ab" to "ba" the walk emits +a@1 at the tie, matches b, then emits -a@0. Deletions keep
    // descending order, but the insertion list for "" to "ab" is expected in ascending order.
    const Case cases[] = {
        { "", "", "", "", "" },
        { "", "ab", "+b@1 +a@0", "", "+a@0 +b@1" },
        { "ab", "", "-b@1 -a@0", "-b@1 -a@0", "" },
        { "a", "b", "+b@0 -a@0", "-a@0", "+b@0" },
        { "ab", "ba", "+a@1 -a@0", "-a@0", "+a@1" },
        { "abc", "abc", "", "", "" },
        { "abc", "acd", "+d@2 -b@1", "-b@1", "+d@2" },
        { "aab", "aacb", "+c@2", "", "+c@2" },
        { "xxab", "xxba", "+a@3 -a@2", "-a@2", "+a@3" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.x) + " / " + c.y);
        const Diff<QString> diff = sequenceDiff(chars(c.x), chars(c.y));
        EXPECT_EQ(describe(diff.results), c.results);
        EXPECT_EQ(describe(diff.deleteSteps()), c.deletes);
        EXPECT_EQ(describe(diff.insertSteps()), c.inserts);
        EXPECT_EQ(applyDiff(diff, chars(c.x)), chars(c.y));
    }
    EXPECT_EQ(longestCommonSubsequence(chars("abc"), chars("abc")), chars("abc"));
    EXPECT_EQ(longestCommonSubsequence(chars("ab"), chars("ba")), chars("b"));
    // In the reversed diff each step flips between insertion and removal at the same index, and
    // the list order is reversed.
    EXPECT_EQ(describe(sequenceDiff(chars("ab"), chars("ba")).reversed().results), "+a@0 -a@1");
}

TEST(SequenceDiff, CanonicallyEquivalentTextsAreEqual)
{
    // Precomposed é against e plus a combining acute: an empty result requires these single
    // elements to compare as equal.
    const QStringList x = { QStringLiteral("Caf\u00e9") };
    const QStringList y = { QStringLiteral("Cafe\u0301") };
    EXPECT_TRUE(sequenceDiff(x, y).results.isEmpty());
}

TEST(SequenceDiff, MatchesTheFullTableOnRandomSequences)
{
    // The fixed seed makes every round repeatable, so a failing pair reported by the trace can be
    // reproduced.
    QRandomGenerator random(20261212);
    for (int round = 0; round < 400; ++round) {
        const int alphabet = 2 + random.bounded(6);
        QStringList x = randomSequence(random, random.bounded(40), alphabet);
        QStringList y = randomSequence(random, random.bounded(40), alphabet);
        if (round % 3 == 0) { // a shared prefix, which the table strips
            const QStringList prefix = randomSequence(random, random.bounded(10), alphabet);
            x = prefix + x;
            y = prefix + y;
        }
        SCOPED_TRACE(x.join(QString()).toStdString() + " / " + y.join(QString()).toStdString());
        const Diff<QString> diff = sequenceDiff(x, y);
        // ASSERT stops the whole test at the first mismatch, so only one failing pair is reported.
        ASSERT_EQ(describe(diff.results), describe(referenceSteps(x, y)));
        EXPECT_EQ(applyDiff(diff, x), y);
        const QStringList lcs = longestCommonSubsequence(x, y);
        // Every element of x that is not deleted is kept as a match, so the common length equals
        // x's size minus the deletions.
        EXPECT_EQ(lcs.size(), x.size() - diff.deleteSteps().size());
        // The common subsequence is one of both sequences.
        for (const QStringList *seq : { &x, &y }) {
            // This greedy scan advances k whenever the next wanted element appears, so k reaching
            // lcs.size() proves that lcs is a subsequence of the scanned list.
            qsizetype k = 0;
            for (const QString &e : *seq)
                if (k < lcs.size() && e == lcs[k])
                    ++k;
            EXPECT_EQ(k, lcs.size());
        }
    }
}

TEST(SequenceDiff, StartInsideTheTable)
{
    // A walk may start from any corner of the table, prefix zone included.
    const QStringList x = chars("abcxd"), y = chars("abcyd");
    // The table is built once for the full lengths; a walk started at cell (i, j) must give the
    // steps for the prefixes of length i and j.
    const auto table = MemoizedSequenceComparison::lengthTable(x, y, x.size(), y.size());
    for (qsizetype i = 0; i <= x.size(); ++i) {
        for (qsizetype j = 0; j <= y.size(); ++j) {
            const Diff<QString> diff = stepsFromLengthTable(table, i, j);
            EXPECT_EQ(describe(diff.results), describe(referenceSteps(x.mid(0, i), y.mid(0, j)))) << i << "," << j;
        }
    }
}

TEST(SequenceDiff, LongSequencesStayIterative)
{
    // 10,000 against 10,000 with a change every hundred elements.
    QStringList x, y;
    // Every element with k % 100 == 50 is replaced, which gives 100 positions. "changed" never
    // equals a number string, so each position costs one deletion and one insertion.
    for (int k = 0; k < 10000; ++k) {
        x.append(QString::number(k));
        y.append(k % 100 == 50 ? QStringLiteral("changed") : QString::number(k));
    }
    const Diff<QString> diff = sequenceDiff(x, y);
    EXPECT_EQ(diff.deleteSteps().size(), 100);
    EXPECT_EQ(diff.insertSteps().size(), 100);
    EXPECT_EQ(applyDiff(diff, x), y);
}

TEST(SequenceDiff, LongSequencesMatchTheFullTable)
{
    // Long enough that the band is computed again block by block as the walk
    // goes up, with and without differences near both ends.
    QRandomGenerator random(20261213);
    struct Case {
        const char *name;
        int length;
        int alphabet;
        int changes; // 0: unrelated sequences
    };
    // A negative change count means y is x without its first element. A positive count alternates
    // insertions for even k and removals for odd k, so 40 changes give 20 of each.
    const Case cases[] = {
        { "unrelated", 3000, 4, 0 },
        { "few changes", 3000, 50, 40 },
        { "one deletion at the start", 3000, 3, -1 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList x = randomSequence(random, c.length, c.alphabet);
        QStringList y = c.changes == 0 ? randomSequence(random, c.length, c.alphabet) : x;
        if (c.changes < 0)
            y.removeFirst();
        for (int k = 0; k < c.changes; ++k) {
            // The place is always below y.size(), so removeAt stays in range and an insertion
            // never lands at the very end.
            const int place = int(random.bounded(qsizetype(y.size())));
            if (k % 2)
                y.removeAt(place);
            else
                y.insert(place, QString(QChar(u'a' + random.bounded(c.alphabet))));
        }
        const Diff<QString> diff = sequenceDiff(x, y);
        ASSERT_EQ(describe(diff.results), describe(referenceSteps(x, y)));
        // Comparing with referenceCommon pins down which common subsequence is chosen, not only
        // its length.
        EXPECT_EQ(longestCommonSubsequence(x, y), referenceCommon(x, y));
    }
}

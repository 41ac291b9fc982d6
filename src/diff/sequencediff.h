#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QString>

#include <algorithm>
#include <cstdint>
#include <vector>

// The longest-common-subsequence difference of two sequences as insert and
// delete steps. The walk back from the end of both sequences prefers, where
// the lengths tie, an insertion over a deletion and a deletion over a match;
// the script comparisons rely on that.
//
// The table of lengths is never held whole. A common prefix is stripped; the
// length of the longest common subsequence (with the common suffix counted
// off) gives the band of diagonals its paths can use, as many as the two
// sequences have differences; the walk reads two bits a cell of that band,
// computed again block by block from rows kept every few rows. Two sequences
// that differ in D places take time in proportion to their length times D,
// and memory in proportion to their length where D is small. Everything is
// iterative.

namespace vantrel {

// The walk's view of the length table of two sequences of element keys.
class LcsDirections
{
public:
    LcsDirections() = default;
    // The table of the first n keys of x and the first m keys of y.
    LcsDirections(const std::vector<int> &x, const std::vector<int> &y, qsizetype n, qsizetype m);

    qsizetype rows() const { return m_n; }
    qsizetype columns() const { return m_m; }

    struct Step {
        bool insertion;
        qsizetype index;
    };
    // The back-walk from (i, j) to (0, 0), steps in the order found.
    std::vector<Step> walk(qsizetype i, qsizetype j) const;
    // The matched positions of the longest common subsequence of the first i
    // keys of x and the first j of y, in ascending order.
    std::vector<std::pair<qsizetype, qsizetype>> commonPositions(
        const std::vector<int> &x, const std::vector<int> &y, qsizetype i, qsizetype j) const;

private:
    qsizetype m_n = 0;
    qsizetype m_m = 0;
    std::vector<int> m_x;
    std::vector<int> m_y;
};

// Elements are compared through a key; texts compare as canonically
// equivalent Unicode.
template <typename T> inline const T &sequenceKey(const T &value) { return value; }
inline QString sequenceKey(const QString &value) { return value.normalized(QString::NormalizationForm_C); }

template <typename T> struct DiffStep {
    bool insertion = false;
    qsizetype index = 0;
    T value {};

    static DiffStep insert(qsizetype index, const T &value) { return { true, index, value }; }
    static DiffStep remove(qsizetype index, const T &value) { return { false, index, value }; }

    bool isInsertion() const { return insertion; }
    DiffStep reversed() const { return { !insertion, index, value }; }
    // "+abc@3" for an insertion of abc at 3, "-abc@3" for a deletion.
    QString debugDescription() const requires std::is_convertible_v<T, QString>
    {
        return (insertion ? QLatin1String("+") : QLatin1String("-")) + QString(value) + QLatin1Char('@')
            + QString::number(index);
    }

    friend bool operator==(const DiffStep &, const DiffStep &) = default;
};

template <typename T> class Diff
{
public:
    Diff() = default;
    explicit Diff(QList<DiffStep<T>> results)
        : results(std::move(results))
    { }

    // The steps in the order the walk produced them: highest positions first.
    QList<DiffStep<T>> results;

    // Insert steps, ascending by index.
    QList<DiffStep<T>> insertSteps() const
    {
        QList<DiffStep<T>> steps;
        std::copy_if(
            results.cbegin(), results.cend(), std::back_inserter(steps), [](const auto &s) { return s.insertion; });
        std::stable_sort(steps.begin(), steps.end(), [](const auto &a, const auto &b) { return a.index < b.index; });
        return steps;
    }
    // Delete steps, descending by index.
    QList<DiffStep<T>> deleteSteps() const
    {
        QList<DiffStep<T>> steps;
        std::copy_if(
            results.cbegin(), results.cend(), std::back_inserter(steps), [](const auto &s) { return !s.insertion; });
        std::stable_sort(steps.begin(), steps.end(), [](const auto &a, const auto &b) { return a.index > b.index; });
        return steps;
    }
    Diff reversed() const
    {
        QList<DiffStep<T>> steps;
        steps.reserve(results.size());
        for (auto it = results.crbegin(); it != results.crend(); ++it)
            steps.append(it->reversed());
        return Diff(std::move(steps));
    }
    friend Diff operator+(const Diff &diff, const DiffStep<T> &step)
    {
        Diff result = diff;
        result.results.append(step);
        return result;
    }
};

// The two sequences with the walk's view of their length table.
template <typename T> struct IndexTable {
    LcsDirections table;
    QList<T> x;
    QList<T> y;
    std::vector<int> xKeys;
    std::vector<int> yKeys;
};

struct MemoizedSequenceComparison {
    template <typename T>
    static IndexTable<T> lengthTable(const QList<T> &x, const QList<T> &y, qsizetype n, qsizetype m)
    {
        IndexTable<T> result { {}, x, y, {}, {} };
        // Equal elements get equal small integers, so the table compares
        // integers however long the elements are.
        QHash<std::decay_t<decltype(sequenceKey(std::declval<T>()))>, int> ids;
        auto keysOf = [&ids](const QList<T> &list, qsizetype count) {
            std::vector<int> keys;
            keys.reserve(static_cast<std::size_t>(count));
            for (qsizetype k = 0; k < count; ++k) {
                auto key = sequenceKey(list.at(k));
                auto it = ids.constFind(key);
                if (it == ids.constEnd())
                    it = ids.insert(std::move(key), int(ids.size()));
                keys.push_back(it.value());
            }
            return keys;
        };
        result.xKeys = keysOf(x, n);
        result.yKeys = keysOf(y, m);
        result.table = LcsDirections(result.xKeys, result.yKeys, n, m);
        return result;
    }

    template <typename T> static QList<T> lcsFromLengthTable(const IndexTable<T> &table, qsizetype i, qsizetype j)
    {
        QList<T> result;
        for (const auto &[xi, yj] : table.table.commonPositions(table.xKeys, table.yKeys, i, j))
            result.append(table.x.at(xi));
        return result;
    }
};

template <typename T> Diff<T> stepsFromLengthTable(const IndexTable<T> &table, qsizetype i, qsizetype j)
{
    Diff<T> diff;
    const auto steps = table.table.walk(i, j);
    diff.results.reserve(qsizetype(steps.size()));
    for (const auto &s : steps)
        diff.results.append(s.insertion ? DiffStep<T>::insert(s.index, table.y.at(s.index))
                                        : DiffStep<T>::remove(s.index, table.x.at(s.index)));
    return diff;
}

template <typename T> Diff<T> sequenceDiff(const QList<T> &x, const QList<T> &y)
{
    const auto table = MemoizedSequenceComparison::lengthTable(x, y, x.size(), y.size());
    return stepsFromLengthTable(table, x.size(), y.size());
}

template <typename T> QList<T> longestCommonSubsequence(const QList<T> &x, const QList<T> &y)
{
    const auto table = MemoizedSequenceComparison::lengthTable(x, y, x.size(), y.size());
    return MemoizedSequenceComparison::lcsFromLengthTable(table, x.size(), y.size());
}

// The list with the diff's deletions (highest index first), then its
// insertions (lowest first), applied. Applied to x, the diff of x and y gives y.
template <typename T> QList<T> applyDiff(const Diff<T> &diff, QList<T> list)
{
    for (const auto &step : diff.deleteSteps())
        list.removeAt(step.index);
    for (const auto &step : diff.insertSteps())
        list.insert(step.index, step.value);
    return list;
}

} // namespace vantrel

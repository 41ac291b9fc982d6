#include "diff/sequencediff.h"

#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

namespace vantrel {

namespace {

constexpr std::uint8_t kLeftBit = 1;
constexpr std::uint8_t kAboveBit = 2;
// The length of a cell outside the band: below every length, and still below
// them with one added.
constexpr int kOutside = std::numeric_limits<int>::min() / 2;
// Below this many cells the band's directions are kept whole (1 MB).
constexpr qsizetype kWholeBandCells = qsizetype(1) << 22;

// The diagonals j - i that a longest common subsequence's path may use: one
// with `lcs` matches makes rows - lcs deletions and columns - lcs insertions.
// Every cell on such a path lies inside, and a cell's length computed from
// the band's cells alone equals its true length on such a path; a cell beside
// the path comes out no longer than its true length, so comparing it with a
// cell on the path answers as the whole table would.
struct Band {
    qsizetype low = 0;
    qsizetype high = 0;

    static Band around(qsizetype rows, qsizetype columns, qsizetype lcs) { return { lcs - rows, columns - lcs }; }
    qsizetype width() const { return high - low + 1; }
};

// One row of the band's lengths from the row above; the directions of its
// cells go to `bits` (two bits a cell, `firstCell` the row's first) if given.
void fillRow(const int *x, const int *y, qsizetype columns, Band band, qsizetype row, const std::vector<int> &above,
    std::vector<int> &current, std::uint8_t *bits, std::size_t firstCell)
{
    // Only the row's cells inside the table are written; those read from the
    // row above are inside the table too.
    const qsizetype width = band.width();
    const int xKey = x[row - 1];
    const qsizetype first = std::max<qsizetype>(0, -row - band.low);
    const qsizetype last = std::min(width - 1, columns - row - band.low);
    for (qsizetype t = first; t <= last; ++t) {
        const qsizetype column = row + band.low + t;
        if (column == 0) {
            current[std::size_t(t)] = 0;
            continue;
        }
        const int up = t + 1 < width ? above[std::size_t(t + 1)] : kOutside;
        const int left = t > first ? current[std::size_t(t - 1)] : kOutside;
        int value = std::max(up, left);
        if (xKey == y[column - 1])
            value = std::max(value, above[std::size_t(t)] + 1);
        current[std::size_t(t)] = value;
        if (bits) {
            std::uint8_t b = 0;
            if (value == left)
                b |= kLeftBit;
            if (value == up)
                b |= kAboveBit;
            const std::size_t cell = firstCell + std::size_t(t);
            bits[cell / 4] |= std::uint8_t(b << ((cell % 4) * 2));
        }
    }
}

std::vector<int> firstRow(qsizetype columns, Band band)
{
    std::vector<int> row(std::size_t(band.width()));
    for (qsizetype t = 0; t < band.width(); ++t) {
        const qsizetype column = band.low + t;
        row[std::size_t(t)] = column < 0 || column > columns ? kOutside : 0;
    }
    return row;
}

// The length of the longest common subsequence, the common suffix counted
// off: a row of the table at a time as one bit a column (whether the length
// grows there), 64 columns to a machine word.
qsizetype lcsLength(const int *x, qsizetype rows, const int *y, qsizetype columns)
{
    qsizetype suffix = 0;
    while (suffix < rows && suffix < columns && x[rows - 1 - suffix] == y[columns - 1 - suffix])
        ++suffix;
    rows -= suffix;
    columns -= suffix;
    if (rows == 0 || columns == 0)
        return suffix;

    std::unordered_map<int, std::vector<qsizetype>> places;
    for (qsizetype j = 0; j < columns; ++j)
        places[y[j]].push_back(j);
    const std::size_t words = std::size_t((columns + 63) / 64);
    std::vector<std::uint64_t> unchanged(words, ~std::uint64_t(0)); // a set bit: no growth in that column
    std::vector<std::uint64_t> matches(words, 0);
    for (qsizetype i = 0; i < rows; ++i) {
        const auto it = places.find(x[i]);
        if (it == places.end())
            continue;
        for (qsizetype j : it->second)
            matches[std::size_t(j / 64)] |= std::uint64_t(1) << (j % 64);
        std::uint64_t carry = 0;
        for (std::size_t w = 0; w < words; ++w) {
            const std::uint64_t v = unchanged[w];
            const std::uint64_t u = v & matches[w];
            const std::uint64_t partial = v + u;
            const std::uint64_t sum = partial + carry;
            carry = std::uint64_t(partial < v) | std::uint64_t(sum < partial);
            unchanged[w] = sum | (v & ~u);
        }
        for (qsizetype j : it->second)
            matches[std::size_t(j / 64)] = 0;
    }
    qsizetype grown = 0;
    for (qsizetype j = 0; j < columns; ++j)
        grown += (unchanged[std::size_t(j / 64)] >> (j % 64) & 1) == 0;
    return suffix + grown;
}

// The directions of the band's cells, given row by row from the last row up.
// The lengths are computed once forward, keeping every k-th row; a block of
// k rows is computed again from its first row when the walk reaches it.
class BandDirections
{
public:
    BandDirections(const int *x, qsizetype rows, const int *y, qsizetype columns, Band band)
        : m_x(x)
        , m_y(y)
        , m_rows(rows)
        , m_columns(columns)
        , m_band(band)
    {
        const qsizetype width = band.width();
        m_block = rows * width <= kWholeBandCells ? rows
                                                  : std::max<qsizetype>(1, qsizetype(4 * std::sqrt(double(rows))));
        std::vector<int> above = firstRow(columns, band);
        std::vector<int> current(above.size());
        const qsizetype lastStart = (rows - 1) / m_block * m_block;
        m_checkpoints.reserve(std::size_t((lastStart / m_block + 1) * width));
        for (qsizetype row = 0;; ++row) {
            if (row % m_block == 0)
                m_checkpoints.insert(m_checkpoints.end(), above.begin(), above.end());
            if (row == lastStart)
                break;
            fillRow(x, y, columns, band, row + 1, above, current, nullptr, 0);
            std::swap(above, current);
        }
    }

    // The bits of cell (row, column), 0 < row <= rows, 0 < column; rows asked
    // for never go down again.
    std::uint8_t at(qsizetype row, qsizetype column)
    {
        if (row <= m_blockStart || row > m_blockEnd)
            load(row);
        const qsizetype diagonal = column - row - m_band.low;
        Q_ASSERT(diagonal >= 0 && diagonal < m_band.width()); // the walk keeps to the band
        const std::size_t cell = std::size_t((row - m_blockStart - 1) * m_band.width() + diagonal);
        return (m_bits[cell / 4] >> ((cell % 4) * 2)) & 3;
    }

private:
    void load(qsizetype row)
    {
        const qsizetype width = m_band.width();
        m_blockStart = (row - 1) / m_block * m_block;
        m_blockEnd = std::min(m_rows, m_blockStart + m_block);
        const auto checkpoint = m_checkpoints.begin() + (m_blockStart / m_block) * width;
        std::vector<int> above(checkpoint, checkpoint + width);
        std::vector<int> current(above.size());
        m_bits.assign(std::size_t(((m_blockEnd - m_blockStart) * width + 3) / 4), 0);
        for (qsizetype r = m_blockStart + 1; r <= m_blockEnd; ++r) {
            fillRow(m_x, m_y, m_columns, m_band, r, above, current, m_bits.data(),
                std::size_t((r - m_blockStart - 1) * width));
            std::swap(above, current);
        }
    }

    const int *m_x;
    const int *m_y;
    qsizetype m_rows;
    qsizetype m_columns;
    Band m_band;
    qsizetype m_block = 1;
    std::vector<int> m_checkpoints;
    qsizetype m_blockStart = 0;
    qsizetype m_blockEnd = 0;
    std::vector<std::uint8_t> m_bits;
};

// The length table of the first i keys of x and the first j of y, as a walk
// back from (i, j) reads it: the common prefix by its formula, the rest from
// the band.
class TableView
{
public:
    TableView(const std::vector<int> &x, const std::vector<int> &y, qsizetype i, qsizetype j)
    {
        while (m_prefix < i && m_prefix < j && x[std::size_t(m_prefix)] == y[std::size_t(m_prefix)])
            ++m_prefix;
        const qsizetype rows = i - m_prefix;
        const qsizetype columns = j - m_prefix;
        if (rows == 0 || columns == 0)
            return;
        const int *xs = x.data() + m_prefix;
        const int *ys = y.data() + m_prefix;
        const qsizetype lcs = lcsLength(xs, rows, ys, columns);
        m_band.emplace(xs, rows, ys, columns, Band::around(rows, columns, lcs));
    }

    // Whether T[i][j] equals T[i][j-1] (kLeftBit) and T[i-1][j] (kAboveBit),
    // for 0 < i, 0 < j on a path the walk takes.
    std::uint8_t directions(qsizetype i, qsizetype j)
    {
        if (i <= m_prefix || j <= m_prefix) { // T[i][j] = min(i, j) there
            const qsizetype here = std::min(i, j);
            return std::uint8_t((here == std::min(i, j - 1) ? kLeftBit : 0) | (here == std::min(i - 1, j) ? kAboveBit : 0));
        }
        return m_band->at(i - m_prefix, j - m_prefix);
    }

private:
    qsizetype m_prefix = 0;
    std::optional<BandDirections> m_band;
};

} // namespace

LcsDirections::LcsDirections(const std::vector<int> &x, const std::vector<int> &y, qsizetype n, qsizetype m)
    : m_n(n)
    , m_m(m)
    , m_x(x.begin(), x.begin() + n)
    , m_y(y.begin(), y.begin() + m)
{ }

std::vector<LcsDirections::Step> LcsDirections::walk(qsizetype i, qsizetype j) const
{
    TableView table(m_x, m_y, i, j);
    std::vector<Step> steps;
    while (i > 0 || j > 0) {
        if (i == 0) {
            steps.push_back({ true, --j });
        } else if (j == 0) {
            steps.push_back({ false, --i });
        } else {
            const std::uint8_t bits = table.directions(i, j);
            if (bits & kLeftBit) {
                steps.push_back({ true, --j });
            } else if (bits & kAboveBit) {
                steps.push_back({ false, --i });
            } else {
                --i;
                --j;
            }
        }
    }
    return steps;
}

std::vector<std::pair<qsizetype, qsizetype>> LcsDirections::commonPositions(
    const std::vector<int> &x, const std::vector<int> &y, qsizetype i, qsizetype j) const
{
    TableView table(m_x, m_y, i, j);
    std::vector<std::pair<qsizetype, qsizetype>> matched;
    while (i > 0 && j > 0) {
        if (x[std::size_t(i - 1)] == y[std::size_t(j - 1)]) {
            matched.emplace_back(i - 1, j - 1);
            --i;
            --j;
        } else if (table.directions(i, j) & kLeftBit) {
            --j;
        } else {
            --i;
        }
    }
    std::reverse(matched.begin(), matched.end());
    return matched;
}

} // namespace vantrel

#include "diff/sequencediff.h"

namespace vantrel {

namespace {

constexpr std::uint8_t kLeftBit = 1;
constexpr std::uint8_t kAboveBit = 2;

} // namespace

LcsDirections::LcsDirections(const std::vector<int> &x, const std::vector<int> &y, qsizetype n, qsizetype m)
    : m_n(n)
    , m_m(m)
{
    while (m_prefix < n && m_prefix < m && x[std::size_t(m_prefix)] == y[std::size_t(m_prefix)])
        ++m_prefix;
    const qsizetype rows = n - m_prefix;
    m_width = m - m_prefix;
    if (rows == 0 || m_width == 0)
        return;
    m_bits.assign(std::size_t((rows * m_width + 3) / 4), 0);

    // Two rows of lengths are enough to fill the table row by row.
    std::vector<int> above(std::size_t(m_width + 1), 0);
    std::vector<int> current(std::size_t(m_width + 1), 0);
    std::size_t cell = 0;
    for (qsizetype i = 1; i <= rows; ++i) {
        const int xKey = x[std::size_t(m_prefix + i - 1)];
        const int *yKeys = y.data() + m_prefix - 1;
        current[0] = 0;
        for (qsizetype j = 1; j <= m_width; ++j, ++cell) {
            const std::size_t sj = std::size_t(j);
            const int value = xKey == yKeys[j] ? above[sj - 1] + 1 : std::max(above[sj], current[sj - 1]);
            current[sj] = value;
            std::uint8_t bits = 0;
            if (value == current[sj - 1])
                bits |= kLeftBit;
            if (value == above[sj])
                bits |= kAboveBit;
            m_bits[cell / 4] |= std::uint8_t(bits << ((cell % 4) * 2));
        }
        std::swap(above, current);
    }
}

bool LcsDirections::equalsLeft(qsizetype i, qsizetype j) const
{
    if (i <= m_prefix || j <= m_prefix) // T[i][j] = min(i, j) there
        return std::min(i, j) == std::min(i, j - 1);
    const std::size_t cell = std::size_t((i - m_prefix - 1) * m_width + (j - m_prefix - 1));
    return (m_bits[cell / 4] >> ((cell % 4) * 2)) & kLeftBit;
}

bool LcsDirections::equalsAbove(qsizetype i, qsizetype j) const
{
    if (i <= m_prefix || j <= m_prefix)
        return std::min(i, j) == std::min(i - 1, j);
    const std::size_t cell = std::size_t((i - m_prefix - 1) * m_width + (j - m_prefix - 1));
    return (m_bits[cell / 4] >> ((cell % 4) * 2)) & kAboveBit;
}

std::vector<LcsDirections::Step> LcsDirections::walk(qsizetype i, qsizetype j) const
{
    std::vector<Step> steps;
    while (i > 0 || j > 0) {
        if (i == 0) {
            steps.push_back({ true, --j });
        } else if (j == 0) {
            steps.push_back({ false, --i });
        } else if (equalsLeft(i, j)) {
            steps.push_back({ true, --j });
        } else if (equalsAbove(i, j)) {
            steps.push_back({ false, --i });
        } else {
            --i;
            --j;
        }
    }
    return steps;
}

std::vector<std::pair<qsizetype, qsizetype>> LcsDirections::commonPositions(
    const std::vector<int> &x, const std::vector<int> &y, qsizetype i, qsizetype j) const
{
    std::vector<std::pair<qsizetype, qsizetype>> matched;
    while (i > 0 && j > 0) {
        if (x[std::size_t(i - 1)] == y[std::size_t(j - 1)]) {
            matched.emplace_back(i - 1, j - 1);
            --i;
            --j;
        } else if (equalsLeft(i, j)) {
            --j;
        } else {
            --i;
        }
    }
    std::reverse(matched.begin(), matched.end());
    return matched;
}

} // namespace vantrel

/*
 * Parses bound text into an __int128 mantissa and a scale that counts the digits after the point,
 * so "-2.50" becomes mantissa -250 with scale 2. Subtraction and equality first align both values
 * to the larger scale and then compare or subtract the mantissas. toString prints the value back
 * without trailing fraction zeros.
 */
#include "platform/decimal.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr int kMaxDigits = 30;

__int128 powerOfTen(int n)
{
    __int128 value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

} // namespace

Decimal::Decimal(__int128 mantissa, int scale)
    : m_mantissa(mantissa)
    , m_scale(scale)
{ }

std::optional<Decimal> Decimal::parse(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    __int128 mantissa = 0;
    int digits = 0;
    int scale = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'.' && !seenPoint) {
            seenPoint = true;
            continue;
        }
        // A second point, a sign after the start, or any other character rejects the whole text.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        seenDigit = true;
        // Leading zeros are not counted, so "000123" has 3 digits; zeros after the point, as in
        // "0.001", still raise the scale.
        if (mantissa != 0 || c != u'0')
            ++digits;
        if (digits > kMaxDigits)
            return std::nullopt;
        mantissa = mantissa * 10 + (c.unicode() - u'0');
        if (seenPoint)
            ++scale;
    }
    // "", "-" and "." have no digit and fail; "5." and ".5" are accepted.
    if (!seenDigit)
        return std::nullopt;
    return Decimal(negative ? -mantissa : mantissa, scale);
}

void Decimal::align(Decimal &a, Decimal &b)
{
    if (a.m_scale < b.m_scale) {
        // For example, 2.5 (25, scale 1) minus 0.125 (125, scale 3): a becomes 2500 at scale 3, so
        // the difference is 2375, which prints as "2.375".
        a.m_mantissa *= powerOfTen(b.m_scale - a.m_scale);
        a.m_scale = b.m_scale;
    } else if (b.m_scale < a.m_scale) {
        b.m_mantissa *= powerOfTen(a.m_scale - b.m_scale);
        b.m_scale = a.m_scale;
    }
}

Decimal operator-(const Decimal &a, const Decimal &b)
{
    Decimal x = a;
    Decimal y = b;
    Decimal::align(x, y);
    return Decimal(x.m_mantissa - y.m_mantissa, x.m_scale);
}

bool operator==(const Decimal &a, const Decimal &b)
{
    Decimal x = a;
    Decimal y = b;
    Decimal::align(x, y);
    // Alignment makes 2.5 and 2.50 compare equal.
    return x.m_mantissa == y.m_mantissa;
}

QString Decimal::toString() const
{
    if (m_mantissa == 0)
        return QStringLiteral("0");
    __int128 magnitude = m_mantissa < 0 ? -m_mantissa : m_mantissa;
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    int scale = m_scale;
    // Drop trailing zeros of the fraction.
    while (scale > 0 && digits.endsWith(u'0') && digits.size() > 1) {
        // For example, mantissa 2500 at scale 3 drops to "25" at scale 1, which prints as "2.5".
        digits.chop(1);
        --scale;
    }
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.prepend(QString(scale - digits.size() + 1, u'0'));
        digits.insert(digits.size() - scale, u'.');
    }
    if (m_mantissa < 0)
        digits.prepend(u'-');
    return digits;
}

} // namespace vantrel

#pragma once

#include <QtCore/QString>

#include <optional>

namespace vantrel {

// An exact decimal number: sign, mantissa and scale, as layout bounds are
// written ("12", "-2.5", "+0.125"). Parsing is strict: an optional sign,
// digits, and an optional point followed by digits; nothing else, no
// exponent, at most 30 significant digits. Arithmetic is exact.
class Decimal
{
public:
    Decimal() = default;

    static std::optional<Decimal> parse(const QString &text);

    friend Decimal operator-(const Decimal &a, const Decimal &b);
    friend bool operator==(const Decimal &a, const Decimal &b);
    friend bool operator!=(const Decimal &a, const Decimal &b) { return !(a == b); }
    bool isPositive() const { return m_mantissa > 0; }
    bool isZero() const { return m_mantissa == 0; }

    // Plain decimal form without trailing zeros: "16", "-2.5", "0".
    QString toString() const;

private:
    Decimal(__int128 mantissa, int scale);
    static void align(Decimal &a, Decimal &b);

    __int128 m_mantissa = 0;
    int m_scale = 0; // digits after the point
};

} // namespace vantrel

/*
 * Turns doubles into report-card text with a fixed number of fraction digits and the current
 * locale's digits and signs. format maps a value that is not finite to zero and may return the
 * zero symbol at once. Otherwise it rounds half to even to a whole count of the smallest shown
 * unit and splits that count into whole and fraction parts with integer arithmetic. Very large
 * magnitudes fall back to the locale's own double formatting. Four function-local static
 * formatters are shared by every caller.
 */
#include "reportcard/numberformatter.h"

#include <cmath>

namespace vantrel {

namespace {

const QString kZeroDashes = QStringLiteral("--");

// Beyond this the integral value no longer fits the exact integer path.
constexpr double kExactLimit = 9.0e15;

} // namespace

NumberFormatter::NumberFormatter(Style style, int fractionDigits, QString zeroSymbol)
    : m_style(style)
    , m_fractionDigits(fractionDigits)
    , m_zeroSymbol(std::move(zeroSymbol))
{ }

QString NumberFormatter::format(double value) const
{
    // NaN or infinity becomes 0.0, so it also gets the zero symbol when one is set.
    if (!std::isfinite(value))
        value = 0.0;
    // This test comes before the percent scaling, and negative zero also compares equal to 0.0.
    if (value == 0.0 && !m_zeroSymbol.isEmpty())
        return m_zeroSymbol;
    // The current locale at the time of formatting, as the page is read now.
    const QLocale locale;
    double shown = m_style == Style::Percent ? value * 100.0 : value;
    // Example: with two digits the scale is 100, so 0.125 gives 12.5, which nearbyint rounds to
    // 12; then whole is 0, fraction is 12, and the text reads "0.12".
    const double scale = std::pow(10.0, m_fractionDigits);
    // nearbyint rounds in the default mode: to nearest, ties to even.
    const double scaled = std::nearbyint(shown * scale);
    QString text;
    if (std::fabs(scaled) >= kExactLimit) {
        text = locale.toString(shown, 'f', m_fractionDigits);
    } else {
        const bool negative = scaled < 0;
        const auto units = qlonglong(std::fabs(scaled));
        const qlonglong divisor = qlonglong(scale);
        const qlonglong whole = units / divisor;
        const qlonglong fraction = units % divisor;
        text = locale.toString(whole);
        if (m_fractionDigits > 0) {
            text += locale.decimalPoint();
            // Padding with the locale's zero keeps the place value: a fraction of 5 with two
            // digits reads "05", not "5".
            text += locale.toString(fraction).rightJustified(m_fractionDigits, locale.zeroDigit().at(0));
        }
        // A value that rounds to zero units gets no minus sign.
        if (negative && units != 0)
            text.prepend(locale.negativeSign());
    }
    if (m_style == Style::Percent)
        text += locale.percent();
    return text;
}

const NumberFormatter &basicNumberFormatter0()
{
    // A function-local static is built once, on the first call, and C++ makes that first
    // initialization thread-safe.
    static const NumberFormatter formatter(NumberFormatter::Style::Plain, 0, kZeroDashes);
    return formatter;
}

const NumberFormatter &basicNumberFormatter1()
{
    static const NumberFormatter formatter(NumberFormatter::Style::Plain, 1, kZeroDashes);
    return formatter;
}

const NumberFormatter &basicNumberFormatter2()
{
    static const NumberFormatter formatter(NumberFormatter::Style::Plain, 2, kZeroDashes);
    return formatter;
}

const NumberFormatter &percentNumberFormatter2()
{
    // With an empty zero symbol, zero is formatted like any value: 0.5 shows as "50.00" plus the
    // locale's percent sign.
    static const NumberFormatter formatter(NumberFormatter::Style::Percent, 2, QString());
    return formatter;
}

} // namespace vantrel

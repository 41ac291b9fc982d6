#pragma once

#include <QtCore/QLocale>
#include <QtCore/QString>

namespace vantrel {

// The report card's figures: a fixed number of fraction digits, the current
// locale's separators, and rounding half to even at the last digit shown, so
// the same quotient always gives the same text. A value of exactly zero may
// be written as a symbol ("--"); a value that is not finite counts as zero.
class NumberFormatter
{
public:
    enum class Style { Plain, Percent };

    NumberFormatter(Style style, int fractionDigits, QString zeroSymbol);

    QString format(double value) const;
    QString format(qsizetype count) const { return format(double(count)); }

private:
    Style m_style;
    int m_fractionDigits;
    QString m_zeroSymbol;
};

// The four shared formatters of the report card: counts (no decimals), one
// and two decimals, and percentages with two decimals. The plain ones write
// zero as "--"; the percent one writes it like any value.
const NumberFormatter &basicNumberFormatter0();
const NumberFormatter &basicNumberFormatter1();
const NumberFormatter &basicNumberFormatter2();
const NumberFormatter &percentNumberFormatter2();

} // namespace vantrel

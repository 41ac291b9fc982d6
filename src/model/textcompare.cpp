#include "textcompare.h"

#include <QtCore/QLocale>

#include <limits>

namespace vantrel {

namespace {

// Qt's collator treats the C locale as plain code-unit order, which would lose
// the numeric and case-insensitive rules; fall back to English then.
QLocale collationLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C || system.language() == QLocale::AnyLanguage)
        return QLocale(QLocale::English, QLocale::UnitedStates);
    return system;
}

QCollator makeCollator()
{
    QCollator collator(collationLocale());
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

const QCollator &localizedStandardCollator()
{
    thread_local const QCollator collator = makeCollator();
    return collator;
}

int localizedStandardCompare(const QString &a, const QString &b)
{
    return localizedStandardCollator().compare(a, b);
}

void stableSortLocalized(QStringList &texts)
{
    stableSortByLocalizedName(texts, [](const QString &text) -> const QString & { return text; });
}

std::optional<qint64> parseStrictInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == QLatin1Char('+') || text.front() == QLatin1Char('-'))) {
        negative = text.front() == QLatin1Char('-');
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulated as a negative number so that the minimum fits.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative)
        return value;
    if (value == std::numeric_limits<qint64>::min())
        return std::nullopt;
    return -value;
}

} // namespace vantrel

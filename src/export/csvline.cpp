/*
 * Turns texts into the quoted, comma-separated lines of the CSV exports, each ended by a carriage
 * return, with every field passed through csvFieldText first to defuse formula starts and rewrite
 * carriage returns and quotes.
 */
#include "export/csvline.h"

namespace vantrel {

namespace {

// "-12", "+3.5": a number a spreadsheet reads as a number, never a formula.
bool isPlainNumber(QStringView text)
{
    // Starts at 1 because the caller has already seen a "+" or "-" at index 0; a lone sign such as
    // "-" has no digits and so counts as a formula start.
    qsizetype i = 1; // past the sign
    bool digits = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9')
            digits = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digits;
}

} // namespace

QString csvFieldText(QString text)
{
    if (!text.isEmpty()) {
        const QChar first = text.front();
        const bool formulaStart = first == u'=' || first == u'@'
            || ((first == u'+' || first == u'-') && !isPlainNumber(text));
        if (formulaStart)
            text.prepend(u'\'');
    }
    text.replace(QChar(0x0D), QChar(0x0B));
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return text;
}

void appendCSVLine(QString &csv, const QStringList &fields)
{
    csv += QLatin1Char('"');
    bool first = true;
    for (const QString &field : fields) {
        if (!first)
            csv += QStringLiteral("\",\"");
        first = false;
        csv += csvFieldText(field);
    }
    csv += QLatin1Char('"');
    csv += QChar(0x0D);
}

} // namespace vantrel

/*
 * Trims spaces and tabs, but not line breaks, from both ends by moving two indexes inward;
 * all-blank text gives an empty string.
 */
#include "nametexts.h"

namespace vantrel::nametexts {

namespace {

bool isSpaceOrTab(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

} // namespace

QString trimmedSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpaceOrTab(text.at(begin)))
        ++begin;
    while (end > begin && isSpaceOrTab(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace vantrel::nametexts

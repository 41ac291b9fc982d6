#include "diff/diffcomparisonitem.h"

#include <algorithm>

namespace vantrel {

namespace {

bool is(const QString &name, const char16_t *placeholder) { return name == QStringView(placeholder); }

} // namespace

DiffRowColor DiffComparisonItem::textColor() const
{
    constexpr DiffRowColor black { 0, 0, 0, 1 };
    if (nameOriginal == nameModified)
        return black;
    if (is(nameOriginal, kNoMatchText) || is(nameModified, kNoMatchText))
        return { 0.55, 0.09, 0.09, 1 };
    if (is(nameModified, kNoModifiedDDRText) || is(nameOriginal, kNoOriginalDDRText))
        return black;
    return { 0.8, 0.6, 0.0, 1 };
}

QString DiffComparisonItem::sortKey() const
{
    if (nameOriginal == nameModified)
        return QStringLiteral("Z");
    if (is(nameOriginal, kNoOriginalDDRText))
        return QStringLiteral("A");
    if (is(nameModified, kNoModifiedDDRText))
        return QStringLiteral("B");
    if (is(nameModified, kNoMatchText) || is(nameOriginal, kNoMatchText))
        return QStringLiteral("D");
    return QStringLiteral("G");
}

QString DiffComparisonItem::sortName() const
{
    if (!is(nameOriginal, kNoMatchText))
        return nameOriginal;
    if (!is(nameModified, kNoMatchText))
        return nameModified;
    return QString();
}

bool rowOrderPrecedes(const DiffComparisonItem &a, const DiffComparisonItem &b)
{
    const QString keyA = a.sortKey();
    const QString keyB = b.sortKey();
    if (keyA != keyB)
        return keyA < keyB;
    return a.sortName().toLower() < b.sortName().toLower();
}

QList<DiffComparisonItem> buildComparisonRows(
    const XMLFileDataList &originalFiles, const XMLFileDataList &modifiedFiles)
{
    QList<DiffComparisonItem> rows;
    const QString modifiedPlaceholder = QString::fromUtf16(modifiedFiles.isEmpty() ? kNoModifiedDDRText : kNoMatchText);
    XMLFileDataList leftovers = modifiedFiles;
    for (const XMLFileDataPtr &original : originalFiles) {
        qsizetype matches = 0;
        XMLFileDataPtr match;
        for (const XMLFileDataPtr &candidate : std::as_const(leftovers)) {
            if (candidate->fileName == original->fileName) {
                ++matches;
                if (!match)
                    match = candidate;
            }
        }
        if (matches == 0) {
            DiffComparisonItem row(original->fileName, modifiedPlaceholder);
            row.xmlFileDataOriginal = original;
            rows.append(row);
        } else if (matches == 1) {
            DiffComparisonItem row(original->fileName, match->fileName);
            row.xmlFileDataOriginal = original;
            row.xmlFileDataModified = match;
            rows.append(row);
            leftovers.removeOne(match);
        }
    }
    const QString originalPlaceholder = QString::fromUtf16(originalFiles.isEmpty() ? kNoOriginalDDRText : kNoMatchText);
    for (const XMLFileDataPtr &modified : std::as_const(leftovers)) {
        DiffComparisonItem row(originalPlaceholder, modified->fileName);
        row.xmlFileDataModified = modified;
        rows.append(row);
    }
    std::stable_sort(rows.begin(), rows.end(), rowOrderPrecedes);
    return rows;
}

} // namespace vantrel

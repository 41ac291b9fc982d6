/*
 * Builds and maintains the rows that pair original files with modified files before a comparison.
 * buildComparisonRows pairs files whose names are equal as written, then pairs each remaining
 * original with the one leftover whose name differs only in case, and gives every unpaired file a
 * row with a placeholder on the other side. repairComparisonRows applies a change of one row's
 * modified file, frees that file from the row that held it, and reconciles the list. Both results
 * are sorted with rowOrderPrecedes, which orders rows by sortKey and then by sortName.
 */
#include "diff/diffcomparisonitem.h"

#include <QtCore/QSet>

#include <algorithm>

namespace vantrel {

namespace {

// Compares a name against a UTF-16 placeholder text without building a QString from it.
bool is(const QString &name, const char16_t *placeholder) { return name == QStringView(placeholder); }

} // namespace

// Equal names, including two equal placeholders, and a side with no report at all take the default
// colour; a no-match placeholder on either side takes a second colour; two real names that differ,
// such as a case-only pairing, take a third.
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

// Orders rows as: no original report (A), no modified report (B), no match (D), differing real
// names (G), then equal names last (Z).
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

// The real name of whichever side has one, so that unpaired rows sort among the paired ones by
// name.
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
    // Within one key, names compare case-insensitively; with stable_sort, rows whose lowered names
    // are equal keep their input order.
    return a.sortName().toLower() < b.sortName().toLower();
}

QList<DiffComparisonItem> buildComparisonRows(
    const XMLFileDataList &originalFiles, const XMLFileDataList &modifiedFiles)
{
    QList<DiffComparisonItem> rows;
    // With no modified files at all, originals are marked as lacking a modified report rather than
    // as unmatched.
    const QString modifiedPlaceholder = QString::fromUtf16(modifiedFiles.isEmpty() ? kNoModifiedDDRText : kNoMatchText);
    XMLFileDataList leftovers = modifiedFiles;
    // Names pair as written first; a file whose name no file of the other
    // side has as written then pairs with the one file whose name differs
    // from it only in case, as the progressive comparison pairs them.
    QSet<QString> originalNames;
    for (const XMLFileDataPtr &original : originalFiles)
        originalNames.insert(original->fileName);
    // exactMatches counts the leftover files with exactly the same name. Only a count of one
    // pairs; with two or more, the partner is cleared and both candidates stay leftovers.
    QList<XMLFileDataPtr> partners(originalFiles.size());
    QList<qsizetype> exactMatches(originalFiles.size(), 0);
    for (qsizetype i = 0; i < originalFiles.size(); ++i) {
        for (const XMLFileDataPtr &candidate : std::as_const(leftovers)) {
            if (candidate->fileName == originalFiles.at(i)->fileName) {
                ++exactMatches[i];
                if (!partners.at(i))
                    partners[i] = candidate;
            }
        }
        // Removing the partner from leftovers means a second original with the same name finds no
        // exact match.
        if (exactMatches.at(i) == 1)
            leftovers.removeOne(partners.at(i));
        else
            partners[i].reset();
    }
    for (qsizetype i = 0; i < originalFiles.size(); ++i) {
        if (exactMatches.at(i) != 0)
            continue;
        const QString name = originalFiles.at(i)->fileName.toLower();
        XMLFileDataList candidates;
        for (const XMLFileDataPtr &candidate : std::as_const(leftovers)) {
            // A leftover whose exact name belongs to some original is reserved for that original,
            // even when it went unpaired there. Example: originals "A.xml" and "a.xml" with
            // leftover "A.xml" means "a.xml" cannot take it by case.
            if (!originalNames.contains(candidate->fileName) && candidate->fileName.toLower() == name)
                candidates.append(candidate);
        }
        // Two case-only candidates, such as "sales.xml" and "SALES.xml" for "Sales.xml", are
        // ambiguous: nothing pairs and both become rows of their own.
        if (candidates.size() == 1) {
            partners[i] = candidates.first();
            leftovers.removeOne(candidates.first());
        }
    }
    for (qsizetype i = 0; i < originalFiles.size(); ++i) {
        const XMLFileDataPtr &original = originalFiles.at(i);
        const XMLFileDataPtr &match = partners.at(i);
        // An original with several exact-name candidates gets no row; the candidates appear later
        // as modified-only rows.
        if (exactMatches.at(i) > 1)
            continue;
        DiffComparisonItem row(original->fileName, match ? match->fileName : modifiedPlaceholder);
        row.xmlFileDataOriginal = original;
        row.xmlFileDataModified = match;
        rows.append(row);
    }
    const QString originalPlaceholder = QString::fromUtf16(originalFiles.isEmpty() ? kNoOriginalDDRText : kNoMatchText);
    for (const XMLFileDataPtr &modified : std::as_const(leftovers)) {
        DiffComparisonItem row(originalPlaceholder, modified->fileName);
        row.xmlFileDataModified = modified;
        rows.append(row);
    }
    // The stable sort keeps originals in input order, followed by leftovers, among rows that
    // compare equal.
    std::stable_sort(rows.begin(), rows.end(), rowOrderPrecedes);
    return rows;
}

namespace {

bool isReal(const QString &name)
{
    return name != QStringView(kNoMatchText) && name != QStringView(kNoOriginalDDRText)
        && name != QStringView(kNoModifiedDDRText);
}

bool isNoMatch(const QString &name) { return name == QStringView(kNoMatchText); }

// Rows for the files no row names; drops the rows that pair nothing and the
// unpaired rows of files paired elsewhere; sorts.
QList<DiffComparisonItem> reconcileComparisonRows(
    QList<DiffComparisonItem> rows, const XMLFileDataList &originalFiles, const XMLFileDataList &modifiedFiles)
{
    // usedLeft/usedRight are the names any row shows. unpaired* and paired* record names that
    // appear both alone and in a pair, so the lone row can be dropped.
    QSet<QString> usedLeft, usedRight, unpairedLeft, unpairedRight, pairedLeft, pairedRight;
    for (const DiffComparisonItem &row : std::as_const(rows)) {
        if (isReal(row.nameOriginal))
            usedLeft.insert(row.nameOriginal);
        if (isReal(row.nameModified))
            usedRight.insert(row.nameModified);
        if (isReal(row.nameOriginal) && !isReal(row.nameModified))
            unpairedLeft.insert(row.nameOriginal);
        if (isNoMatch(row.nameOriginal) && !isNoMatch(row.nameModified))
            unpairedRight.insert(row.nameModified);
        if (isReal(row.nameOriginal) && isReal(row.nameModified)) {
            pairedLeft.insert(row.nameOriginal);
            pairedRight.insert(row.nameModified);
        }
    }
    const QString noMatch = QString::fromUtf16(kNoMatchText);
    // Files that no row names come back as unmatched rows; these rows carry no file records.
    for (const XMLFileDataPtr &file : originalFiles) {
        if (!usedLeft.contains(file->fileName)) {
            rows.append(DiffComparisonItem(file->fileName, noMatch));
            usedLeft.insert(file->fileName);
        }
    }
    for (const XMLFileDataPtr &file : modifiedFiles) {
        if (!usedRight.contains(file->fileName)) {
            rows.append(DiffComparisonItem(noMatch, file->fileName));
            usedRight.insert(file->fileName);
        }
    }
    const QSet<QString> twiceLeft = unpairedLeft & pairedLeft;
    const QSet<QString> twiceRight = unpairedRight & pairedRight;
    // A row with no-match on both sides pairs nothing. A lone row for a name that another row
    // already pairs is a duplicate.
    rows.removeIf([&](const DiffComparisonItem &row) {
        if (isNoMatch(row.nameOriginal) && isNoMatch(row.nameModified))
            return true;
        if (twiceLeft.contains(row.nameOriginal) && isNoMatch(row.nameModified))
            return true;
        return twiceRight.contains(row.nameModified) && isNoMatch(row.nameOriginal);
    });
    std::stable_sort(rows.begin(), rows.end(), rowOrderPrecedes);
    return rows;
}

} // namespace

QList<DiffComparisonItem> repairComparisonRows(QList<DiffComparisonItem> rows, int row, const QString &name,
    const XMLFileDataList &originalFiles, const XMLFileDataList &modifiedFiles)
{
    // An out-of-range row returns the list unchanged, unreconciled and unsorted.
    if (row < 0 || row >= rows.size())
        return rows;
    DiffComparisonItem &item = rows[row];
    item.nameModified = name;
    item.xmlFileDataModified.reset();
    // The first modified file with that name is taken; a placeholder name matches none and leaves
    // the row without a file.
    for (const XMLFileDataPtr &file : modifiedFiles) {
        if (file->fileName == name) {
            item.xmlFileDataModified = file;
            break;
        }
    }
    // A file is paired with one original at a time: the row that held it
    // before lets it go.
    if (isReal(name)) {
        for (int other = 0; other < rows.size(); ++other) {
            DiffComparisonItem &candidate = rows[other];
            if (other == row || candidate.nameModified != name)
                continue;
            // Rows that name the same text but hold a different file record keep it, so modified
            // files with duplicate names stay apart.
            const bool sameFile = candidate.xmlFileDataModified == rows.at(row).xmlFileDataModified;
            if (sameFile || !candidate.xmlFileDataModified) {
                candidate.nameModified = QString::fromUtf16(kNoMatchText);
                candidate.xmlFileDataModified.reset();
            }
        }
    }
    // Reconciling gives a freed file a modified-only row of its own if no other row still names
    // it.
    return reconcileComparisonRows(std::move(rows), originalFiles, modifiedFiles);
}

} // namespace vantrel

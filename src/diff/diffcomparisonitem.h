#pragma once

#include "model/xmlfiledata.h"

#include <QtCore/QString>

namespace vantrel {

// Texts that stand in for a missing side of a file pair.
inline constexpr const char16_t *kNoMatchText = u"<No Match>";
inline constexpr const char16_t *kNoOriginalDDRText = u"<No Original DDR>";
inline constexpr const char16_t *kNoModifiedDDRText = u"<No Modified DDR>";

// A text colour in calibrated RGB components (0 to 1), so the engine needs no
// GUI type; the window turns it into its own colour.
struct DiffRowColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;
    friend bool operator==(const DiffRowColor &, const DiffRowColor &) = default;
};

// One pair of files of a comparison: an original and a modified database
// file, or a placeholder name for a side without a file. The records are
// shared with the file lists they came from, so a report loaded into a record
// later is seen through the pair.
class DiffComparisonItem
{
public:
    DiffComparisonItem(const QString &nameOriginal, const QString &nameModified)
        : nameOriginal(nameOriginal)
        , nameModified(nameModified)
    { }

    QString nameOriginal;
    QString nameModified;
    XMLFileDataPtr xmlFileDataOriginal;
    XMLFileDataPtr xmlFileDataModified;
    // Set by a comparison run when a report of the pair could not be read:
    // nothing of the pair was compared or listed.
    bool notCompared = false;

    // The two names differ.
    bool isBold() const { return nameOriginal != nameModified; }
    DiffRowColor textColor() const;
    // The row's group in the row order: "A" no original DDR, "B" no modified
    // DDR, "D" a side without partner, "G" re-paired under another name, "Z"
    // the same name on both sides.
    QString sortKey() const;
    // The name the row sorts by within its group.
    QString sortName() const;
};

// The strict weak order of rows (group, then lower-cased name); use with a
// stable sort so equal rows keep their built order.
bool rowOrderPrecedes(const DiffComparisonItem &a, const DiffComparisonItem &b);

// The rows of two file lists: files of exactly the same name are paired when
// the name is unique among the modified files; a file that finds none pairs
// with the one modified file whose name differs from its own only in case
// (and is no original's name as written); every other file gets a row with a
// placeholder. Sorted by the row order.
QList<DiffComparisonItem> buildComparisonRows(
    const XMLFileDataList &originalFiles, const XMLFileDataList &modifiedFiles);

// The rows after the user paired row `row`'s original with the modified file
// named `name` (a placeholder pairs it with none). A modified file is paired
// with one original at a time: a row that held it before lets it go. Then
// every file of the two lists that no row names gets a row of its own, rows
// without a file on either side go, so does an unpaired row of a file that is
// paired on another row, and the rows are put in the row order. A row out of
// range changes nothing.
QList<DiffComparisonItem> repairComparisonRows(QList<DiffComparisonItem> rows, int row, const QString &name,
    const XMLFileDataList &originalFiles, const XMLFileDataList &modifiedFiles);

} // namespace vantrel

#pragma once

#include "diff/diffdisplayitem.h"
#include "diff/targetnodeindex.h"
#include "model/xmldocument.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vantrel {

class DiffComparator;

// The script catalogs of one file pair lined up side by side: each side's
// scripts and folders in catalog order, indented by folder depth, aligned by
// the longest common subsequence of their comparison strings, with moved
// lines marked as edits that point at each other.
struct OrganizationDiff {
    QList<DiffDisplayDatum> originalData;
    QList<DiffDisplayDatum> modifiedData;
    QList<DiffDisplayItem> rows;
};

// The file name a side's lines are known by in the comparison database; a
// side without a loaded report is "UNIDENTIFIABLE_FILE".
QString organizationFileName(const XmlNode &document);
// Every Script and Group of the document's script catalog, in document order.
QList<DiffDisplayDatum> scriptOrganizationListing(const XmlNode &document);
DiffDisplayDatum displayDatumForScriptNode(qint64 line, const XmlNode &element, const QString &fileName);
// The text a line is aligned by: its partner's id and name when the section
// comparison paired it (so a renamed script still matches), its own
// otherwise, with its kind.
QString organizationComparisonString(
    const DiffDisplayDatum &line, DiffComparator &comparator, const QString &fileName, DiffSide side);

// Compares the script organisation of the two documents (either may be
// null) through the comparator's database, which a finished run filled.
OrganizationDiff organizationDiff(DiffComparator &comparator, const XmlNode &original, const XmlNode &modified);
// The side-by-side rows of two lists of comparison strings.
QList<DiffDisplayItem> organizationRows(const QList<DiffDisplayDatum> &originalData, const QStringList &originalStrings,
    const QList<DiffDisplayDatum> &modifiedData, const QStringList &modifiedStrings);

} // namespace vantrel

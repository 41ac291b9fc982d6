#pragma once

#include "model/browseritem.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vantrel {

// A shown column of the table: its identifier and its header title.
struct CSVColumn {
    QString identifier;
    QString title;
};

// The table as CSV: a title line, then one line per row. Columns are the
// shown ones in display order, without the icon column. "UNIVERSAL_NAME"
// gives the item's name, any other column the stored detailData text (empty
// when absent). Every field is written by csvFieldText (a carriage return
// becomes a vertical tab, quotes doubled, formulas defused); every field is
// quoted, and every line ends with a single carriage return.
QString tableCSVText(const QList<CSVColumn> &shownColumns, const BrowserItemList &rows);

} // namespace vantrel

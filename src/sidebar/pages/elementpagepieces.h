#pragma once

#include "model/xmldocument.h"
#include "sidebar/htmlblocks.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// Pieces shared by the security, custom menu, value list and relationship
// graph pages.
namespace vantrel::sidebar {

// "<table>", the h1 header row of the title, the rows (HTML), "</table>".
inline QString headedTable(const QString &title, const QString &rows)
{
    return htmlTable(headerRowH1(htmlSpanH1(title)) + rows);
}

// The names of the nodes that have a name attribute, in their order; a node
// without one is skipped (an empty name attribute still gives a line).
QStringList presentNames(const XmlNodeList &nodes);

// Whether a colour text from the DDR may be placed in a style attribute:
// "#RGB", "#RRGGBB", or "rgb(r, g, b)" with each part 0 to 255.
bool isDrawableColour(const QString &colour);

} // namespace vantrel::sidebar

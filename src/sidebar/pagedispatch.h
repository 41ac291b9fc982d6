#pragma once

#include "model/browseritem.h"
#include "model/xmlquerytype.h"

#include <QtCore/QString>
#include <QtCore/QStringView>

namespace vantrel {
class SidebarGenerator;
}

namespace vantrel::sidebar {

// Appends the pieces of one page (or the pieces that follow a list page) to
// the page text.
using PageBuilder = void (*)(const SidebarGenerator &generator, const BrowserItem &item, QString &page);

enum class PageShape : quint8 {
    Default, // the item's name and a note naming its kind
    Title, // one title table
    List, // a title table with one count row, then the builder's pieces if any
    Element, // the builder's page
    Summary, // the roots: nothing at all while their detailData is empty
};

// How one code's page is made. Texts are written as the page shows them;
// the title is titlePrefix + the item's name unless fixedTitle is set, and a
// list's count label is labelPrefix, then the item's name when labelWithName
// is set, then labelSuffix.
struct PageRoute {
    PageShape shape = PageShape::Default;
    QStringView titlePrefix;
    QStringView fixedTitle;
    QStringView labelPrefix;
    bool labelWithName = false;
    QStringView labelSuffix;
    PageBuilder builder = nullptr;
};

// The route of a code for an item with its element, and for one without.
// Codes outside the tables get the default route.
const PageRoute &nodePageRoute(XMLQueryType code);
const PageRoute &noNodePageRoute(XMLQueryType code);

// The generic shapes.
void appendTitlePage(QString &page, const QString &title);
void appendListPage(QString &page, const QString &title, const QString &label, const BrowserItem &item);
void appendDefaultPage(QString &page, const BrowserItem &item);
// The case name of a code, or a short marker for a value outside the kinds.
QString boundedKindName(XMLQueryType code);

} // namespace vantrel::sidebar

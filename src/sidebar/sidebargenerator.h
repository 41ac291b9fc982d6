#pragma once

#include "model/browseritem.h"

#include <QtCore/QList>
#include <QtCore/QVariantMap>

namespace vantrel {

class QueryController;

// Builds the HTML detail page of any item, chosen by the item's kind.
// Stateless apart from its inputs, which the controller hands over first.
class SidebarGenerator
{
public:
    QueryController *myQueryController = nullptr;
    QList<QVariantMap> tableColumns;

    // The HTML fragment of the item's page.
    QString sidebarTextForBrowserItem(const BrowserItem &item) const;
};

// "<!DOCTYPE html>", the head with the fixed style sheet, the body holding the
// fragment, and the closing tags.
QString wrapInHTMLPage(const QString &fragment);

} // namespace vantrel

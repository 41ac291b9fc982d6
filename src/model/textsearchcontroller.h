#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

namespace vantrel {

// The free-form search state of one browser item and the search of one
// document for a text.
class TextSearchController
{
public:
    QString previousSearchCriteria;
    XmlNodeList previousFoundNodeArray;

    // The owner elements of every hit under the context node; records the
    // text and the result.
    XmlNodeList searchText(const XmlNode &context, const QString &text);
};

// Text nodes and attributes under the context whose value contains the text,
// ignoring the case of the search text's own letters.
XmlNodeList textHitNodes(const XmlNode &context, const QString &text);
// The owner element of each hit, each element once.
XmlNodeList textHitOwners(const XmlNodeList &hits);

} // namespace vantrel

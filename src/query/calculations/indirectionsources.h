#pragma once

#include "model/xmldocument.h"
#include "model/xmlquerytype.h"

#include <QtCore/QList>
#include <QtCore/QString>

namespace vantrel {

// How an indirection category finds its places.
enum class IndirectionFinder {
    FunctionNames, // function-reference chunks with one of the category's names
    StepsByID, // enabled steps of one id
    StepsByIDAndLayoutDestination, // ... whose layout destination is the given one
    StepsByIDWithoutScript, // ... that name no script
    FileReferencesByVariable, // external data sources whose path list starts with "$"
    StepsWithVariablePathList, // enabled steps holding a path list that starts with "$"
};

struct IndirectionCategory {
    const char *key;
    const char *itemName;
    XMLQueryType code;
    IndirectionFinder finder;
    int stepID = 0; // the step finders
    const char *destination = nullptr; // the layout-destination finder
};

// The 39 categories in display order.
const QList<IndirectionCategory> &indirectionCategories();
// The category of a key, or none.
const IndirectionCategory *indirectionCategoryForKey(const QString &key);

// The hit nodes of one category in one report, by the category's XPath.
XmlNodeList indirectionHitsByXPath(const XmlNode &fileNode, const IndirectionCategory &category);
// The hit nodes of every category (display order) in one report, found by a
// single walk over the report; equal, category by category, to the XPath hits.
QList<XmlNodeList> indirectionHitsByWalk(const XmlNode &fileNode);

} // namespace vantrel

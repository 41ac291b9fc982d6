/*
 * Maps script-catalog element names to listing kinds and gives each side of a side-by-side row its
 * icon name from that side's kind.
 */
#include "diff/diffdisplayitem.h"

#include "model/querytypepresentation.h"

namespace vantrel {

XMLQueryType diffDisplayCodeForElementName(const QString &elementName)
{
    if (elementName == QLatin1String("Script"))
        return XMLQueryType::script;
    if (elementName == QLatin1String("Group"))
        return XMLQueryType::scriptGroup;
    // Any other name, including a differently cased one, gives undefined.
    return XMLQueryType::undefined;
}

QString DiffDisplayItem::origImageName() const { return queryTypeImageName(origCode); }

QString DiffDisplayItem::modImageName() const { return queryTypeImageName(modCode); }

} // namespace vantrel

#include "sidebar/sidebargenerator.h"

#include "model/xpathhelpers.h"
#include "sidebar/renderers/steps/optionrow.h"

using namespace Qt::StringLiterals;

namespace vantrel {

using namespace sidebar;

// The "Details" table of a script step: its line in the script, its name and
// the options its FileMaker step id carries. Ids are compared as text, so
// "01" or " 1" is no known id and shows the first two rows only.
QString SidebarGenerator::scriptStepOptionsHTML(const BrowserItem &item) const
{
    const XmlNode &step = item.xmlNode;
    if (step.isNull())
        return u"<table></table>"_s;
    const QString id = attributeValue(step, "id");
    if (steps::stepIdHasNoOptions(id))
        return {};

    QString rows = labelValueRow(u"Script Line:"_s, QString::number(nodeOrdinal(step)));
    rows += labelValueRow(u"Step:"_s, xpathFirstStringValue(step, "./@name"));
    if (const auto options = steps::optionRowsForStepId(id))
        steps::appendOptionRows(step, *options, rows);
    return htmlTable(rows);
}

} // namespace vantrel

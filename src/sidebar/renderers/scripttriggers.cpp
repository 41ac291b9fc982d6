/*
 * Renders a five-column Script Triggers table for an item. scriptTriggersHTML writes the header
 * row, then calls triggerRowHTML once for each Trigger child. Each row reads the event, script
 * name, parameter, source file and the modes set in a bit mask. A null node, or one without
 * triggers, gives nothing.
 */
#include "sidebar/sidebargenerator.h"

#include "model/textcompare.h"
#include "model/xpathhelpers.h"

using namespace Qt::StringLiterals;

namespace vantrel {

using namespace sidebar;

QString SidebarGenerator::triggerRowHTML(const XmlNode &trigger) const
{
    const QString event = attributeValue(trigger, "event");
    // A missing or unreadable flag set selects no mode.
    const qint64 flags = parseStrictInteger(attributeValue(trigger, "triggerFlags")).value_or(0);
    QStringList modes;
    // Bit 1 is Browse, 2 is Find and 4 is Preview. Flags 5 give Browse and Preview, shown on
    // separate lines because the list is joined with carriage returns.
    if (flags & 1)
        modes.append(u"Browse"_s);
    if (flags & 2)
        modes.append(u"Find"_s);
    if (flags & 4)
        modes.append(u"Preview"_s);
    const QString script = xpathFirstStringValue(trigger, "./Script/@name");
    const QString file = xpathFirstStringValue(trigger, "./Script/@fromFile");
    const QString parameter = xpathFirstStringValue(trigger, "./Script/@Parameter");
    // The cell order here must match the header labels in scriptTriggersHTML.
    return htmlRow(contentCell(event) + contentCell(script) + contentCell(parameter) + contentCell(file)
        + contentCell(modes.join(u'\r')));
}

QString SidebarGenerator::scriptTriggersHTML(const BrowserItem &item) const
{
    if (item.xmlNode.isNull())
        return {};
    const XmlNodeList triggers = xpathNodes(item.xmlNode, "./ScriptTriggers/Trigger");
    if (triggers.isEmpty())
        return {};
    QString rows = htmlRow(labelCell(u"Trigger Event"_s) + labelCell(u"Script Name"_s) + labelCell(u"Parameter"_s)
        + labelCell(u"File"_s) + labelCell(u"Modes"_s));
    for (const XmlNode &trigger : triggers)
        rows += triggerRowHTML(trigger);
    return u"<table><tr><th class=\"h2\" colspan=\"5\">"_s + htmlSpanH2(u"Script Triggers"_s) + u"</th></tr>"_s + rows
        + u"</table>"_s;
}

} // namespace vantrel

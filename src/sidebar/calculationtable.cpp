/*
 * Renders a script's steps, fetched from the query controller, as an HTML table of numbered rows.
 * Each row's left padding follows the number of leading spaces in the step name.
 */
#include "sidebar/calculationtable.h"

#include "model/browseritem.h"
#include "model/texthelpers.h"
#include "query/querycontroller.h"
#include "sidebar/htmlblocks.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar {

QString calculationHTMLTable(const XmlNode &script, QueryController *engine)
{
    QStringList rows;
    if (engine) {
        const BrowserItemList steps = engine->childrenForBrowserItem(script, XMLQueryType::steps);
        // Numbers count only real steps; skipped placeholders and null entries take no number.
        int number = 0;
        for (const BrowserItemPtr &step : steps) {
            // An empty list comes back as its "No Found Items" marker, which is
            // no line of the script.
            if (!step || step->code == XMLQueryType::nothingfoundindicator)
                continue;
            ++number;
            const QString &name = step->name;
            qsizetype blanks = 0;
            while (blanks < name.size() && name.at(blanks) == u' ')
                ++blanks;
            // Each leading space adds 0.25em to a base of 1em, and the sum is multiplied by 1.5.
            // Four spaces give (1 + 1) * 1.5 = 3.0em, none gives 1.5em. The -1.5em text indent
            // below makes wrapped lines hang.
            const double padding = (double(blanks) * 0.25 + 1.0) * 1.5;
            // A name made only of spaces gets a non-breaking space so its cell is not left empty.
            const QString line = blanks == name.size() ? u"&nbsp;"_s : htmlSpanNormal(name);
            rows.append(u"<tr><td><span class=\"calculation\">"_s + QString::number(number)
                + u"&nbsp;</span></td><td><div style=\"padding-left: "_s + decimalText(padding)
                + u"em;text-indent:-1.5em;\">"_s + line + u"</div></td></tr>"_s);
        }
    }
    return u"<table>"_s + rows.join(u'\r') + u"</table>"_s;
}

} // namespace vantrel::sidebar

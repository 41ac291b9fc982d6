#include "sidebar/sidebargenerator.h"

#include "model/htmlescape.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

using namespace Qt::StringLiterals;

namespace vantrel {

namespace {

struct Operation {
    const char *label;
    const char *value;
    const char *calculation; // none for Create
    const char *calculationTable;
};

constexpr Operation kOperations[] = {
    { "View", "./View/@value", "./View/Calculation", "./View/Calculation/@table" },
    { "Edit", "./Edit/@value", "./Edit/Calculation", "./Edit/Calculation/@table" },
    { "Create", "./Create/@value", nullptr, nullptr },
    { "Delete", "./Delete/@value", "./Delete/Calculation", "./Delete/Calculation/@table" },
};

} // namespace

// The rules of one table as an outline of spans: the underlined table name,
// one indented line per operation (with its limiting calculation), the field
// access and one doubly indented line per field rule.
QString SidebarGenerator::recordAccessHTML(const XmlNode &rule) const
{
    using sidebar::contentSpan;

    // The table name is escaped like every other DDR text: it is a name the
    // developer typed and may hold markup characters.
    QString html
        = u"<span class=\"underline\">"_s + escapeForHTML(xpathFirstStringValue(rule, "./@name")) + u"<br></span>"_s;

    for (const Operation &operation : kOperations) {
        html += htmlSpanNormal(u'\t' + QString::fromLatin1(operation.label) + u": "_s);
        html += contentSpan(xpathFirstStringValue(rule, operation.value) + u'\r');
        if (!operation.calculation)
            continue;
        const QString calculation = xpathFirstStringValue(rule, operation.calculation);
        if (calculation.isEmpty())
            continue;
        html += htmlSpanNormal(
            u"Starting from table occurrence: "_s + xpathFirstStringValue(rule, operation.calculationTable) + u'\r');
        html += htmlSpanCalculation(calculation + u'\r');
    }

    html += htmlSpanNormal(u"\tField Access: "_s);
    html += contentSpan(xpathFirstStringValue(rule, "./FieldAccess/@value") + u'\r');

    for (const XmlNode &field : xpathNodes(rule, "./FieldAccess/FieldList/Field")) {
        html += contentSpan(u"\t\t"_s + xpathFirstStringValue(field, "./@name") + u"  "_s);
        html += htmlSpanNormal(u'[' + xpathFirstStringValue(field, "./@accessRestriction") + u"]\r"_s);
    }
    return html;
}

} // namespace vantrel

#include "sidebar/renderers/steps/steprules.h"

#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar::steps {

namespace {

QString read(const XmlNode &node, const char *xpath) { return xpathFirstStringValue(node, xpath); }

// What a parameter shows when the step stores no value for it.
const QString kUnextractable = u"[UNEXTRACTABLE]"_s;

// The text of the list choice with that key; identifiers are DDR text, so
// they enter the expression as literals.
QString listChoice(const XmlNode &parameter, const QString &key)
{
    return xpathFirstStringValue(parameter, u"./Value[@ID = "_s + xpathLiteral(key) + u']');
}

// A variable is stored as the text of the Field element, a field as its
// table and name attributes.
void fieldOrVariableRows(const XmlNode &step, const QString &variableLabel, const QString &fieldLabel, QString &rows)
{
    const QString variable = read(step, "./Field").trimmed();
    if (!variable.isEmpty()) {
        rows += labelCalculationRowAlways(variableLabel, variable);
        return;
    }
    const QString name = read(step, "./Field/@name");
    const QString table = read(step, "./Field/@table");
    if (name.isEmpty() && table.isEmpty())
        return;
    rows += labelValueRow(
        fieldLabel, (table.isEmpty() ? u"UNDEFINED"_s : table) + u"::"_s + (name.isEmpty() ? u"UNDEFINED"_s : name));
}

QString encodingName(const QString &stored, bool reading)
{
    if (stored == u"1")
        return u"UTF-16"_s;
    if (stored == u"2")
        return u"UTF-8"_s;
    if (stored == u"3" && reading)
        return u"Bytes"_s;
    return u"UNANTICIPATED RESPONSE"_s;
}

} // namespace

// A plug-in step declares its parameters and stores their values apart,
// keyed by the parameter's identifier; each is shown under the label its
// plug-in gave it.
void pluginParameterRows(const XmlNode &step, QString &rows)
{
    for (const XmlNode &parameter : xpathNodes(step, "./PluginStep/Parameter")) {
        const QString type = attributeValue(parameter, "Type");
        const QString label = attributeValue(parameter, "Label");
        const XmlNode object = xpathFirstNode(
            step, u"./ParameterValues/Object[@index="_s + xpathLiteral(attributeValue(parameter, "ID")) + u']');
        if (type == u"target") {
            rows += targetFieldRow(step);
            rows += labelCalculationRowAlways(u"Select Entire Contents"_s, read(step, "./SelectAll/@state"));
        } else if (type == u"calc") {
            rows += labelCalculationRowAlways(label, object ? read(object, "./Calculation") : kUnextractable);
        } else if (type == u"list") {
            const QString defaultKey = attributeValue(parameter, "Default");
            QString choice = kUnextractable;
            if (object)
                choice = listChoice(parameter, object.stringValue());
            else if (!defaultKey.isEmpty())
                choice = listChoice(parameter, defaultKey);
            rows += labelCalculationRowAlways(label, choice);
        } else if (type == u"bool") {
            rows += labelCalculationRowAlways(label, object ? object.stringValue() : kUnextractable);
        } else {
            rows += labelCalculationRowAlways(label, u"UNDEFINED PARAMETER TYPE"_s);
        }
    }
}

void dataFileTargetRows(const XmlNode &step, QString &rows)
{
    fieldOrVariableRows(step, u"Target Variable:"_s, u"Target Field:"_s, rows);
}

void dataFileSourceRows(const XmlNode &step, QString &rows)
{
    fieldOrVariableRows(step, u"Source Variable:"_s, u"Source Field:"_s, rows);
}

// Repetition "0" means the repetition is calculated.
void dataFileRepetitionRow(const XmlNode &step, QString &rows)
{
    const QString repetition = read(step, "./Field/@repetition");
    if (repetition == u"0")
        rows += labelCalculationRowAlways(u"Repetition:"_s, read(step, "./Repetition/Calculation"));
    else
        rows += labelValueRow(u"Repetition:"_s, repetition);
}

void readAsRow(const XmlNode &step, QString &rows)
{
    rows += labelValueRow(u"Read As:"_s, encodingName(read(step, "./DataSourceType/@value"), true));
}

void writeAsRow(const XmlNode &step, QString &rows)
{
    rows += labelValueRow(u"Write As:"_s, encodingName(read(step, "./DataSourceType/@value"), false));
}

void logErrorsRow(const XmlNode &step, QString &rows)
{
    rows += labelValueRow(u"Log Errors?:"_s, read(step, "./Option/@state") == u"True" ? u"On"_s : u"Off"_s);
}

} // namespace vantrel::sidebar::steps

#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>

#include <optional>
#include <span>

// The option rows of a script step's "Details" table, described as data: a
// label, the relative XPath its value is read from and how the row shows it.
// Steps whose options follow a rule of their own name that rule in place of a
// plain row.
namespace vantrel::sidebar::steps {

enum class RowKind : unsigned char {
    Value, // no row when the value is empty
    Calculation, // in the calculation style; no row when empty
    CalculationAlways, // in the calculation style, also when empty
    Password, // hidden until the pointer rests on it; no row when empty
    Target, // the step's "Target:" row, always present
    Heading, // a label introducing a group of rows, always present
    FieldName, // table + "::" + name of ./Field; no row without a name
    PathList, // the path list one entry to a line, in the calculation style
    PathListAlways, // the same, also when empty
    PathListValue, // the path list one entry to a line, as a plain value
    SpacedValue, // the value with a space before every capital
    ValueOr, // the value, or `extra` when it is empty: always present
    ValueWithSuffix, // the value followed by `extra`: always present
    Rule, // the rows `rule` appends
};

using RowRule = void (*)(const XmlNode &step, QString &rows);

struct OptionRow {
    RowKind kind = RowKind::Value;
    const char *label = nullptr;
    const char *source = nullptr;
    const char *extra = nullptr;
    RowRule rule = nullptr;
};

constexpr OptionRow value(const char *label, const char *source) { return { RowKind::Value, label, source }; }
constexpr OptionRow calculation(const char *label, const char *source)
{
    return { RowKind::Calculation, label, source };
}
constexpr OptionRow calculationAlways(const char *label, const char *source)
{
    return { RowKind::CalculationAlways, label, source };
}
constexpr OptionRow password(const char *label, const char *source) { return { RowKind::Password, label, source }; }
constexpr OptionRow heading(const char *label) { return { RowKind::Heading, label }; }
constexpr OptionRow pathList(const char *label, const char *source = "./UniversalPathList")
{
    return { RowKind::PathList, label, source };
}
constexpr OptionRow pathListAlways(const char *label)
{
    return { RowKind::PathListAlways, label, "./UniversalPathList" };
}
constexpr OptionRow pathListValue(const char *label, const char *source)
{
    return { RowKind::PathListValue, label, source };
}
constexpr OptionRow spacedValue(const char *label, const char *source)
{
    return { RowKind::SpacedValue, label, source };
}
constexpr OptionRow valueOr(const char *label, const char *source, const char *fallback)
{
    return { RowKind::ValueOr, label, source, fallback };
}
constexpr OptionRow valueWithSuffix(const char *label, const char *source, const char *suffix)
{
    return { RowKind::ValueWithSuffix, label, source, suffix };
}
constexpr OptionRow rule(RowRule rowRule) { return { RowKind::Rule, nullptr, nullptr, nullptr, rowRule }; }

// Rows many steps share.
constexpr OptionRow kTarget { RowKind::Target };
constexpr OptionRow kFieldName { RowKind::FieldName, "Field Name:" };
constexpr OptionRow kRepetition = calculation("Repetition:", "./Repetition/Calculation");
constexpr OptionRow kNoDialog = value("No Dialog?:", "./NoInteract/@state");

// Appends the rows in order, each read from the step element.
void appendOptionRows(const XmlNode &step, std::span<const OptionRow> options, QString &rows);

// The rows of a step id, compared as text ("01" is not "1"); none for an id
// the table does not list.
std::optional<std::span<const OptionRow>> optionRowsForStepId(const QString &id);
// The ids whose steps have no options at all: no Details table.
bool stepIdHasNoOptions(const QString &id);

} // namespace vantrel::sidebar::steps

#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

// The vocabulary the comparisons share: the section comparison engine, the
// comparison windows and the progressive comparison. Every enumeration keeps
// its fixed case order; the text forms are what rows, console lines and the
// comparison database carry.

namespace vantrel {

// The catalog sections a section comparison can cover.
enum class DiffSection {
    fileOptions,
    tablesFields,
    layouts,
    scripts,
    customFunctions,
    relationshipGraph,
    accounts,
    privilegeSets,
    extendedPrivileges,
    customMenuSets,
    customMenus,
    customMenuItems,
    valueLists,
    themes,
    fileAccess,
    externalDataSource,
};

inline constexpr int kDiffSectionCount = 16;
QList<DiffSection> allDiffSections();
// The case name ("tablesFields").
QString diffSectionName(DiffSection section);
std::optional<DiffSection> diffSectionFromName(const QString &name);

// How elements of the two sides are paired.
enum class DiffMatchType {
    none,
    nameOrID,
    nameAndID,
    nameOnly,
    idOnly,
};

// The case name, which is also the printed form.
QString diffMatchTypeName(DiffMatchType match);
std::optional<DiffMatchType> diffMatchTypeFromName(const QString &name);

// The outcome of one element row of the section comparison.
enum class MatchType {
    ExactMatch,
    NameAndIDMatch,
    NameMatch,
    IDMatch,
    Created,
    Deleted,
    FunctionalMatch,
    FunctionalChange,
};

// The label the comparison database stores ("NAME_AND_ID_MATCH").
QString matchTypeLabel(MatchType match);
std::optional<MatchType> matchTypeFromLabel(const QString &label);

// The kind of change of a comparison row.
enum class ChangeType {
    Add,
    Delete,
    Edit,
    None,
};

// "Add", "Delete", "Edit", or empty for None.
QString changeTypeRawValue(ChangeType change);
// Exact, case-sensitive; any other text gives none.
std::optional<ChangeType> changeTypeFromRawValue(const QString &raw);
// "diff_add", "diff_delete", "diff_delta"; empty for None.
QString changeTypeImageName(ChangeType change);

// What the progressive comparison and the detail matching found for one
// element.
enum class XMLNodeMismatchType {
    Undefined,
    OriginalDeleted,
    NewCreated,
    ChangedHierarchy,
    ChangedOrder,
    ChangedContent,
    MissingFile,
    MissingElement,
    // A report that was refused: no database file's report, not XML, or
    // linked from outside its summary's folder.
    UnusableFile,
};

// The case name, which is also the raw value.
QString xmlNodeMismatchTypeName(XMLNodeMismatchType mismatch);
std::optional<XMLNodeMismatchType> xmlNodeMismatchTypeFromName(const QString &name);

} // namespace vantrel

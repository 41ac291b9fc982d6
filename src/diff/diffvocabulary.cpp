/*
 * Converts the shared diff enumerations to and from their text forms through fixed tables indexed
 * by case value. Each table must list its texts in its enumeration's case order, since fromText
 * returns the matching index cast to the enum and toText reads the entry at the enum's index.
 * Lookups are exact and case-sensitive: unknown text gives nullopt, and a value past the table's
 * end gives an empty string.
 */
#include "diff/diffvocabulary.h"

#include <array>

namespace vantrel {

namespace {

// A linear scan in which the first equal entry wins, so a text listed twice would always decode to
// its earlier case.
template <typename Enum, std::size_t N>
std::optional<Enum> fromText(const std::array<const char *, N> &texts, const QString &text)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (text == QLatin1String(texts[i]))
            return static_cast<Enum>(i);
    }
    return std::nullopt;
}

template <typename Enum, std::size_t N> QString toText(const std::array<const char *, N> &texts, Enum value)
{
    const auto i = static_cast<std::size_t>(value);
    // The bound check keeps a value cast from an out-of-range integer from reading past the table.
    return i < N ? QString::fromLatin1(texts[i]) : QString();
}

// Sized by kDiffSectionCount so that this table and allDiffSections agree on how many sections
// there are.
constexpr std::array<const char *, kDiffSectionCount> kSectionNames = {
    "fileOptions",
    "tablesFields",
    "layouts",
    "scripts",
    "customFunctions",
    "relationshipGraph",
    "accounts",
    "privilegeSets",
    "extendedPrivileges",
    "customMenuSets",
    "customMenus",
    "customMenuItems",
    "valueLists",
    "themes",
    "fileAccess",
    "externalDataSource",
};

constexpr std::array<const char *, 5> kMatchTypeNames = { "none", "nameOrID", "nameAndID", "nameOnly", "idOnly" };

constexpr std::array<const char *, 8> kMatchLabels = {
    "EXACT_MATCH",
    "NAME_AND_ID_MATCH",
    "NAME_MATCH",
    "ID_MATCH",
    "CREATED",
    "DELETED",
    "FUNCTIONAL_MATCH",
    "FUNCTIONAL_CHANGE",
};

constexpr std::array<const char *, 4> kChangeRawValues = { "Add", "Delete", "Edit", "" };
constexpr std::array<const char *, 4> kChangeImages = { "diff_add", "diff_delete", "diff_delta", "" };

// Nine names for the nine mismatch cases, in their declared order.
constexpr std::array<const char *, 9> kMismatchNames = {
    "Undefined",
    "OriginalDeleted",
    "NewCreated",
    "ChangedHierarchy",
    "ChangedOrder",
    "ChangedContent",
    "MissingFile",
    "MissingElement",
    "UnusableFile",
};

} // namespace

QList<DiffSection> allDiffSections()
{
    QList<DiffSection> result;
    // Relies on the sections being numbered 0 to kDiffSectionCount - 1 without gaps, which the
    // enumeration's default numbering gives.
    for (int i = 0; i < kDiffSectionCount; ++i)
        result.append(static_cast<DiffSection>(i));
    return result;
}

QString diffSectionName(DiffSection section) { return toText(kSectionNames, section); }

std::optional<DiffSection> diffSectionFromName(const QString &name)
{
    return fromText<DiffSection>(kSectionNames, name);
}

QString diffMatchTypeName(DiffMatchType match) { return toText(kMatchTypeNames, match); }

std::optional<DiffMatchType> diffMatchTypeFromName(const QString &name)
{
    return fromText<DiffMatchType>(kMatchTypeNames, name);
}

QString matchTypeLabel(MatchType match) { return toText(kMatchLabels, match); }

std::optional<MatchType> matchTypeFromLabel(const QString &label) { return fromText<MatchType>(kMatchLabels, label); }

QString changeTypeRawValue(ChangeType change) { return toText(kChangeRawValues, change); }

std::optional<ChangeType> changeTypeFromRawValue(const QString &raw)
{
    return fromText<ChangeType>(kChangeRawValues, raw);
}

QString changeTypeImageName(ChangeType change) { return toText(kChangeImages, change); }

QString xmlNodeMismatchTypeName(XMLNodeMismatchType mismatch) { return toText(kMismatchNames, mismatch); }

std::optional<XMLNodeMismatchType> xmlNodeMismatchTypeFromName(const QString &name)
{
    return fromText<XMLNodeMismatchType>(kMismatchNames, name);
}

} // namespace vantrel

#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>

#include <cstddef>
#include <utility>
#include <vector>

struct _xmlNode;

// How alike two entries of a list without ids are when they are not equal:
// what each is about (its identity) and what it holds, value by value. Both
// comparison engines read their entries with `readEntryLikeness` and pair
// what is left between aligned entries with `pairLeftovers`, so one deleted
// or inserted entry beside an edited one is that entry's one difference.
namespace vantrel {

struct EntryLikeness {
    // The values that say what the entry is about: a menu item's command, a
    // conditional format's condition, a text run's text, a script step's
    // variable, field, script or layout. Empty: nothing names it.
    std::vector<std::size_t> identity;
    // Every attribute and text below the entry with its path, sorted.
    std::vector<std::size_t> parts;
    // Entries pair only within one kind (a script step's type); empty where
    // a list holds one kind.
    QByteArray kind;
};

EntryLikeness readEntryLikeness(const _xmlNode *element);

// Fills in `counterpart` (for each source, its place among the lookups, or
// -1) for the sources still without one. `common` holds the aligned pairs in
// ascending order; what lies between two of them is paired, in this order:
// by equal identity; with `anywhere`, by equal identity anywhere in the list
// (an entry moved and edited); by the most shared identity values and then
// content values, where the stretch between the two aligned entries is small
// enough to weigh every pair; and last by place among entries of one kind.
void pairLeftovers(QList<qsizetype> &counterpart, const std::vector<std::pair<qsizetype, qsizetype>> &common,
    const QList<EntryLikeness> &sources, const QList<EntryLikeness> &lookups, bool anywhere);

} // namespace vantrel

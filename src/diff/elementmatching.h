#pragma once

#include "diff/entrylikeness.h"

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <optional>

// The matching both comparison engines share: which entry of a list in the
// original tree is which entry of the same list in the modified tree, and
// whether a matched entry moved to another parent or changed its order. The
// engines read their own trees into `MatchEntry` records and word the result
// themselves; the rules live here once.
namespace vantrel {

enum class MatchCriterion { Id, Name, Key, IdOrName };

// The three criterion markers as one engine spells them in its XPaths.
struct CriterionMarkers {
    QString id;
    QString name;
    QString key;
};

// An XPath with a marker read once: the criterion it asks for, the list of
// entries on both sides, and where a counterpart may be found (a key looks
// past the parameter-value exclusion of the list).
struct MatchQuery {
    MatchCriterion criterion = MatchCriterion::IdOrName;
    QString listXPath;
    QString lookupXPath;
};

MatchQuery matchQueryForXPath(const QString &xpath, const CriterionMarkers &markers);

// What the matcher reads of one entry; an absent attribute is nullopt.
struct MatchEntry {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> key;
    std::optional<QString> type;
    std::optional<QString> event;
    // The parents between the compared element and the entry, by element
    // name, id and key (never by name, so a rename is no move).
    QString parentIdentity;
    // Look-up entries only: the place in the destination list, or -1.
    qsizetype destination = -1;
    // What the entry holds, in any form that is equal exactly when two
    // entries are: read only where `pairsByContent` says so.
    QByteArray content;
    // How alike it is to an entry it is not equal to: read, as the content,
    // only where `pairsByContent` says so.
    EntryLikeness likeness;
};

// Whether the matcher pairs `entry` by its content (an entry with neither id,
// name nor event under the id-or-name criterion): an engine fills
// `MatchEntry::content` for those entries only.
bool pairsByContent(MatchCriterion criterion, const MatchEntry &entry);

struct EntryMatch {
    // The counterpart's place among the look-up entries, or -1: deleted.
    qsizetype lookup = -1;
    // Its parent changed.
    bool moved = false;
    // Its order among the entries matched on both sides changed.
    bool reordered = false;
};

struct ListMatch {
    QList<EntryMatch> sources;
    // Places in the destination list that no source claimed, in order.
    QList<qsizetype> unclaimedDestinations;
};

// Pairs each source with a look-up entry by the criterion; entries of one
// criterion value meet their counterparts in their order (the second style
// named "Gray" meets the second "Gray"). With the id-or-name criterion,
// entries that have neither pair by their event, or else by their content:
// the entries equal on both sides, in order, as the longest common
// subsequence of the two lists of such entries; then an entry equal to one
// left over anywhere on the other side (it moved); then what is left between
// two aligned entries by likeness (`pairLeftovers`: of identity there, of
// identity anywhere, which is a move with an edit, then of content) and by
// its place there only where nothing is alike. So one deleted, inserted or
// moved entry is that entry's one difference, beside an edited one too.
// Moves and order are judged only among entries matched to the destination
// list: an entry is reordered when it is not on the longest run of matched
// siblings whose order both sides share.
ListMatch matchEntries(MatchCriterion criterion, const QList<MatchEntry> &sources, const QList<MatchEntry> &lookups,
    qsizetype destinationCount);

// One parent in `MatchEntry::parentIdentity`.
QString parentIdentitySegment(const QString &elementName, const QString &id, const QString &key);

// ---- sentences both engines word alike --------------------------------

// "'flags' changed: '<bit text>' enabled." (or "disabled."), one per bit that
// differs, low bits first; nullopt when a value is not an integer.
std::optional<QStringList> flagBitChangeSentences(
    const QString &elementName, const QString &originalValue, const QString &modifiedValue);

// A Bounds comparison, each side's edges read by `edge` name: for four
// numbers per side, the height, width, left and top sentences ("Height of
// object changed by +2.5 pts"); for values that are not numbers, the edges
// whose texts differ, in the order top, left, right, bottom, as attribute
// sentence tails ("'top' changed from 'a' to 'b'").
struct BoundsChanges {
    QStringList attributeSentences;
    QStringList sentences;
};
BoundsChanges boundsChanges(const std::function<QString(const QString &edge)> &original,
    const std::function<QString(const QString &edge)> &modified);

} // namespace vantrel

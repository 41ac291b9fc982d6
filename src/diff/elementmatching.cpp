/*
 * Pairs the entries of a list in the original tree with those of the modified tree, marks moved
 * and reordered entries, and words flag and bounds changes. matchEntries indexes the look-up
 * entries by id, name, key-and-type and event, and serves each value's places in order through
 * ValueIndex. Entries with neither id, name nor event go through alignByContent, which aligns them
 * by exact content and hands the rest to pairLeftovers. Each matched destination is then claimed
 * by its first source, and the entries that stayed under one parent are checked for order with
 * onLongestIncreasingRun. matchQueryForXPath, flagBitChangeSentences and boundsChanges stand alone
 * and share no state.
 */
#include "diff/elementmatching.h"

#include "diff/sequencediff.h"

#include "model/layoutflags.h"
#include "model/textcompare.h"
#include "platform/decimal.h"

#include <QtCore/QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace vantrel {

namespace {

// Places of the look-up entries by criterion value, each list in document
// order, and how many sources of each value were served so far.
struct ValueIndex {
    // Each value's places are kept in the order add was called, which matchEntries makes ascending
    // look-up order.
    QHash<QString, QList<qsizetype>> places;
    // Per value, how many of its places next has handed out. The count only grows, so each place
    // is served at most once.
    QHash<QString, qsizetype> served;

    void add(const QString &value, qsizetype place) { places[value].append(place); }
    // Returns the value's next unserved place, so the nth source asking for a value gets its nth
    // place. With places {2, 7} for "Gray", the calls return 2, then 7, then -1. An unknown value
    // returns -1 without creating a count.
    qsizetype next(const QString &value)
    {
        const auto it = places.constFind(value);
        if (it == places.constEnd())
            return -1;
        qsizetype &count = served[value];
        return count < it->size() ? it->at(count++) : -1;
    }
};

// Keeps the boundary between the two parts, so key "ab" with type "c" differs from key "a" with
// type "bc". An absent part counts as empty text.
QString keyAndType(const MatchEntry &entry)
{
    return entry.key.value_or(QString()) + QChar(0) + entry.type.value_or(QString());
}

// An id or name that is present but empty counts as missing here. In the ValueIndex look-ups, by
// contrast, an empty value is still a value.
bool anonymous(const MatchEntry &entry)
{
    return entry.id.value_or(QString()).isEmpty() && entry.name.value_or(QString()).isEmpty();
}

// The members of the longest strictly increasing run of `values` (by place),
// the earliest-ending run where several are as long.
std::vector<bool> onLongestIncreasingRun(const QList<qsizetype> &values)
{
    // tails[k] holds the index of the smallest last value that ends any strictly increasing run of
    // length k+1 so far. The tail values therefore ascend, and lower_bound can find where
    // values.at(i) fits.
    std::vector<qsizetype> tails; // index into values of the last member of each run length
    std::vector<qsizetype> previous(size_t(values.size()), -1);
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Finds the first tail not below the value. An equal value replaces that tail rather than
        // extending the run, so runs stay strictly increasing.
        const auto it = std::lower_bound(tails.begin(), tails.end(), values.at(i),
            [&](qsizetype tail, qsizetype value) { return values.at(tail) < value; });
        const qsizetype length = it - tails.begin();
        // The new member extends the best run that is one shorter. previous links back to that
        // run's last member for the walk below.
        if (length > 0)
            previous[size_t(i)] = tails[size_t(length - 1)];
        if (it == tails.end())
            tails.push_back(i);
        else
            *it = i;
    }
    std::vector<bool> member(size_t(values.size()), false);
    // Walks the links back from the last member of the longest run. Example: values 3, 1, 2 leave
    // tails at indices 1 and 2, with 2 linked to 1, so the members are false, true, true and the
    // entry with value 3 is the one left off. Empty input yields an empty vector.
    for (qsizetype i = tails.empty() ? -1 : tails.back(); i >= 0; i = previous[size_t(i)])
        member[size_t(i)] = true;
    return member;
}

// For each of `sources`, its counterpart among `lookups` (places in those
// lists), or -1: the entries equal on both sides in their common order first,
// then an entry equal to one left over anywhere (a move), then what is left
// between two aligned entries by likeness and place.
QList<qsizetype> alignByContent(const QList<QByteArray> &sources, const QList<QByteArray> &lookups,
    const QList<EntryLikeness> &sourceLikeness, const QList<EntryLikeness> &lookupLikeness)
{
    // The common positions are the aligned pairs, ascending. The move pass below groups items by
    // the table's xKeys and yKeys.
    const auto table = MemoizedSequenceComparison::lengthTable(sources, lookups, sources.size(), lookups.size());
    const auto common = table.table.commonPositions(table.xKeys, table.yKeys, sources.size(), lookups.size());
    QList<qsizetype> counterpart(sources.size(), -1);
    // Marks look-ups already aligned, so only the rest are offered as moves.
    std::vector<bool> taken(size_t(lookups.size()), false);
    for (const auto &[a, b] : common) {
        counterpart[a] = b;
        taken[size_t(b)] = true;
    }
    QHash<int, QList<qsizetype>> leftOver;
    // Walked backwards so each key's list runs last-first, and takeLast hands out the earliest
    // free look-up first.
    for (qsizetype b = lookups.size() - 1; b >= 0; --b) {
        if (!taken[size_t(b)])
            leftOver[table.yKeys[size_t(b)]].append(b);
    }
    for (qsizetype a = 0; a < sources.size(); ++a) {
        if (counterpart.at(a) >= 0)
            continue;
        const auto it = leftOver.find(table.xKeys[size_t(a)]);
        if (it == leftOver.end() || it->isEmpty())
            continue;
        // Sources, in order, take the earliest leftover look-up with the same key wherever it
        // lies. An equal entry that moved is therefore paired before likeness is weighed.
        counterpart[a] = it->takeLast();
    }
    // Passing true lets identity pairing also reach across stretches, over the look-ups the two
    // passes above left free.
    pairLeftovers(counterpart, common, sourceLikeness, lookupLikeness, true);
    return counterpart;
}

} // namespace

bool pairsByContent(MatchCriterion criterion, const MatchEntry &entry)
{
    return criterion == MatchCriterion::IdOrName && anonymous(entry) && !entry.event;
}

MatchQuery matchQueryForXPath(const QString &xpath, const CriterionMarkers &markers)
{
    MatchQuery query;
    // The criterion is the first marker found, checked in the order id, name, key, so an xpath
    // holding both the id and key markers asks for Id.
    query.criterion = xpath.contains(markers.id) ? MatchCriterion::Id
        : xpath.contains(markers.name)          ? MatchCriterion::Name
        : xpath.contains(markers.key)           ? MatchCriterion::Key
                                                : MatchCriterion::IdOrName;
    query.listXPath = xpath;
    query.listXPath.remove(markers.id);
    query.listXPath.remove(markers.name);
    // Must run before the key marker is removed, since it looks for the marker right after
    // //Object. Only the list xpath gets this exclusion, so a look-up under ParameterValues can
    // still be found by key.
    query.listXPath.replace(
        QStringLiteral("//Object") + markers.key, QStringLiteral("//Object[not(parent::ParameterValues)]"));
    query.listXPath.remove(markers.key);
    query.lookupXPath = xpath;
    query.lookupXPath.remove(markers.id);
    query.lookupXPath.remove(markers.name);
    query.lookupXPath.remove(markers.key);
    return query;
}

ListMatch matchEntries(MatchCriterion criterion, const QList<MatchEntry> &sources, const QList<MatchEntry> &lookups,
    qsizetype destinationCount)
{
    // An absent attribute matches nothing; an empty one an empty value.
    ValueIndex byId, byName, byKey, byEvent;
    QList<qsizetype> unnamed;
    QList<QByteArray> unnamedContents;
    QList<EntryLikeness> unnamedLikeness;
    // Each look-up is indexed under every attribute it has, so one look-up can be served both by
    // id and by name. The claiming pass below then lets only the first source claim its
    // destination.
    for (qsizetype i = 0; i < lookups.size(); ++i) {
        const MatchEntry &entry = lookups.at(i);
        if (entry.id)
            byId.add(*entry.id, i);
        if (entry.name)
            byName.add(*entry.name, i);
        // Indexed by key only when both key and type are present.
        if (entry.key && entry.type)
            byKey.add(keyAndType(entry), i);
        // Anonymous look-ups with an event pair only by event. The rest form the unnamed list, and
        // alignByContent's counterparts are places in that list.
        if (anonymous(entry)) {
            if (entry.event) {
                byEvent.add(*entry.event, i);
            } else {
                unnamed.append(i);
                unnamedContents.append(entry.content);
                unnamedLikeness.append(entry.likeness);
            }
        }
    }
    QList<qsizetype> unnamedCounterparts;
    // Under any other criterion this stays empty, since the content branch below is reached only
    // under IdOrName.
    if (criterion == MatchCriterion::IdOrName && !unnamed.isEmpty()) {
        QList<QByteArray> contents;
        QList<EntryLikeness> likeness;
        // Filters with the same test the IdOrName branch below reaches by elimination (no id, no
        // name, no event). The nth such source therefore reads the nth entry of
        // unnamedCounterparts.
        for (const MatchEntry &source : sources) {
            if (pairsByContent(criterion, source)) {
                contents.append(source.content);
                likeness.append(source.likeness);
            }
        }
        unnamedCounterparts = alignByContent(contents, unnamedContents, likeness, unnamedLikeness);
    }

    ListMatch result;
    result.sources.reserve(sources.size());
    qsizetype unnamedSeen = 0;
    for (const MatchEntry &source : sources) {
        EntryMatch match;
        const QString id = source.id.value_or(QString());
        const QString name = source.name.value_or(QString());
        switch (criterion) {
        case MatchCriterion::Id:
            match.lookup = byId.next(id);
            break;
        case MatchCriterion::Name:
            match.lookup = byName.next(name);
            break;
        case MatchCriterion::Key:
            match.lookup = byKey.next(keyAndType(source));
            break;
        // Precedence: a non-empty id, then a non-empty name, then an event, then content. A source
        // with an id never falls back to its name, even when no look-up has that id.
        case MatchCriterion::IdOrName:
            if (!id.isEmpty())
                match.lookup = byId.next(id);
            else if (!name.isEmpty())
                match.lookup = byName.next(name);
            else if (source.event)
                match.lookup = byEvent.next(*source.event);
            else if (unnamedSeen < unnamedCounterparts.size()) {
                const qsizetype counterpart = unnamedCounterparts.at(unnamedSeen++);
                // counterpart is a place in the unnamed list, and unnamed maps it back to a place
                // among all look-ups.
                match.lookup = counterpart < 0 ? -1 : unnamed.at(counterpart);
            }
            break;
        }
        // A move is judged by parentIdentity alone.
        if (match.lookup >= 0)
            match.moved = source.parentIdentity != lookups.at(match.lookup).parentIdentity;
        result.sources.append(match);
    }

    // Claimed destinations; the order is judged per parent among the
    // entries that stayed under it, each destination counted once.
    std::vector<bool> claimed(size_t(std::max<qsizetype>(destinationCount, 0)), false);
    // Holds non-moved sources with a claimed destination, grouped by parent in source order.
    // parents keeps the order in which parents were first seen.
    QHash<QString, QList<qsizetype>> sourcesByParent;
    QList<QString> parents;
    for (qsizetype i = 0; i < sources.size(); ++i) {
        const EntryMatch &match = result.sources.at(i);
        if (match.lookup < 0)
            continue;
        const qsizetype destination = lookups.at(match.lookup).destination;
        // A source whose destination is out of range, or already claimed by an earlier source,
        // keeps its match. It takes no part in the order check and stays not reordered.
        if (destination < 0 || destination >= destinationCount || claimed[size_t(destination)])
            continue;
        claimed[size_t(destination)] = true;
        // A moved entry still claims its destination but is left out of its parent's order check.
        if (match.moved)
            continue;
        const QString &parent = sources.at(i).parentIdentity;
        if (!sourcesByParent.contains(parent))
            parents.append(parent);
        sourcesByParent[parent].append(i);
    }
    for (const QString &parent : std::as_const(parents)) {
        const QList<qsizetype> &members = sourcesByParent.value(parent);
        QList<qsizetype> places;
        places.reserve(members.size());
        for (qsizetype i : members)
            places.append(lookups.at(result.sources.at(i).lookup).destination);
        // Example: siblings going to destinations 0, 2, 1 keep 0 and 1 on the run, so only the
        // sibling going to 2 is marked reordered.
        const std::vector<bool> kept = onLongestIncreasingRun(places);
        for (qsizetype k = 0; k < members.size(); ++k)
            result.sources[members.at(k)].reordered = !kept[size_t(k)];
    }
    // Lists the unclaimed destinations in ascending order. A negative destinationCount yields
    // none.
    for (qsizetype i = 0; i < destinationCount; ++i) {
        if (!claimed[size_t(i)])
            result.unclaimedDestinations.append(i);
    }
    return result;
}

QString parentIdentitySegment(const QString &elementName, const QString &id, const QString &key)
{
    // Example: element Field with id 12 and an empty key gives "/Field(12|)". The name is not part
    // of the segment.
    return u'/' + elementName + u'(' + id + u'|' + key + u')';
}

std::optional<QStringList> flagBitChangeSentences(
    const QString &elementName, const QString &originalValue, const QString &modifiedValue)
{
    const std::optional<qint64> before = parseStrictInteger(originalValue);
    const std::optional<qint64> after = parseStrictInteger(modifiedValue);
    // Both values must parse, or nullopt is returned. Two equal integers give an empty list, not
    // nullopt.
    if (!before || !after)
        return std::nullopt;
    // The cast to unsigned compares a negative value's two's-complement bits and keeps shifts up
    // to bit 63 defined.
    const quint64 a = static_cast<quint64>(*before);
    const quint64 b = static_cast<quint64>(*after);
    QStringList sentences;
    for (int shift = 0; shift < 64; ++shift) {
        const quint64 bit = quint64(1) << shift;
        const bool wasSet = (a & bit) != 0;
        // Example: 5 to 4 differs only in bit 0, which was set, so there is one "disabled"
        // sentence. Bits are reported low first.
        if (wasSet == ((b & bit) != 0))
            continue;
        sentences.append(QStringLiteral("'flags' changed: '")
            + flagTextForElementName(elementName, static_cast<qint64>(bit))
            + (wasSet ? QStringLiteral("' disabled.") : QStringLiteral("' enabled.")));
    }
    return sentences;
}

BoundsChanges boundsChanges(const std::function<QString(const QString &edge)> &original,
    const std::function<QString(const QString &edge)> &modified)
{
    // Edges are read in the order top, left, right, bottom, and the indices of a and b below
    // follow it.
    static const QString edges[]
        = { QStringLiteral("top"), QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("bottom") };
    BoundsChanges changes;
    std::array<QString, 4> before;
    std::array<QString, 4> after;
    std::array<std::optional<Decimal>, 4> a;
    std::array<std::optional<Decimal>, 4> b;
    bool numeric = true;
    for (int i = 0; i < 4; ++i) {
        before[i] = original(edges[i]);
        after[i] = modified(edges[i]);
        a[i] = Decimal::parse(before[i]);
        b[i] = Decimal::parse(after[i]);
        // One edge failing to parse on either side switches all four edges to text comparison.
        numeric = numeric && a[i] && b[i];
    }
    if (!numeric) {
        // A coordinate that is not a number is compared as the text it is.
        for (int i = 0; i < 4; ++i) {
            if (before[i] != after[i])
                changes.attributeSentences.append(u'\'' + edges[i] + QStringLiteral("' changed from '") + before[i]
                    + QStringLiteral("' to '") + after[i] + u'\'');
        }
        return changes;
    }
    // top 0, left 1, right 2, bottom 3
    const std::pair<Decimal, Decimal> quantities[] = {
        { *a[3] - *a[0], *b[3] - *b[0] },
        { *a[2] - *a[1], *b[2] - *b[1] },
        { *a[1], *b[1] },
        { *a[0], *b[0] },
    };
    // Indices match quantities: height is bottom minus top, and width is right minus left.
    static const char *const sentences[] = { "Height of object changed by ", "Width of object changed by ",
        "Left position of object changed by ", "Top position of object changed by " };
    for (int i = 0; i < 4; ++i) {
        // A quantity that stays equal gives no sentence. Moving a box from top 10, bottom 30 to
        // top 12, bottom 32 reports only the top position, changed by +2.
        if (quantities[i].first == quantities[i].second)
            continue;
        // The difference is modified minus original, and only a positive difference gets an
        // explicit plus sign here.
        const Decimal difference = quantities[i].second - quantities[i].first;
        changes.sentences.append(QLatin1String(sentences[i])
            + (difference.isPositive() ? QStringLiteral("+") : QString()) + difference.toString()
            + QStringLiteral(" pts"));
    }
    return changes;
}

} // namespace vantrel

/*
 * Builds an EntryLikeness for one XML element, and pairs the list entries left over between
 * aligned ones by those fingerprints. readEntryLikeness hashes every attribute and text below the
 * element, with its relative path, into sorted parts. readIdentity adds the few values that name
 * what an entry is about, plus a kind for script steps. pairLeftovers cuts the lists into
 * stretches between consecutive aligned pairs and runs LeftoverPairing over them in this order:
 * exact identity key, optionally identity key across the whole list, greedy best likeness, then
 * order within a kind. Each pass fills only counterparts still at -1 and look-ups not yet taken,
 * so an earlier pass always wins.
 */
#include "diff/entrylikeness.h"

#include "model/rawxml.h"

#include <QtCore/QHash>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace vantrel {

namespace {

// Every pair of a stretch is weighed only up to this many pairs, so the pass
// stays linear in the list however many stretches it has; a larger stretch
// (a list rewritten wholesale) pairs by place.
constexpr qsizetype kMaxWeighedPairs = 4096;

// Returns the first child whose local name matches. A null element gives null, so calls can be
// chained as in the Condition/Calculation lookup.
const xmlNode *child(const xmlNode *element, const char *name)
{
    if (!element)
        return nullptr;
    for (const xmlNode *node = element->children; node; node = node->next) {
        if (rawxml::namedWithoutNamespace(node, name))
            return node;
    }
    return nullptr;
}

bool blank(const xmlChar *text)
{
    // A null or empty text counts as blank.
    for (; text && *text; ++text) {
        if (*text != ' ' && *text != '\t' && *text != '\n' && *text != '\r')
            return false;
    }
    return true;
}

// The text and CDATA children of an element; `found` says whether there
// were any. Blanks between child elements are pretty printing, but a text
// run of one space is a space.
QByteArray ownText(const xmlNode *element, bool *found)
{
    QByteArray text;
    *found = false;
    if (!element)
        return text;
    // mixed means the element has an element child, the only case in which blank text runs are
    // dropped. So <a> </a> keeps its space, while <a/> reports found as false.
    bool mixed = false;
    for (const xmlNode *node = element->children; node && !mixed; node = node->next)
        mixed = node->type == XML_ELEMENT_NODE;
    for (const xmlNode *node = element->children; node; node = node->next) {
        if ((node->type == XML_TEXT_NODE || node->type == XML_CDATA_SECTION_NODE) && !(mixed && blank(node->content))) {
            text += reinterpret_cast<const char *>(node->content);
            *found = true;
        }
    }
    return text;
}

QByteArray attributeValue(const xmlAttr *attribute)
{
    QByteArray value;
    // Concatenates every text child of the attribute; null contents add nothing.
    for (const xmlNode *text = attribute->children; text; text = text->next) {
        if (text->content)
            value += reinterpret_cast<const char *>(text->content);
    }
    return value;
}

std::size_t hashOf(const QByteArray &path, const char *what, const QByteArray &value)
{
    // Seed 0: the same entry hashes alike in every run.
    const QByteArray key = path + '\0' + what + '\0' + value;
    // Parts count as shared when their hashes are equal, so two distinct values that collide are
    // treated as alike.
    return qHash(key, 0);
}

// Every attribute and text under the entry, each hashed with its path below
// the entry. Walked with a stack of our own, not by recursion, so an entry
// nested however deeply in a hostile report cannot exhaust the thread's stack.
// Children are visited in document order, as a recursive walk would.
void collectParts(const xmlNode *entry, std::vector<std::size_t> &parts)
{
    // Each pending item carries its path below the entry: empty for the entry's own attributes and
    // text, then "/Field", "/Field/Calc" and so on. The same value at two places is therefore two
    // different parts.
    std::vector<std::pair<const xmlNode *, QByteArray>> pending { { entry, QByteArray() } };
    std::vector<std::pair<const xmlNode *, QByteArray>> children;
    while (!pending.empty()) {
        // Moved out before pop_back, which destroys the back element.
        auto [element, path] = std::move(pending.back());
        pending.pop_back();
        for (const xmlAttr *a = element->properties; a; a = a->next)
            parts.push_back(hashOf(path, reinterpret_cast<const char *>(a->name), attributeValue(a)));
        bool found = false;
        const QByteArray text = ownText(element, &found);
        if (found)
            parts.push_back(hashOf(path, "#text", text));
        // children is reused for each element. Pushing it in reverse puts the first child on top
        // of the stack, so elements are visited in preorder.
        children.clear();
        for (const xmlNode *node = element->children; node; node = node->next) {
            if (node->type == XML_ELEMENT_NODE)
                children.emplace_back(node, path + '/' + reinterpret_cast<const char *>(node->name));
        }
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            pending.push_back(std::move(*it));
    }
}

void addAttributes(const xmlNode *element, std::initializer_list<const char *> names, EntryLikeness &likeness)
{
    if (!element)
        return;
    // The path is the element's own name without a leading slash. A Command child's id "7" hashes
    // as ("Command", "id", "7").
    const QByteArray path(reinterpret_cast<const char *>(element->name));
    for (const char *name : names) {
        if (const xmlAttr *a = rawxml::attribute(element, name))
            likeness.identity.push_back(hashOf(path, name, attributeValue(a)));
    }
}

void addText(const xmlNode *element, const char *path, bool evenEmpty, EntryLikeness &likeness)
{
    if (!element)
        return;
    bool found = false;
    const QByteArray text = ownText(element, &found);
    // With evenEmpty, an element with no text still yields a hash of empty text, so two conditions
    // with empty calculations share identity. A missing element yields nothing either way.
    if (found || evenEmpty)
        likeness.identity.push_back(hashOf(QByteArray(path), "#text", text));
}

bool parentNamed(const xmlNode *element, const char *name)
{
    return element->parent && rawxml::named(element->parent, name);
}

void readIdentity(const xmlNode *element, EntryLikeness &likeness)
{
    // Only these four element forms get identity. Every other entry has empty identity, so the
    // identity-key passes skip it.
    if (rawxml::named(element, "MenuItem")) {
        addAttributes(child(element, "Command"), { "id", "name" }, likeness);
    } else if (rawxml::named(element, "Item") && parentNamed(element, "ConditionalFormatting")) {
        addText(child(child(element, "Condition"), "Calculation"), "Condition/Calculation", true, likeness);
    } else if (rawxml::named(element, "Style") && parentNamed(element, "CharacterStyleVector")) {
        addText(child(element, "Data"), "Data", true, likeness);
    } else if (rawxml::named(element, "Step")) {
        // A step's id attribute becomes its kind, so steps pair only with steps that have the same
        // id.
        if (const xmlAttr *type = rawxml::attribute(element, "id"))
            likeness.kind = attributeValue(type);
        // What the step acts on: the variable it sets (a window's name is
        // a calculation, not a variable), the field, script or layout it
        // names.
        addText(child(element, "Name"), "Name", false, likeness);
        for (const char *target : { "Field", "Script", "Layout" })
            addAttributes(child(element, target), { "table", "id", "name" }, likeness);
    }
}

QByteArray identityKey(const EntryLikeness &likeness)
{
    // A null key marks an entry without identity, which pairByKey never pairs. Otherwise the key
    // is the kind, a NUL, and the raw bytes of the sorted identity hashes. Equal keys therefore
    // need an equal kind and the same multiset of identity values.
    if (likeness.identity.empty())
        return {};
    return likeness.kind + '\0'
        + QByteArray(reinterpret_cast<const char *>(likeness.identity.data()),
            qsizetype(likeness.identity.size() * sizeof(std::size_t)));
}

// How many values two sorted lists share, each counted as often as both hold it.
qsizetype sharedCount(const std::vector<std::size_t> &a, const std::vector<std::size_t> &b)
{
    // A merge walk over both sorted lists. Example: [1, 2, 2, 5] and [2, 2, 3, 5] share 3 values.
    qsizetype count = 0;
    auto i = a.cbegin();
    auto j = b.cbegin();
    while (i != a.cend() && j != b.cend()) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++count;
            ++i;
            ++j;
        }
    }
    return count;
}

// Half-open ranges of sources and look-ups that lie between two aligned pairs.
struct Stretch {
    qsizetype sourceBegin;
    qsizetype sourceEnd;
    qsizetype lookupBegin;
    qsizetype lookupEnd;
};

// Holds references to the caller's counterpart list and likeness lists, so it must not outlive
// them. m_taken mirrors which look-ups counterpart already uses.
class LeftoverPairing
{
public:
    LeftoverPairing(
        QList<qsizetype> &counterpart, const QList<EntryLikeness> &sources, const QList<EntryLikeness> &lookups)
        : m_counterpart(counterpart)
        , m_sources(sources)
        , m_lookups(lookups)
        , m_taken(std::size_t(lookups.size()), false)
    {
        // Seeds taken from the pairs made before pairLeftovers runs.
        for (qsizetype b : std::as_const(counterpart)) {
            if (b >= 0)
                m_taken[std::size_t(b)] = true;
        }
    }

    // The first free lookup of each key, sources in order.
    void pairByKey(const Stretch &s, const std::function<QByteArray(const EntryLikeness &)> &keyOf)
    {
        QHash<QByteArray, QList<qsizetype>> free; // each list last-first, so takeLast gives the first
        for (qsizetype b = s.lookupEnd - 1; b >= s.lookupBegin; --b) {
            if (m_taken[std::size_t(b)])
                continue;
            // A look-up with a null key is never offered.
            if (QByteArray key = keyOf(m_lookups.at(b)); !key.isNull())
                free[key].append(b);
        }
        if (free.isEmpty())
            return;
        // The map is built once per call. Each look-up sits in only one key's list and takeLast
        // removes it, so no look-up is handed out twice.
        for (qsizetype a = s.sourceBegin; a < s.sourceEnd; ++a) {
            if (m_counterpart.at(a) >= 0)
                continue;
            const QByteArray key = keyOf(m_sources.at(a));
            if (key.isNull())
                continue;
            const auto it = free.find(key);
            if (it != free.end() && !it->isEmpty())
                take(a, it->takeLast());
        }
    }

    void pairByLikeness(const Stretch &s)
    {
        std::vector<qsizetype> freeSources;
        std::vector<qsizetype> freeLookups;
        for (qsizetype a = s.sourceBegin; a < s.sourceEnd; ++a) {
            if (m_counterpart.at(a) < 0)
                freeSources.push_back(a);
        }
        for (qsizetype b = s.lookupBegin; b < s.lookupEnd; ++b) {
            if (!m_taken[std::size_t(b)])
                freeLookups.push_back(b);
        }
        // Gives up when not every pair can be weighed. 64 free entries on each side make 4096
        // pairs and are weighed; 65 against 64 make 4160 and are not, which leaves that stretch to
        // the pairing by place.
        if (freeSources.empty() || freeLookups.empty()
            || qsizetype(freeSources.size()) * qsizetype(freeLookups.size()) > kMaxWeighedPairs)
            return;
        struct Candidate {
            qsizetype identity;
            qsizetype parts;
            qsizetype source;
            qsizetype lookup;
        };
        std::vector<Candidate> candidates;
        for (qsizetype a : freeSources) {
            const EntryLikeness &x = m_sources.at(a);
            for (qsizetype b : freeLookups) {
                const EntryLikeness &y = m_lookups.at(b);
                // Only entries of the same kind are weighed, and a candidate needs at least one
                // shared identity or part value.
                if (x.kind != y.kind)
                    continue;
                const Candidate c { sharedCount(x.identity, y.identity), sharedCount(x.parts, y.parts), a, b };
                if (c.identity > 0 || c.parts > 0)
                    candidates.push_back(c);
            }
        }
        // Most shared identity first, then most shared parts, with ties going to the earliest
        // source and then the earliest look-up, so the order is deterministic.
        std::sort(candidates.begin(), candidates.end(), [](const Candidate &p, const Candidate &q) {
            if (p.identity != q.identity)
                return p.identity > q.identity;
            if (p.parts != q.parts)
                return p.parts > q.parts;
            return p.source != q.source ? p.source < q.source : p.lookup < q.lookup;
        });
        // Greedy: a candidate is taken only if both its ends are still free. A strong pair can
        // take a weaker source's best look-up, so the total need not be the highest possible.
        for (const Candidate &c : candidates) {
            if (m_counterpart.at(c.source) < 0 && !m_taken[std::size_t(c.lookup)])
                take(c.source, c.lookup);
        }
    }

private:
    void take(qsizetype source, qsizetype lookup)
    {
        m_counterpart[source] = lookup;
        m_taken[std::size_t(lookup)] = true;
    }

    QList<qsizetype> &m_counterpart;
    const QList<EntryLikeness> &m_sources;
    const QList<EntryLikeness> &m_lookups;
    std::vector<bool> m_taken;
};

} // namespace

EntryLikeness readEntryLikeness(const _xmlNode *element)
{
    EntryLikeness likeness;
    // A null element gives empty identity, parts and kind, so it can pair only in the last pass,
    // by place.
    if (!element)
        return likeness;
    readIdentity(element, likeness);
    collectParts(element, likeness.parts);
    // Sorting serves sharedCount's merge and keeps identityKey independent of the order values
    // were read in.
    std::sort(likeness.parts.begin(), likeness.parts.end());
    std::sort(likeness.identity.begin(), likeness.identity.end());
    return likeness;
}

void pairLeftovers(QList<qsizetype> &counterpart, const std::vector<std::pair<qsizetype, qsizetype>> &common,
    const QList<EntryLikeness> &sources, const QList<EntryLikeness> &lookups, bool anywhere)
{
    std::vector<Stretch> stretches;
    qsizetype sourceStart = 0;
    qsizetype lookupStart = 0;
    // A gap becomes a stretch only when both sides have entries in it; a gap on one side only
    // holds pure insertions or deletions. Example: common pairs (1,1) and (4,3) over 6 sources and
    // 5 look-ups give sources [0,1) with look-ups [0,1), [2,4) with [2,3), and [5,6) with [4,5).
    for (const auto &[a, b] : common) {
        if (a > sourceStart && b > lookupStart)
            stretches.push_back({ sourceStart, a, lookupStart, b });
        sourceStart = a + 1;
        lookupStart = b + 1;
    }
    if (sourceStart < sources.size() && lookupStart < lookups.size())
        stretches.push_back({ sourceStart, sources.size(), lookupStart, lookups.size() });

    LeftoverPairing pairing(counterpart, sources, lookups);
    for (const Stretch &s : stretches)
        pairing.pairByKey(s, identityKey);
    if (anywhere)
        pairing.pairByKey({ 0, sources.size(), 0, lookups.size() }, identityKey);
    for (const Stretch &s : stretches)
        pairing.pairByLikeness(s);
    // The kind is never a null key, so every leftover of one kind pairs.
    for (const Stretch &s : stretches)
        pairing.pairByKey(s, [](const EntryLikeness &entry) -> QByteArray { return entry.kind + '\0'; });
}

} // namespace vantrel

/*
 * Compares two style sheets by parsing each into plain rules, each a selector with its
 * declarations, and then pairing rules and properties by name and by place among namesakes.
 * Parsing runs withoutComments, then rulesOf, which hands each block body to declarationsOf. Both
 * scans use inQuotes, so a brace, semicolon or parenthesis inside quotes has no meaning. Any text
 * outside the plain form makes the parse, and so the comparison, give nullopt.
 * styleSheetDifferences walks the first sheet's rules in order, writing phrases for removed,
 * changed and added properties, and then for added rules.
 */
#include "diff/styledifferences.h"

#include <QtCore/QHash>

#include <utility>
#include <vector>

namespace vantrel {

namespace {

// The declaration text is whitespace-simplified before the split and both parts are trimmed, so
// spacing alone never makes two values differ.
struct Declaration {
    QString property;
    QString value;
};

// Declarations keep their order in the block, which placedNames relies on to number namesakes.
struct Rule {
    QString selector;
    std::vector<Declaration> declarations;
};

QString simplified(QStringView text) { return text.toString().simplified(); }

// The text without comments; nullopt for a comment left open.
std::optional<QString> withoutComments(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype at = 0;
    while (at < text.size()) {
        const qsizetype open = text.indexOf(QStringLiteral("/*"), at);
        if (open < 0) {
            out += QStringView(text).mid(at);
            break;
        }
        const qsizetype close = text.indexOf(QStringLiteral("*/"), open + 2);
        if (close < 0)
            return std::nullopt;
        out += QStringView(text).mid(at, open - at);
        out += u' ';
        at = close + 2;
    }
    return out;
}

// Quoted text in a scan of a sheet: true when `c`, at `i`, opens, lies in or
// closes a quoted string (`quote` holds the open quote, and an escaped
// character is stepped over), so the scan gives it no meaning of its own.
bool inQuotes(QChar c, QChar &quote, qsizetype &i)
{
    if (!quote.isNull()) {
        // The index is moved past the escaped character, so an escaped quote does not close the
        // string.
        if (c == u'\\')
            ++i;
        else if (c == quote)
            quote = QChar();
        return true;
    }
    if (c == u'"' || c == u'\'') {
        quote = c;
        return true;
    }
    return false;
}

// The declarations of one block: split at semicolons outside quotes and
// parentheses (a url() may hold either), each at its first colon.
std::optional<std::vector<Declaration>> declarationsOf(QStringView block)
{
    std::vector<Declaration> declarations;
    // An empty part, as after the trailing semicolon in "a:1;", is skipped; a part with no colon,
    // or with one at its start, fails the whole block.
    auto add = [&](QStringView part) {
        const QString text = simplified(part);
        if (text.isEmpty())
            return true;
        const qsizetype colon = text.indexOf(u':');
        if (colon <= 0)
            return false;
        // Only the first colon splits, so later colons, as in a url, stay in the value.
        declarations.push_back({ text.left(colon).trimmed(), text.mid(colon + 1).trimmed() });
        return true;
    };
    int depth = 0;
    QChar quote;
    qsizetype start = 0;
    for (qsizetype i = 0; i < block.size(); ++i) {
        const QChar c = block[i];
        if (inQuotes(c, quote, i))
            continue;
        if (c == u'(') {
            ++depth;
        } else if (c == u')') {
            --depth;
        } else if (c == u';' && depth == 0) {
            if (!add(block.mid(start, i - start)))
                return std::nullopt;
            start = i + 1;
        }
    }
    // The last part has no closing semicolon and is added here; an unclosed quote or unbalanced
    // parentheses, including a stray ')' that sent depth negative, reject the block.
    if (!quote.isNull() || depth != 0 || !add(block.mid(start)))
        return std::nullopt;
    return declarations;
}

// The rules of a sheet of plain rules, "selector { declarations }".
std::optional<std::vector<Rule>> rulesOf(const QString &sheet)
{
    const std::optional<QString> text = withoutComments(sheet);
    if (!text)
        return std::nullopt;
    std::vector<Rule> rules;
    qsizetype at = 0;
    while (true) {
        const qsizetype open = text->indexOf(u'{', at);
        if (open < 0) {
            // Text after the last block must be blank; a selector with no block makes the sheet
            // unreadable.
            if (!simplified(QStringView(*text).mid(at)).isEmpty())
                return std::nullopt;
            return rules;
        }
        // The block ends at the first closing brace outside quotes.
        qsizetype close = -1;
        QChar quote;
        for (qsizetype i = open + 1; i < text->size() && close < 0; ++i) {
            const QChar c = text->at(i);
            if (inQuotes(c, quote, i))
                continue;
            if (c == u'{') {
                return std::nullopt; // nested blocks are not plain rules
            } else if (c == u'}') {
                close = i;
            }
        }
        // The selector is all the text since the previous block's closing brace, so a block with
        // nothing before it, as in "{ a:1 }", fails the sheet.
        const QString selector = simplified(QStringView(*text).mid(at, open - at));
        if (close < 0 || selector.isEmpty())
            return std::nullopt;
        auto declarations = declarationsOf(QStringView(*text).mid(open + 1, close - open - 1));
        if (!declarations)
            return std::nullopt;
        rules.push_back({ selector, std::move(*declarations) });
        at = close + 1;
    }
}

// Each name with the count of its namesakes before it, so that a name that
// comes twice pairs with its like by place.
template <typename T, typename Name> std::vector<std::pair<QString, int>> placedNames(const std::vector<T> &items, Name name)
{
    QHash<QString, int> seen;
    std::vector<std::pair<QString, int>> placed;
    placed.reserve(items.size());
    for (const T &item : items) {
        const QString n = name(item);
        // seen[n] starts at zero for a new name, so [a, b, a] becomes (a,0), (b,0), (a,1), and the
        // second a pairs only with the second a of the other list.
        placed.emplace_back(n, seen[n]++);
    }
    return placed;
}

QString quoted(const QString &text) { return u'\'' + text + u'\''; }

} // namespace

bool holdsStyleSheet(const QString &elementName, const QString &parentName)
{
    // DefaultStyles and LocalCSS hold a sheet under any parent; Style holds one only under
    // CustomStyles.
    return elementName == u"DefaultStyles" || elementName == u"LocalCSS"
        || (elementName == u"Style" && parentName == u"CustomStyles");
}

std::optional<QStringList> styleSheetDifferences(const QString &before, const QString &after)
{
    const auto a = rulesOf(before);
    const auto b = rulesOf(after);
    if (!a || !b)
        return std::nullopt;
    auto selectorOf = [](const Rule &rule) { return rule.selector; };
    const auto placedA = placedNames(*a, selectorOf);
    const auto placedB = placedNames(*b, selectorOf);
    // Keyed by selector and place, so placedA[k] finds its partner in B with one look-up.
    QHash<std::pair<QString, int>, std::size_t> placeInB;
    for (std::size_t k = 0; k < placedB.size(); ++k)
        placeInB.insert(placedB[k], k);

    QStringList phrases;
    // paired marks the B rules that A matched, leaving the rest to be reported as added;
    // pairedOrder holds the B index of each matched A rule, in A's order.
    std::vector<bool> paired(b->size(), false);
    std::vector<std::size_t> pairedOrder;
    for (std::size_t k = 0; k < a->size(); ++k) {
        const Rule &ruleA = (*a)[k];
        const auto found = placeInB.constFind(placedA[k]);
        if (found == placeInB.constEnd()) {
            phrases.append(QStringLiteral("rule ") + quoted(ruleA.selector) + QStringLiteral(" removed"));
            continue;
        }
        paired[found.value()] = true;
        pairedOrder.push_back(found.value());
        const Rule &ruleB = (*b)[found.value()];
        auto propertyOf = [](const Declaration &d) { return d.property; };
        const auto propsA = placedNames(ruleA.declarations, propertyOf);
        const auto propsB = placedNames(ruleB.declarations, propertyOf);
        QHash<std::pair<QString, int>, std::size_t> propInB;
        for (std::size_t p = 0; p < propsB.size(); ++p)
            propInB.insert(propsB[p], p);
        std::vector<bool> propPaired(propsB.size(), false);
        const QString lead = quoted(ruleA.selector) + u' ';
        for (std::size_t p = 0; p < propsA.size(); ++p) {
            const Declaration &d = ruleA.declarations[p];
            const auto match = propInB.constFind(propsA[p]);
            if (match == propInB.constEnd()) {
                phrases.append(lead + d.property + QStringLiteral(" removed (was ") + quoted(d.value) + u')');
                continue;
            }
            propPaired[match.value()] = true;
            const QString &value = ruleB.declarations[match.value()].value;
            // Values compare as exact strings, so 'red' and 'RED' count as changed.
            if (value != d.value)
                phrases.append(lead + d.property + QStringLiteral(" changed from ") + quoted(d.value)
                    + QStringLiteral(" to ") + quoted(value));
        }
        // Properties of B with no partner in A come after A's properties, in B's order.
        for (std::size_t p = 0; p < propsB.size(); ++p) {
            if (!propPaired[p])
                phrases.append(lead + ruleB.declarations[p].property + QStringLiteral(" added as ")
                    + quoted(ruleB.declarations[p].value));
        }
    }
    for (std::size_t k = 0; k < b->size(); ++k) {
        if (!paired[k])
            phrases.append(QStringLiteral("rule ") + quoted((*b)[k].selector) + QStringLiteral(" added"));
    }
    // If A's rules x, y match B's at 1 and 0, pairedOrder is [1, 0], which is not sorted.
    // Reordering is reported only when no other phrase was written, and properties reordered
    // inside one rule are never reported.
    if (phrases.isEmpty() && !std::is_sorted(pairedOrder.begin(), pairedOrder.end()))
        phrases.append(QStringLiteral("rules in another order"));
    return phrases;
}

} // namespace vantrel

#include "query/querycontroller.h"

#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "query/usagelists.h"

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

using Q = XMLQueryType;

// Every text of a report that can mention a "$$" variable: plain calculation
// text, Set Variable names, step targets, layout merge text and path lists.
constexpr const char *kMentionSearch
    = "//Chunk[@type='NoRef' and contains(.,'$$')] | //Step[@id='141']/Name[contains(.,'$$')] | "
      "//Step/Field[contains(.,'$$')] | //Step/InputFields/InputField/Field[contains(.,'$$')] | "
      "//TextObj/CharacterStyleVector/Style/Data[contains(.,'<<$$')] | "
      "/FMPReport/File/ExternalDataSourcesCatalog/FileReference/@pathList[contains(.,'$$')] | "
      "//UniversalPathList[contains(.,'$$')]";

// The exact forms a variable is written in, with their counts, in the order
// first met.
struct FormCounts {
    QStringList forms;
    QHash<QString, int> counts;

    void add(const QString &form, int count = 1)
    {
        if (!counts.contains(form))
            forms.append(form);
        counts[form] += count;
    }
};

struct FileMentions {
    UsageMap uses;
    QHash<QString, FormCounts> forms;
};

// The variable names a text mentions, after quoted text and block comments
// are dropped (an escaped quote does not end a quoted text).
QStringList mentionsIn(const QString &text)
{
    QString clean = text;
    clean.replace(QLatin1String("\\\""), QLatin1String(" "));
    clean = textOutsideMarkers(clean, QStringLiteral("/*"), QStringLiteral("*/"));
    clean = textOutsideMarkers(clean, QStringLiteral("\""), QStringLiteral("\""));
    return globalVariableNames(clean);
}

void collectFileMentions(QueryController &controller, const XmlNode &fileNode, bool severalFiles, FileMentions &out)
{
    const QString fileName = severalFiles ? usageFileName(fileNode) : QString();
    for (const XmlNode &node : xpathNodes(fileNode, kMentionSearch)) {
        if (xpathFirstStringValue(node, "ancestor-or-self::Step/@enable") == QLatin1String("False"))
            continue;
        for (const QString &mention : mentionsIn(node.stringValue())) {
            const QString key = mention.toLower();
            BrowserItemList &uses = out.uses.usesOf(key);
            // Each mention gets items of its own, even two in one node.
            for (const BrowserItemPtr &use : controller.browserItemsForOwningElements({ node })) {
                if (severalFiles)
                    addAggregateFileName(*use, fileName);
                uses.append(use);
            }
            out.forms[key].add(mention);
        }
    }
}

// The most frequent form names the variable; with several forms, every form
// and its count, most frequent first, one per line (CR). Forms as frequent as
// each other keep the order in which they were first met.
std::pair<QString, QString> nameAndVariants(const FormCounts &counts)
{
    QStringList forms = counts.forms;
    std::stable_sort(forms.begin(), forms.end(),
        [&](const QString &a, const QString &b) { return counts.counts.value(a) > counts.counts.value(b); });
    if (forms.size() < 2)
        return { forms.value(0), QString() };
    QStringList lines;
    for (const QString &form : std::as_const(forms))
        lines << form + QStringLiteral(" (") + QString::number(counts.counts.value(form)) + QLatin1Char(')');
    return { forms.first(), lines.join(QLatin1Char('\r')) };
}

} // namespace

// Each file is searched in a task of its own; the results are joined in
// input order, so the children of a variable list the files in that order.
BrowserItemList QueryController::buildBrowserItemListForGlobalVariables(const XmlNodeList &nodes)
{
    const bool severalFiles = nodes.size() != 1;
    prepareComponents();
    std::vector<FileMentions> perFile(std::size_t(nodes.size()));
    Dispatch::concurrentForEach(perFile.size(), [&](std::size_t i) {
        if (!nodes.at(qsizetype(i)).isNull())
            collectFileMentions(*this, nodes.at(qsizetype(i)), severalFiles, perFile[i]);
    });
    UsageMap uses;
    QHash<QString, FormCounts> forms;
    for (FileMentions &mentions : perFile) {
        uses.append(std::move(mentions.uses));
        for (auto it = mentions.forms.cbegin(); it != mentions.forms.cend(); ++it) {
            FormCounts &merged = forms[it.key()];
            for (const QString &form : it->forms)
                merged.add(form, it->counts.value(form));
        }
    }

    const Q code = severalFiles ? Q::globalVariable_AGGREGATE : Q::globalVariable;
    const XmlNode node = severalFiles ? XmlNode() : nodes.first();
    BrowserItemList items;
    items.reserve(uses.keys.size());
    for (const QString &key : std::as_const(uses.keys)) {
        const BrowserItemList &children = uses.uses[key];
        const auto [name, variants] = nameAndVariants(forms.value(key));
        auto item = BrowserItem::create(name, code, node, weak_from_this());
        item->setChildren(children);
        item->setDetailData({ { QStringLiteral("GLOBALVARIABLE_Appearances"), QString::number(children.size()) },
            { QStringLiteral("GLOBALVARIABLE_NameCaseVariants"), variants } });
        item->detailsPulled = true;
        items.append(std::move(item));
    }
    if (items.isEmpty())
        return { noFoundItemsBrowserItem() };
    sortByCodePointName(items, true);
    return items;
}

} // namespace vantrel

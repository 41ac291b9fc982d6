/*
 * Builds the broken-reference browser list as eleven categories: six named by a report's
 * placeholder markers and five fixed kinds of empty or missing reference. Each report node is
 * handled by its own task, which fills only its own slot of the per-file category arrays. Within a
 * task, the candidate walk supplies marker texts, empty Field elements and empty Layout elements;
 * the rules below filter these and turn them into owner items. Once every task is done, the
 * per-file lists are joined category by category in input order, and each category becomes one
 * parent item carrying its count.
 */
#include "query/references/references.h"

#include "query/querycontroller.h"

#include "detail/detaildatagenerator.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "platform/dispatch.h"
#include "platform/stopping.h"
#include "query/references/brokenreferencecandidates.h"
#include "query/calculations/calculationsupport.h"
#include "query/calculations/calculationvocabulary.h"

#include <array>

namespace vantrel {

namespace {

// Marker categories take indices 0 to 5 and the fixed categories follow, so EmptyFieldReference is
// 6 and CategoryCount is 11.
constexpr int kMarkerCount = 6;

// Titles of the fixed categories in FixedCategory order; a category's title sits at its value
// minus kMarkerCount.
const char *const kFixedTitles[] = { "Empty Field Reference", "Empty Layout Reference", "Missing External Value List",
    "Calculation Context From Missing Table Occurrence", "Layout Missing Backing Table Occurrence" };

enum FixedCategory {
    EmptyFieldReference = kMarkerCount,
    EmptyLayoutReference,
    MissingExternalValueList,
    CalculationContextFromMissingTableOccurrence,
    LayoutMissingBackingTableOccurrence,
    CategoryCount
};

using Categories = std::array<BrowserItemList, CategoryCount>;

bool isCalculationText(const XmlNode &node)
{
    return node.isElement() && (node.hasName("Calculation") || node.hasName("DisplayCalculation"));
}

// The texts of an owner that are cleaned one by one: each outermost
// Calculation or DisplayCalculation whole, every other text node on its own,
// so a quote or comment opened in one never pairs with a mark in another.
void collectTexts(const XmlNode &node, QStringList &texts)
{
    // A calculation element is taken as one string, so its quotes and comments are removed across
    // its whole text before markers are sought.
    if (isCalculationText(node)) {
        texts.append(node.stringValue());
        return;
    }
    for (const XmlNode &child : node.children()) {
        const int kind = child.kind();
        if (kind == static_cast<int>(XmlNodeKind::Text) || kind == static_cast<int>(XmlNodeKind::CData))
            texts.append(child.stringValue());
        else if (child.isElement())
            collectTexts(child, texts);
    }
}

// One text with escaped quotes blanked, block comments and quoted text taken
// out: what is left is what the calculation engine reads as names.
QString cleanedText(const QString &text)
{
    // Escaped quotes are blanked first so that an escaped quote does not end a string when quoted
    // text is stripped; e.g. "a\"b" becomes "a b" and is removed whole.
    QString blanked = text;
    blanked.replace(QStringLiteral("\\\""), QStringLiteral(" "));
    const QString quote = QStringLiteral("\"");
    // Comments go before quotes, so a quote mark inside a block comment cannot open a quoted span.
    return textOutsideMarkers(textOutsideMarkers(blanked, QStringLiteral("/*"), QStringLiteral("*/")), quote, quote);
}

// A calculation that is switched off (an auto-enter calculation whose owner
// says calculation="False") breaks nothing.
bool isSwitchedOffCalculation(const XmlNode &node)
{
    // Only the parent's calculation attribute is read; a parent without it counts as switched on.
    return node.hasName("Calculation") && xpathFirstStringValue(node, "./../@calculation") == QLatin1String("False");
}

bool isMissingExternalList(const XmlNode &external)
{
    // Missing means there is no ValueList child at all, or there is one whose name attribute is
    // empty or absent.
    return xpathFirstNode(external, "./ValueList").isNull()
        || xpathFirstStringValue(external, "./ValueList/@name").isEmpty();
}

// Field, auto-enter and validation calculations whose table attribute is present but empty.
const char *const kContextFromMissingTableOccurrence
    = "/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field/Calculation[@table=''] | "
      "/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field/AutoEnter/Calculation[@table=''] | "
      "/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field/Validation/Calculation[@table='']";
// Top-level and grouped layouts whose Table child has an empty name.
const char *const kLayoutWithoutTableOccurrence = "/FMPReport/File/LayoutCatalog/Layout/Table[@name=''] | "
                                                  "/FMPReport/File/LayoutCatalog//Group/Layout/Table[@name='']";

} // namespace

// Checks run in order and the first that applies decides. Example: id 0 under Lookup with
// lookup="True" on the Lookup's parent is broken, while id 0 elsewhere is not. A non-zero id is
// broken unless an enclosing value list takes its values from an External or Custom source.
bool References::isBrokenEmptyFieldReference(const XmlNode &field)
{
    const XmlNode parent = nearestAncestor(field);
    // A null parent yields a null grandparent instead of asking for an ancestor of nothing.
    const XmlNode grandparent = parent.isNull() ? XmlNode() : nearestAncestor(parent);
    const QString id = attributeValue(field, "id");
    if (parent.hasName("Lookup")) {
        // A lookup value other than True or False falls through to the later checks.
        const QString lookup = xpathFirstStringValue(field, "./../../@lookup");
        if (id == QLatin1String("0") && lookup == QLatin1String("True"))
            return true;
        if (lookup == QLatin1String("False"))
            return false;
    }
    if (grandparent.hasName("DisplayCalculation")
        && xpathFirstStringValue(field, "./../../../@calculation") == QLatin1String("False"))
        return false;
    if ((parent.hasName("PrimaryField") || parent.hasName("SummaryField"))
        && xpathFirstStringValue(field, "./../../../@value") == QLatin1String("False"))
        return false;
    if (id == QLatin1String("0"))
        return false;
    return xpathNodes(field, "./ancestor-or-self::ValueList[Source/@value='External' or Source/@value='Custom']")
        .isEmpty();
}

BrowserItemList References::buildBrowserItemListForBrokenReferences(const XmlNodeList &nodes)
{
    // Zero nodes also count as aggregate, so no file node is chosen as the category node.
    const bool aggregate = nodes.size() != 1;
    // Titles come from the first file's markers; with no nodes, the first language's markers are
    // used so the six titles still exist.
    const QStringList titleMarkers = nodes.isEmpty() ? missingReferenceLanguages().value(0).markers
                                                     : missingReferenceMarkersForNode(nodes.first());

    // One Categories array per file, each written only by its own task; merging waits until all
    // tasks have returned.
    QList<Categories> perFile(nodes.size());
    Dispatch::concurrentForEach(static_cast<std::size_t>(nodes.size()), [&](std::size_t i) {
        const XmlNode &fileNode = nodes.at(static_cast<qsizetype>(i));
        Categories &categories = perFile[static_cast<qsizetype>(i)];
        const QString fileName = xpathFirstStringValue(fileNode, "/FMPReport/File/@name");
        // Each file is searched for the placeholders of its own language, so
        // a solution of mixed languages misses none.
        const QStringList markers = missingReferenceMarkersForNode(fileNode);
        const BrokenReferenceCandidates candidates = brokenReferenceCandidatesByWalk(fileNode, markers);

        // In aggregate mode each item carries its file's name, so the merged lists can tell files
        // apart.
        auto stamp = [&](BrowserItemList items) {
            if (aggregate) {
                for (const BrowserItemPtr &item : items)
                    item->detailData.insert(QStringLiteral("AGGREGATE_FileName"), fileName);
            }
            return items;
        };
        auto ownerItems = [&](const XmlNode &owner) {
            BrowserItemList items = m_controller.browserItemsForOwningElements({ owner });
            m_controller.reclassifyBrowserItems(items);
            return stamp(std::move(items));
        };
        auto owners = [&](const XmlNodeList &found) {
            // Several hits inside one owner produce that owner only once.
            return m_controller.uniqueNodes(m_controller.owningElementsForReferenceNodes(found));
        };

        Stopping::Sampler stop(64);
        XmlNodeList counted;
        // Marker hits inside calculations switched off by their owner are dropped.
        for (const XmlNode &node : candidates.markerTexts) {
            stop.check();
            if (!isSwitchedOffCalculation(node))
                counted.append(node);
        }
        for (const XmlNode &owner : owners(counted)) {
            stop.check();
            // Owners inside a disabled script step are not reported.
            if (liesInDisabledStep(owner))
                continue;
            QStringList texts;
            collectTexts(owner, texts);
            for (QString &text : texts)
                text = cleanedText(text);
            // At most six markers are used; a shorter marker list leaves the later marker
            // categories empty for this file.
            for (qsizetype m = 0; m < std::min<qsizetype>(markers.size(), kMarkerCount); ++m) {
                const QString &marker = markers.at(m);
                // The walk matched raw text, so a marker that survives only in a comment or quoted
                // string vanishes after cleaning and its owner is not counted. One owner can enter
                // several marker categories.
                if (std::any_of(texts.cbegin(), texts.cend(), [&](const QString &t) { return t.contains(marker); }))
                    categories[static_cast<std::size_t>(m)].append(ownerItems(owner));
            }
        }

        XmlNodeList emptyFields;
        for (const XmlNode &field : candidates.emptyFields) {
            stop.check();
            if (isBrokenEmptyFieldReference(field))
                emptyFields.append(field);
        }
        XmlNodeList emptyLayouts;
        for (const XmlNode &layout : candidates.emptyLayouts) {
            // A layout whose Table name is empty but whose Calculation child has text picks its
            // table by calculation, so only layouts without that text are kept.
            if (xpathFirstNode(layout, "./Calculation").stringValue().isEmpty())
                emptyLayouts.append(layout);
        }
        XmlNodeList missingExternals;
        for (const XmlNode &external : xpathNodes(fileNode, "/FMPReport/File/ValueListCatalog/ValueList/External")) {
            if (isMissingExternalList(external))
                missingExternals.append(external);
        }
        const std::pair<FixedCategory, const XmlNodeList *> ownerPasses[] = { { EmptyFieldReference, &emptyFields },
            { EmptyLayoutReference, &emptyLayouts }, { MissingExternalValueList, &missingExternals } };
        // These three passes skip owners in disabled steps; the element passes below do not.
        for (const auto &[category, found] : ownerPasses) {
            for (const XmlNode &owner : owners(*found)) {
                if (!liesInDisabledStep(owner))
                    categories[category].append(ownerItems(owner));
            }
        }

        // The field or layout itself, with the facts its own list shows.
        const std::pair<FixedCategory, const char *> elementPasses[] = {
            { CalculationContextFromMissingTableOccurrence, kContextFromMissingTableOccurrence },
            { LayoutMissingBackingTableOccurrence, kLayoutWithoutTableOccurrence },
        };
        for (const auto &[category, query] : elementPasses) {
            // The layout query yields layout items and the calculation query yields table-field
            // items.
            const XMLQueryType kind
                = category == LayoutMissingBackingTableOccurrence ? XMLQueryType::layout : XMLQueryType::tableField;
            for (const XmlNode &owner : owners(xpathNodes(fileNode, query))) {
                BrowserItemList items = m_controller.browserItemsForNodes({ owner }, kind);
                for (const BrowserItemPtr &item : items)
                    item->setDetailData(m_detail.detailDataForBrowserItem(*item));
                categories[category].append(stamp(std::move(items)));
            }
        }
    });

    // Category items hold only a weak reference to the controller.
    const std::weak_ptr<QueryController> self = m_controller.weak_from_this();
    const XMLQueryType code = aggregate ? XMLQueryType::brokenReference_AGGREGATE : XMLQueryType::brokenReference;
    // A single-file list points its categories at that file's node; aggregate categories have no
    // node.
    const XmlNode categoryNode = aggregate ? XmlNode() : nodes.first();
    BrowserItemList list;
    for (int category = 0; category < CategoryCount; ++category) {
        BrowserItemList children;
        // Children are grouped by file in input order, whatever order the tasks finished in.
        for (const Categories &file : std::as_const(perFile))
            children.append(file[static_cast<std::size_t>(category)]);
        // The count is taken before the placeholder is added, so an empty category reports 0
        // appearances.
        const qsizetype count = children.size();
        if (children.isEmpty())
            children.append(noFoundItemsBrowserItem());
        // When the first file lists fewer than six markers, value() gives an empty title for the
        // remaining marker categories.
        const QString title = category < kMarkerCount ? titleMarkers.value(category)
                                                      : QString::fromUtf8(kFixedTitles[category - kMarkerCount]);
        auto item = BrowserItem::create(title, QString(), code, categoryNode, self, std::move(children));
        item->detailData.insert(QStringLiteral("GLOBALVARIABLE_Appearances"), QString::number(count));
        list.append(std::move(item));
    }
    return list;
}

} // namespace vantrel

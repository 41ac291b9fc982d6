/*
 * Checks the theme style index and the theme lists. The index maps "file//theme id//style name"
 * keys to the layout objects using that style, merged over the loaded files largest first. A plain
 * XPath reading of each document mirrors the tree walk. Further cases cover same-named files, an
 * index kept even when empty, and concurrent callers getting equal maps. Custom style items get an
 * object count or a layout-part warning plus the theme name, and a theme lists its custom styles
 * only when it has some.
 */
#include "catalogfixture.h"

#include "platform/dispatch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace vantrel;
using namespace vantrel::test;

namespace {

const QString kThemes = QStringLiteral("/FMPReport/File/ThemeCatalog/Theme");

// "layout id:object key" of each object, to compare lists readably.
QStringList objectLabels(const XmlNodeList &objects)
{
    QStringList labels;
    for (const XmlNode &object : objects) {
        // Objects on different layouts share keys, so the layout id makes each label distinct:
        // "1:4" is the object with key 4 on layout 1.
        const XmlNode layout = xpathFirstNode(object, "ancestor::Layout");
        labels.append(attributeValue(layout, "id") + QLatin1Char(':') + attributeValue(object, "key"));
    }
    return labels;
}

// The index as the plain XPath reading of one document gives it, to check
// the tree walk that builds the real one.
QMap<QString, XmlNodeList> xpathThemeStyleIndex(const XmlNode &root)
{
    QMap<QString, XmlNodeList> index;
    // The file name is read from the report itself.
    const QString fileName = xpathFirstStringValue(root, "/FMPReport/File/@name");
    for (const XmlNode &layout :
        xpathNodes(root, "/FMPReport/File/LayoutCatalog/Layout | /FMPReport/File/LayoutCatalog//Group/Layout")) {
        const QString themeId = xpathFirstStringValue(layout, "./Theme/@id");
        // Objects nested in groups count; objects directly under ParameterValues are left out.
        for (const XmlNode &object : xpathNodes(layout, ".//Object[not(parent::ParameterValues)]")) {
            // A style on a child element of the object comes first, then one on the object, then
            // the default-style key. For example, an object styled "Big" on a layout with theme
            // "01" in Shop.fmp12 files under "Shop.fmp12//01//Big".
            QString style = xpathFirstStringValue(object, "./*/Styles/CustomStyles/Name");
            if (style.isEmpty())
                style = xpathFirstStringValue(object, "./Styles/CustomStyles/Name");
            if (style.isEmpty())
                style = QStringLiteral("XYZ_Qel_DEFAULT_ZYX");
            // A layout without a Theme gives an empty theme id, and so a key with four slashes in
            // a row.
            index[fileName + QStringLiteral("//") + themeId + QStringLiteral("//") + style].append(object);
        }
    }
    return index;
}

QByteArray reportWithOneObject(const char *fileName, const char *layoutId)
{
    // One unstyled object on a layout with theme "01", so the report's only key is its
    // default-style key.
    return QByteArray("<FMPReport><File name=\"") + fileName + "\"><LayoutCatalog><Layout id=\"" + layoutId
        + "\" name=\"L\"><Theme id=\"01\"/><Object key=\"1\"/></Layout></LayoutCatalog></File></FMPReport>";
}

} // namespace

TEST(ThemeStyleIndex, FilesObjectsUnderTheirThemeAndStyle)
{
    const QMap<QString, XmlNodeList> index = shopController()->references().buildUniversalIndexForThemeStyles();
    const QMap<QString, QStringList> expected = {
        // The style on the object's child element wins over the object's own.
        { QStringLiteral("Shop.fmp12//01//Big"), { QStringLiteral("1:1") } },
        // Objects nested in groups count; the one inside ParameterValues does not.
        { QStringLiteral("Shop.fmp12//01//Small"), { QStringLiteral("1:4") } },
        // An empty style name reads as the default style.
        { QStringLiteral("Shop.fmp12//01//XYZ_Qel_DEFAULT_ZYX"),
            { QStringLiteral("1:2"), QStringLiteral("1:3"), QStringLiteral("1:5") } },
        // A layout in a nested folder without a Theme element: empty theme id.
        { QStringLiteral("Shop.fmp12////Big"), { QStringLiteral("2:1") } },
    };
    QMap<QString, QStringList> actual;
    // Nodes are turned into labels so a mismatch prints readably.
    for (auto it = index.cbegin(); it != index.cend(); ++it)
        actual.insert(it.key(), objectLabels(it.value()));
    EXPECT_EQ(actual, expected);
}

TEST(ThemeStyleIndex, MatchesThePlainXPathReading)
{
    QStringList summaries = { fixturePath(QStringLiteral("catalogs/Summary.xml")), sampleSummaryPath() };
    summaries += realSampleSummaries();
    for (const QString &summary : summaries) {
        SCOPED_TRACE(summary.toStdString());
        const QueryControllerPtr controller = loadDDRIntoController(summary);
        QMap<QString, XmlNodeList> expected;
        // Merged largest file first, as the index is.
        for (const XMLFileDataPtr &file : controller->filesLargestFirst()) {
            const QMap<QString, XmlNodeList> one = xpathThemeStyleIndex(file->xmlDocument->node());
            // QMap::insert replaces the list of an existing key, so for a key two files share, the
            // file merged later, the smaller one, wins.
            for (auto it = one.cbegin(); it != one.cend(); ++it)
                expected.insert(it.key(), it.value());
        }
        // The whole map must match, keys and node lists alike.
        EXPECT_EQ(controller->references().buildUniversalIndexForThemeStyles(), expected);
    }
}

TEST(ThemeStyleIndex, SameNamedFilesKeepTheSmallerFilesList)
{
    // Largest first, so the smaller file is merged last and wins the shared key.
    const auto controller = controllerForReports({
        { QStringLiteral("Twin.fmp12"), reportWithOneObject("Twin.fmp12", "7"), 100 },
        { QStringLiteral("Twin.fmp12"), reportWithOneObject("Twin.fmp12", "9"), 900 },
        { QStringLiteral("Unloaded.fmp12"), {}, 5000 }, // no document: takes no part
    });
    const QMap<QString, XmlNodeList> index = controller->references().buildUniversalIndexForThemeStyles();
    // Both twins produce the same single key, and the unloaded entry adds none.
    ASSERT_EQ(index.keys(), QStringList { QStringLiteral("Twin.fmp12//01//XYZ_Qel_DEFAULT_ZYX") });
    // The 900-byte file is merged first; the 100-byte one then replaces its list, leaving layout
    // 7's object.
    EXPECT_EQ(objectLabels(index.first()), QStringList { QStringLiteral("7:1") });
}

TEST(ThemeStyleIndex, AnEmptyIndexIsBuiltOnce)
{
    const auto controller = controllerForReports({ { QStringLiteral("Bare.fmp12"),
        "<FMPReport><File name=\"Bare.fmp12\"><LayoutCatalog/></File></FMPReport>", 10 } });
    // The first call builds and keeps an empty index.
    EXPECT_TRUE(controller->references().buildUniversalIndexForThemeStyles().isEmpty());
    // A file appearing later is not scanned: the empty result was the built one.
    auto late = XMLFileData::create();
    late->xmlDocument = XmlDocument::parse(reportWithOneObject("Late.fmp12", "1")).document;
    // The new file is added to the controller, yet the next call still returns the kept result.
    controller->appendXMLFileData(late);
    EXPECT_TRUE(controller->references().buildUniversalIndexForThemeStyles().isEmpty());
}

TEST(ThemeStyleIndex, ConcurrentCallersShareOneBuild)
{
    const QueryControllerPtr controller = loadDDRIntoController(fixturePath(QStringLiteral("catalogs/Summary.xml")));
    std::vector<QMap<QString, XmlNodeList>> results(16);
    // Sixteen calls run in parallel on one controller, and all must return equal maps.
    Dispatch::concurrentForEach(results.size(),
        [&](std::size_t i) { results[i] = controller->references().buildUniversalIndexForThemeStyles(); });
    for (const auto &result : results)
        EXPECT_EQ(result, results.front());
    // The catalogs fixture yields four keys.
    EXPECT_EQ(results.front().size(), 4);
}

TEST(ThemeCustomStyles, CountsTheObjectsOfEachStyle)
{
    struct Case {
        const char *style;
        const char *count;
        const char *warning;
    };
    // Counts are strings. "Header Band" has an empty count and a warning instead; "Big" and
    // "Small" count one object each.
    const Case cases[] = {
        { "Big", "1", "" },
        { "Small", "1", "" },
        { "Unused", "0", "" }, // mentions "part." but not at the start of a line
        { "Header Band", "", "Layout Part Style" },
    };
    const XmlNode theme = shopElementNamed(kThemes, QStringLiteral("Shop Theme"));
    ASSERT_TRUE(theme);
    BrowserItemList items;
    for (const Case &c : cases) {
        const XmlNode style = xpathFirstNode(theme,
            QStringLiteral("./CustomStyles/Style[@name=") + xpathLiteral(QString::fromUtf8(c.style))
                + QLatin1Char(']'));
        ASSERT_TRUE(style) << c.style;
        // Items are built by hand, one per style element in case order, so item i belongs to
        // cases[i].
        items.append(
            BrowserItem::create(QString::fromUtf8(c.style), XMLQueryType::themeCustomStyle, style, shopController()));
    }
    shopController()->fillCustomStyleDetailData(items);
    for (qsizetype i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(cases[i].style);
        const DetailData &data = items[i]->detailData;
        // The "<absent>" default makes a missing key fail. An expected empty string means the key
        // is present with an empty value, as for Header Band's count and the others' warning.
        EXPECT_EQ(data.value(QStringLiteral("THEMECUSTOMSTYLE_LayoutObjectCount"), QStringLiteral("<absent>")),
            QString::fromUtf8(cases[i].count));
        EXPECT_EQ(data.value(QStringLiteral("THEMECUSTOMSTYLE_LayoutPartWarning"), QStringLiteral("<absent>")),
            QString::fromUtf8(cases[i].warning));
        // Each item also gets the name of the theme the style belongs to.
        EXPECT_EQ(data.value(QStringLiteral("THEMECUSTOMSTYLE_ThemeName")), QStringLiteral("Shop Theme"));
        EXPECT_TRUE(items[i]->detailsPulled);
    }
}

TEST(ThemeCustomStyles, AnItemWithoutElementCountsZero)
{
    auto item
        = BrowserItem::create(QStringLiteral("Loose"), XMLQueryType::themeCustomStyle, XmlNode(), shopController());
    // With no style element there is nothing to count, and the count is "0", not empty.
    shopController()->fillCustomStyleDetailData({ item });
    EXPECT_EQ(item->detailData.value(QStringLiteral("THEMECUSTOMSTYLE_LayoutObjectCount")), QStringLiteral("0"));
    EXPECT_TRUE(item->detailsPulled);
}

TEST(ThemeSubLists, CustomStylesOnlyWhereTheThemeHasSome)
{
    struct Case {
        const char *theme;
        QStringList names;
        QList<XMLQueryType> codes;
    };
    const QList<Case> cases = {
        { "Shop Theme",
            { QStringLiteral("Default Styles"), QStringLiteral("Custom Styles"), QStringLiteral("Layout References") },
            { XMLQueryType::themeDefaultStyle, XMLQueryType::themeCustomStyles, XMLQueryType::references } },
        { "Plain", { QStringLiteral("Default Styles"), QStringLiteral("Layout References") },
            { XMLQueryType::themeDefaultStyle, XMLQueryType::references } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.theme);
        const XmlNode theme = shopElementNamed(kThemes, QString::fromUtf8(c.theme));
        ASSERT_TRUE(theme);
        // Each sub-list item points at the theme element itself and carries no detail data.
        // "Custom Styles" is left out when the theme has none, as for "Plain".
        const BrowserItemList items = shopController()->buildBrowserItemArrayForTheme(theme);
        QStringList names;
        QList<XMLQueryType> codes;
        for (const BrowserItemPtr &item : items) {
            names.append(item->name);
            codes.append(item->code);
            EXPECT_EQ(item->xmlNode, theme);
            EXPECT_TRUE(item->detailData.isEmpty());
        }
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(codes, c.codes);
    }
}

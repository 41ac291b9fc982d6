/*
 * Renders whole sidebar pages for items built on the shared fixture and compares them with golden
 * pages. It also checks targeted rows of the script, plugin-step, summary, damaged-file and
 * indexed-field pages. Pages come from a SidebarGenerator, mostly one built without a query
 * engine. pageBody strips the footer by cutting off as many trailing characters as sidebarFooter
 * returns for the same item, which relies on the footer ending the page. The last test builds a
 * QueryController holding several files, so that a list page can report which catalogs each file
 * lacks.
 */
#include "sidebartestsupport.h"

#include "query/querycontroller.h"

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::test;

namespace {

// The page without its footer: the element pages are compared on their own.
QString pageBody(XMLQueryType code, const char *xpath, const QString &name = u"Item"_s)
{
    // The item carries the fixture node found by the XPath and the query type that chooses which
    // page is rendered.
    const BrowserItemPtr item = makeItem(name, code, fixtureNode(xpath));
    const SidebarGenerator generator;
    const QString page = generator.sidebarTextForBrowserItem(*item);
    return page.left(page.size() - generator.sidebarFooter(*item).size());
}

} // namespace

// Each case gives a golden name, the query type, the element XPath and the item's name. Several
// cases reuse one node under different types: Object key 3 as portal and flat object, and the
// Theme as theme, default style and custom styles. These show that the type, not the element
// alone, decides the page.
TEST(SidebarPages, GoldenPagesPerFamily)
{
    struct Case {
        const char *golden;
        XMLQueryType code;
        const char *xpath;
        QString name;
    };
    const Case cases[] = {
        { "table", XMLQueryType::table, "//BaseTable[@name='Invoices']", u"Invoices"_s },
        { "table_fields", XMLQueryType::tableFields, "//BaseTable[@name='Remote']", u"Remote"_s },
        { "field_text", XMLQueryType::tableFieldText, "//Field[@id='1' and @dataType='Text' and @fieldType='Normal']",
            u"Note"_s },
        { "field_calculation", XMLQueryType::tableFieldCalculation, "//FieldCatalog/Field[@name='Total']", u"Total"_s },
        { "field_summary", XMLQueryType::tableFieldSummary, "//FieldCatalog/Field[@name='Sum of Total']", u"Sum"_s },
        { "field_container", XMLQueryType::tableFieldContainer, "//FieldCatalog/Field[@name='Scan']", u"Scan"_s },
        { "field_shadow", XMLQueryType::tableFieldTextSHADOW, "//FieldCatalog/Field[@name='RemoteName']", u"R"_s },
        { "layout", XMLQueryType::layout, "//Layout[@id='1']", u"Invoice Detail"_s },
        { "layout_separator", XMLQueryType::layoutSeparator, "//Layout[@id='2']", u"Orphan"_s },
        { "layout_trigger", XMLQueryType::layoutTrigger, "//Layout[@id='1']/ScriptTriggers/Trigger", u"t"_s },
        { "object_portal", XMLQueryType::layoutObjectPortal, "//Object[@key='3']", u"Lines <portal>"_s },
        { "object_portal_flat", XMLQueryType::layoutObjectFlat, "//Object[@key='3']", u"Lines"_s },
        { "object_button", XMLQueryType::layoutObjectButtonObj, "//Object[@key='5']", u"Go"_s },
        { "object_text", XMLQueryType::layoutObjectText, "//Object[@key='2']", u"Due"_s },
        { "object_phantom_field", XMLQueryType::layoutObjectField, "//Object[@key='4']", u"Qty"_s },
        { "object_line", XMLQueryType::layoutObjectLine, "//Object[@key='8']", u"Line"_s },
        { "script", XMLQueryType::script, "//ScriptCatalog//Script[@id='1']", u"Post"_s },
        { "script_separator", XMLQueryType::scriptSeparator, "//ScriptCatalog/Script[@id='2']", u"-"_s },
        { "step_known_plugin", XMLQueryType::step, "//Step[@id='140']", u"MBS"_s },
        { "step_unknown_plugin", XMLQueryType::step, "//Step[@id='141']", u"Plug"_s },
        { "step_without_enable", XMLQueryType::step, "//Step[@id='93']", u"Beep"_s },
        { "theme", XMLQueryType::theme, "//ThemeCatalog/Theme", u"Enlightened"_s },
        { "theme_default_style", XMLQueryType::themeDefaultStyle, "//ThemeCatalog/Theme", u"Default"_s },
        { "theme_custom_styles", XMLQueryType::themeCustomStyles, "//ThemeCatalog/Theme", u"Custom"_s },
        { "theme_custom_style", XMLQueryType::themeCustomStyle, "//CustomStyles/Style[1]", u"Title"_s },
        { "custom_function", XMLQueryType::customFunction, "//CustomFunction", u"Clamp"_s },
    };
    for (const Case &c : cases) {
        // The trace tags any failure inside expectGoldenPage with the golden's name, since every
        // case runs through the same source line.
        SCOPED_TRACE(c.golden);
        expectGoldenPage(QString::fromLatin1(c.golden), pageBody(c.code, c.xpath, c.name));
    }
}

TEST(SidebarPages, ScriptCountsAndFlags)
{
    const QString page = pageBody(XMLQueryType::script, "//ScriptCatalog//Script[@id='1']");
    // Rebuilds the exact label/content row markup the script page uses for each fact.
    const auto row = [](const QString &label, const QString &value) -> QString {
        return u"<tr><td><span class=\"label\">"_s + label + u"</span></td><td><span class=\"content\">"_s + value
            + u"</span></td></tr>"_s;
    };
    // Nine steps: one without enable, one disabled comment; the comment with
    // two Text children counts once, the one without Text not at all.
    EXPECT_TRUE(page.contains(row(u"Steps:"_s, u"9"_s)));
    // Seven active plus one inactive is eight of nine, so one step is counted in neither figure.
    EXPECT_TRUE(page.contains(row(u"Steps (Active):"_s, u"7"_s)));
    EXPECT_TRUE(page.contains(row(u"Steps (Inactive):"_s, u"1"_s)));
    EXPECT_TRUE(page.contains(row(u"Comment Steps:"_s, u"1"_s)));
    // The folder path is printed with a trailing slash.
    EXPECT_TRUE(page.contains(row(u"Folder Path"_s, u"Admin/"_s)));
    EXPECT_TRUE(page.contains(row(u"Returns Results"_s, u"False"_s)));
    EXPECT_TRUE(page.contains(row(u"Calls Scripts in Other Databases"_s, u"True"_s)));
    // Without an engine the copy/paste table is empty.
    EXPECT_TRUE(page.endsWith(u"Copy/Paste Version: Post &amp; Print</span></th></tr></table><table></table>"_s));
}

TEST(SidebarPages, PluginStepListsTakeThePluginOfTheFirstUse)
{
    const BrowserItemPtr list
        = makeItem(u"MBS"_s, XMLQueryType::pluginScriptStep, fixtureNode("//ScriptCatalog//Script[@id='1']"));
    // Without children there is no first use, so no plugin credit appears.
    const QString alone = pageFor(*list);
    EXPECT_FALSE(alone.contains(u"Script step defined by"_s));

    list->children = { makeItem(u"use"_s, XMLQueryType::step, fixtureNode("//Step[@id='140']")),
        makeItem(u"other"_s, XMLQueryType::step, fixtureNode("//Step[@id='141']")) };
    const QString page = pageFor(*list);
    // Appearances counts the list's children, two here.
    EXPECT_TRUE(page.contains(u"<span class=\"label\">Appearances:</span></td><td><span class=\"content\">2<"_s));
    // The first child, step 140, decides the plugin, and that plugin's credit carries a vendor
    // link.
    EXPECT_TRUE(page.contains(u"Script step defined by"_s));
    EXPECT_TRUE(page.contains(u"<a href=\"https://www.monkeybreadsoftware.com/filemaker/\">"_s));

    // Across all files, a first use without element shows the list alone.
    const BrowserItemPtr aggregate = makeItem(u"MBS"_s, XMLQueryType::pluginScriptStep_AGGREGATE);
    // A lone no-found-items child is the "first use without element" case.
    aggregate->children = { noFoundItemsBrowserItem() };
    EXPECT_FALSE(pageFor(*aggregate).contains(u"Script step defined by"_s));
    // Step 141's plugin gets the "no further information" heading, with the plugin identifier
    // escaped inside it.
    aggregate->children = { makeItem(u"use"_s, XMLQueryType::step, fixtureNode("//Step[@id='141']")) };
    EXPECT_TRUE(pageFor(*aggregate)
                    .contains(u"<tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">No further information "
                              u"available about plugin: "
                              "Zz&lt;9</span></th></tr>"_s));
}

TEST(SidebarPages, SummaryAndDamagedFile)
{
    // With empty detail data a files root renders nothing.
    const BrowserItemPtr root = makeItem(u"Single Files"_s, XMLQueryType::files);
    EXPECT_EQ(pageFor(*root), QString());

    // Summary keys alone give a page without the Grand Totals part.
    root->detailData = { { u"SUMMARY_FileCount"_s, u"2"_s }, { u"SUMMARY_CreationDate"_s, u"2024-3-1"_s },
        { u"SUMMARY_CreationTime"_s, u"9:00 AM"_s }, { u"SUMMARY_Version"_s, u"19.6.1"_s },
        { u"SUMMARY_Type"_s, u"Summary"_s } };
    const QString summaryOnly = pageFor(*root);
    EXPECT_FALSE(summaryOnly.contains(u"Grand Totals"_s));

    // With FILE_ counts present the page grows past the summary. The full result is pinned by the
    // summary_files golden.
    root->detailData.insert(u"FILE_BaseTablesCount"_s, u"5"_s);
    root->detailData.insert(u"FILE_TablesCount"_s, u"7"_s);
    root->detailData.insert(u"FILE_CustomMenusCount"_s, u"0"_s);
    SidebarGenerator generator;
    const QString single = generator.sidebarTextForBrowserItem(*root);
    // Only the footer is cut here, so the golden holds the whole body of the single-files page.
    expectGoldenPage(u"summary_files"_s, single.left(single.size() - generator.sidebarFooter(*root).size()));

    const BrowserItemPtr all = makeItem(u"All Files"_s, XMLQueryType::aggregates);
    all->detailData = root->detailData;
    // The aggregates page gets the same detail data, and its own title is renamed so the two texts
    // can line up.
    QString together = pageFor(*all);
    together.replace(u"All Files Together"_s, u"Summary"_s);
    // Both prefixes are cut at the offset of the first h2 spacer in the single page. The aggregate
    // page must therefore match character for character up to that point; what follows may differ.
    EXPECT_EQ(together.left(single.indexOf(u"<span class=\"normal\"><br><br></span><table><tr><th class=\"h2\""_s)),
        single.left(single.indexOf(u"<span class=\"normal\"><br><br></span><table><tr><th class=\"h2\""_s)));

    // The damaged file's name is escaped inside an ERROR header, followed by two fixed paragraphs.
    const BrowserItemPtr damaged = makeItem(u"Broken <file>"_s, XMLQueryType::file_DAMAGED);
    EXPECT_TRUE(pageFor(*damaged).startsWith(
        u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">ERROR - Broken &lt;file&gt;</span></th></tr>"
        "</table><span class=\"normal\">This file was either missing or not a well-formed XML document.  Re-export "
        "the DDR to resolve this issue.<br><br></span><span class=\"normal\">If this issue persists, there is "
        "likely corruption in this file which is interfering with FileMaker's ability to export a clean "
        "DDR.<br><br></span>"_s));
}

TEST(SidebarPages, IndexedFieldsWarnAboutFilesWithoutCatalogs)
{
    const QueryControllerPtr engine = QueryController::create();
    // Each call parses the XML into a new file record, sets its byte size and appends it to the
    // engine in call order.
    const auto addFile = [&](const QString &xml, qint64 size) {
        const XMLFileDataPtr file = XMLFileData::create();
        file->xmlDocument = parseXml(xml);
        file->byteSize = size;
        engine->appendXMLFileData(file);
    };
    // A file with all six catalogs, used both in the mix and alone at the end.
    const QString complete
        = u"<FMPReport><File name=\"Full\"><BaseTableCatalog/><LayoutCatalog/><ScriptCatalog/><RelationshipGraph/>"
          "<ValueListCatalog/><CustomMenuCatalog/></File></FMPReport>"_s;
    addFile(u"<FMPReport><File name=\"Small\"><BaseTableCatalog/><LayoutCatalog/><RelationshipGraph/>"
            "<ValueListCatalog/><CustomMenuCatalog/></File></FMPReport>"_s,
        10);
    addFile(complete, 50);
    // This third file has no name attribute and lacks the layout and value-list catalogs.
    addFile(u"<FMPReport><File><BaseTableCatalog/><ScriptCatalog/><RelationshipGraph/><CustomMenuCatalog/></File>"
            "</FMPReport>"_s,
        90);
    // A record with a size but no parsed document, appended last.
    const XMLFileDataPtr damaged = XMLFileData::create();
    damaged->byteSize = 100;
    engine->appendXMLFileData(damaged);

    // The list item carries the engine so its page can inspect every loaded file; its node is
    // empty.
    const BrowserItemPtr list
        = BrowserItem::create(u"Indexed"_s, XMLQueryType::indexedFields_AGGREGATE, XmlNode(), engine);
    const QString tab4 = u"&nbsp;&nbsp;&nbsp;&nbsp;"_s;
    // The count is 0 because no file holds fields. A single line break separates the list table
    // from the warning.
    const QString expected
        = u"<table><tr><th class=\"h1\" colspan=\"99\"><span class=\"h1\">Indexed</span></th></tr><tr><td><span "
          "class=\"label\">Indexed Fields (Aggregated):</span></td><td><span class=\"content\">0</span></td></tr>"
          "</table><span class=\"normal\"><br></span><table><tr><th class=\"h1\" colspan=\"99\"><span "
          "class=\"h1\">WARNING!</span></th></tr></table><span class=\"normal\">The following provided database DDR "
          "files are missing information critical to generating a complete and valid answer to this query.  If you "
          "want a more complete response, please provide the requested information when re-exporting the "
          "DDR.<br><br></span>"_s
        + u"<span class=\"normal\">"_s + tab4 + u"<br></span>"_s + u"<span class=\"normal\">"_s + tab4 + tab4
        + u"Missing Layout data<br></span>"_s + u"<span class=\"normal\">"_s + tab4 + tab4
        + u"Missing Value List data<br></span>"_s + u"<span class=\"normal\">"_s + tab4 + u"Small<br></span>"_s
        + u"<span class=\"normal\">"_s + tab4 + tab4 + u"Missing Script data<br></span>"_s;
    SidebarGenerator generator;
    // On failure the actual page is streamed so the difference can be read.
    EXPECT_TRUE(generator.sidebarTextForBrowserItem(*list).startsWith(expected))
        << generator.sidebarTextForBrowserItem(*list).toStdString();

    // Every catalog present: nothing follows the list page.
    engine->setXMLFileDataArray({});
    // After the array is emptied, only the complete file is loaded.
    addFile(complete, 1);
    const QString page = generator.sidebarTextForBrowserItem(*list);
    EXPECT_FALSE(page.contains(u"WARNING!"_s));
    // A known element name and an unknown one both give no warning when the only file has every
    // catalog.
    EXPECT_EQ(generator.sidebarWarningForMissingElements(*list, { u"Field"_s, u"Nonsense"_s }), QString());
}

/*
 * Feeds the sidebar text that looks like markup and control characters. A small report whose every
 * attribute and text holds that text is rendered for each of its elements under every kind, and
 * expectInert checks that only the page's own tags remain. One field page is also checked for the
 * escaped text itself. A second test renders every element of the sample exports under its own
 * kind through the query controller.
 */
#include "sidebartestsupport.h"

#include "common/loadedddr.h"
#include "model/elementkinds.h"
#include "query/querycontroller.h"

#include <QtCore/QDirIterator>
#include <QtCore/QRegularExpression>

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::test;

namespace {

// Every name, text and calculation of this report is hostile.
const QString kHostile = u"&lt;img src=x onerror=alert(1)&gt;&quot;q&quot; &apos;a&apos;&#13;&#10;&#9;end"_s;

// The raw template marks each value with H. Only whole attribute values "H" and whole texts >H<
// are replaced, so numeric attributes such as left="1" stay as they are.
QString hostileReport()
{
    QString xml = uR"(<FMPReport type="Report"><File name="H">
<BaseTableCatalog><BaseTable id="1" name="H" records="H"><FieldCatalog>
<Field id="1" dataType="Binary" fieldType="Normal" name="H"><Comment>H</Comment>
<AutoEnter value="H" lookup="True" calculation="False" constant="False" allowEditing="False"><ConstantData>H</ConstantData>
<Calculation table="H">H</Calculation><Serial generate="H" nextValue="H" increment="H"/>
<Lookup><Table name="H"/><Field table="H" id="2" name="H"/><CopyConstantValue>H</CopyConstantValue></Lookup></AutoEnter>
<Validation type="H" valuelist="H" message="H" calculation="H"><ValueList name="H"/><Range from="H" to="H"/>
<Calculation table="H">H</Calculation><ErrorMessage>H</ErrorMessage><MaxDataLength value="H"/></Validation>
<Storage maxRepetition="H" index="H"><Remote type="H" relativeTo="H"><Location><Calculation table="H">H</Calculation></Location></Remote></Storage>
<SummaryInfo operation="H"><SummaryField><Field name="H"/></SummaryField><AdditionalField table="H" name="H"/></SummaryInfo>
</Field></FieldCatalog></BaseTable></BaseTableCatalog>
<RelationshipGraph><TableList><Table id="1" baseTableId="1" baseTable="H" name="H"><FileReference id="1" name="H"/></Table></TableList></RelationshipGraph>
<LayoutCatalog><Group name="H"><Layout width="H" id="1" name="H" quickFind="H"><Table id="1" name="H"/><Theme name="H"/><CustomMenuSet name="H"/>
<ScriptTriggers><Trigger event="H" triggerFlags="H"><Script name="H" fromFile="H" Parameter="H"/></Trigger></ScriptTriggers>
<Object type="Portal" name="H" flags="H"><Bounds top="H" left="1" bottom="2" right="3"/>
<TextObj><CharacterStyleVector><Style><Data>H</Data></Style></CharacterStyleVector></TextObj>
<ToolTip><Calculation>H</Calculation></ToolTip><HideCondition><Calculation>H</Calculation></HideCondition>
<Styles><LocalCSS>H</LocalCSS></Styles><AccTitle><Calculation>H</Calculation></AccTitle>
<FieldObj><PlaceholderText findMode="H"><Calculation>H</Calculation></PlaceholderText></FieldObj>
<ConditionalFormatting><Item flags="H"><Condition op="H"><Calculation>H</Calculation><RangeBegin>H</RangeBegin></Condition>
<Format><Styles><LocalCSS>H</LocalCSS></Styles></Format></Item></ConditionalFormatting>
<PortalObj><TableAliasKey>H</TableAliasKey><FilterCalc enable="H"><Calculation>H</Calculation></FilterCalc>
<SortList value="True"><Sort type="H"><PrimaryField><Field table="H" name="H"/></PrimaryField><SummaryField><Field table="H" name="H"/></SummaryField>
<ValueList name="H"/><OverrideLanguage language="H"/></Sort></SortList></PortalObj></Object></Layout></Group></LayoutCatalog>
<ScriptCatalog><Group name="H"><Script id="1" name="H" runFullAccess="H"><StepList>
<Step enable="H" id="1" name="H" source="H"><StepText>H</StepText><FileReference id="H"/></Step></StepList></Script></Group></ScriptCatalog>
<ThemeCatalog><Theme name="H" group="H"><DefaultStyles>H</DefaultStyles><CustomStyles><Style name="H">H</Style></CustomStyles></Theme></ThemeCatalog>
<CustomFunctionCatalog><CustomFunction name="H" parameters="H"><Calculation>H</Calculation></CustomFunction></CustomFunctionCatalog>
</File></FMPReport>)"_s;
    // Every attribute value and text "H" becomes the hostile text.
    xml.replace(u"\"H\""_s, u"\""_s + kHostile + u"\""_s);
    // kHostile is written with XML entities, so after parsing the values hold literal angle
    // brackets, quotes, CR, LF and a tab.
    xml.replace(u">H<"_s, u">"_s + kHostile + u"<"_s);
    return xml;
}

} // namespace

// Each element of the hostile report under every kind, so that every page
// builder meets hostile text (and elements it does not expect).
TEST(SidebarHostileText, EveryPageOfEveryElementIsInert)
{
    const XmlDocument document = parseXml(hostileReport());
    ASSERT_FALSE(document.isNull());
    // Takes every element of the report, the root included.
    const XmlNodeList elements = xpathNodes(document.rootElement(), "//*");
    // Guards against a template that parses into far fewer elements than it holds.
    ASSERT_GT(elements.size(), 50);
    // One column whose title is the hostile text, so that metadata labels are tested too.
    const SidebarGenerator generator(
        nullptr, { QVariantMap { { u"Identifier"_s, u"K"_s }, { u"Title"_s, kHostile } } });
    // Every kind is paired with every element, including pairs never met in use, so each page
    // builder sees elements it does not expect.
    for (int value = 0; value < kXMLQueryTypeCount; ++value) {
        for (const XmlNode &element : elements) {
            // The item name, its detail value and its one child's name add markup, a tab, CR and
            // LF of their own.
            const BrowserItemPtr item
                = makeItem(element.name() + u" <img src=x>\t\r\n\"q\""_s, XMLQueryType(value), element);
            item->detailData = { { u"K"_s, u"<img src=y>\r\n\t"_s } };
            item->children = { makeItem(u"<img>"_s, XMLQueryType::step, element) };
            expectInert(generator.sidebarTextForBrowserItem(*item),
                queryTypeName(XMLQueryType(value)).toStdString() + " on " + element.name().toStdString());
        }
    }
    // The hostile text reaches the page, escaped.
    const BrowserItemPtr field
        = makeItem(u"f"_s, XMLQueryType::tableFieldText, xpathFirstNode(document.rootElement(), "//Field"));
    // In a field's page the markup is escaped and the quotes stay as they are. CR and LF show as
    // two <br>, and the tab becomes four &nbsp;.
    EXPECT_TRUE(generator.sidebarTextForBrowserItem(*field).contains(
        u"&lt;img src=x onerror=alert(1)&gt;\"q\" 'a'<br><br>&nbsp;&nbsp;&nbsp;&nbsp;end"_s));
}

// Every element of every real sample export renders under its own kind.
TEST(SidebarHostileText, EveryElementOfTheRealSamplesRenders)
{
    // Skips the test when no samples are present.
    VANTREL_REQUIRE_DDR_SAMPLES();
    // Finds every Summary.xml under the samples directory at any depth, and each one is a whole
    // export loaded into its own controller.
    QDirIterator summaries(ddrSamplesDir(), { u"Summary.xml"_s }, QDir::Files, QDirIterator::Subdirectories);
    int pages = 0;
    while (summaries.hasNext()) {
        const QString summary = summaries.next();
        const QueryControllerPtr engine = loadDDRIntoController(summary);
        ASSERT_TRUE(engine) << summary.toStdString();
        for (const XMLFileDataPtr &file : engine->xmlFileDataArray()) {
            // Files whose document failed to load are passed over.
            if (!file->xmlDocument || file->xmlDocument->isNull())
                continue;
            for (const XmlNode &element : xpathNodes(file->xmlDocument->rootElement(), "//*")) {
                // Each element is rendered under the kind the model assigns to it and through the
                // engine, so the full HTML page is built.
                const XMLQueryType code = queryTypeForNode(element);
                const BrowserItemPtr item = BrowserItem::create(element.name(), code, element, engine);
                const QString page = engine->sidebarHTMLForBrowserItem(*item);
                ASSERT_TRUE(page.endsWith(u"</body></html>"_s)) << summary.toStdString();
                // A figure that failed to compute would show as nan in a cell.
                EXPECT_FALSE(page.contains(u">nan<"_s));
                ++pages;
            }
        }
    }
    // At least one page must have been rendered for the run to count.
    EXPECT_GT(pages, 0);
}

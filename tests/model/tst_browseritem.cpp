/*
 * Checks the defaults and helpers of BrowserItem, then pins the identifier strings nodeIdentifier
 * builds for XML nodes. An identifier walks from the root to the node as segments of element name,
 * name attribute and id, and ends with the query code. It gains a position suffix where same-named
 * siblings share an id. Later tests ask across two documents, across many parents and over a list
 * long enough to be split up. They check that results do not depend on the order of asking or on
 * what was asked before.
 */
#include "model/browseritem.h"
#include "model/textsearchcontroller.h"
#include "model/xpathhelpers.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

XmlDocument parseXml(const char *xml)
{
    auto result = XmlDocument::parse(QByteArray(xml));
    EXPECT_TRUE(result.ok()) << result.error.toStdString();
    return result.document.value_or(XmlDocument());
}

XmlNode firstNode(const XmlDocument &document, const char *xpath)
{
    const XmlNode node = xpathFirstNode(document.node(), xpath);
    EXPECT_FALSE(node.isNull()) << xpath;
    return node;
}

const char *kReport = R"xml(<FMPReport type="Report" version="19.0">
  <File name="One">
    <BaseTableCatalog>
      <BaseTable id="1" name="Contacts">
        <FieldCatalog>
          <Field id="1" name="First"/>
          <Field id="2" name="Last"/>
        </FieldCatalog>
      </BaseTable>
    </BaseTableCatalog>
    <LayoutCatalog>
      <Layout id="3" name="Entry">
        <Object key="7" id="99" name="Save" type="Button"/>
      </Layout>
    </LayoutCatalog>
    <ScriptCatalog>
      <Script id="5" name="Go">
        <StepList>
          <Step id="76" name="Set Field"/>
          <Step id="89" name="# (comment)"/>
          <Step id="76" name="Set Field"/>
        </StepList>
      </Script>
    </ScriptCatalog>
    <PrivilegeSet id="4" name="Editor">
      <Predicate type="Equals"/>
      <Predicate type="NotEquals"/>
    </PrivilegeSet>
  </File>
</FMPReport>)xml";

// Every identifier inside kReport starts here: FMPReport has neither name nor id, leaving both
// fields empty, and File has a name but no id.
const QString kFilePrefix = QStringLiteral("/FMPReport::/File:One:");

} // namespace

TEST(BrowserItem, DefaultsOfANewItem)
{
    const BrowserItemPtr item = BrowserItem::create();
    EXPECT_EQ(item->name, QStringLiteral("Loading..."));
    EXPECT_EQ(item->code, XMLQueryType::loadingplaceholder);
    EXPECT_TRUE(item->xmlNode.isNull());
    EXPECT_FALSE(item->isLeaf);
    EXPECT_TRUE(item->detailData.isEmpty());
    EXPECT_TRUE(item->children.isEmpty());
    EXPECT_FALSE(item->detailsPulled);
    EXPECT_EQ(item->filterSetting, QStringLiteral("Name"));
    // All other text fields start empty; filterSetting is the one text with a default.
    for (const QString *text : {&item->detailText, &item->idManual, &item->tooltip, &item->filterText,
                                &item->freeformSearchText, &item->resultsJSONContent})
        EXPECT_TRUE(text->isEmpty());
    ASSERT_NE(item->textSearchController, nullptr);
    EXPECT_TRUE(item->textSearchController->previousSearchCriteria.isEmpty());
    // Each new item gets its own search controller rather than a shared one.
    EXPECT_NE(item->textSearchController.get(), BrowserItem::create()->textSearchController.get());
    // No query controller is set by default, so the weak reference starts expired.
    EXPECT_TRUE(item->queryController.expired());
}

TEST(BrowserItem, QueryControllerIsHeldWeakly)
{
    // QueryController stays incomplete here; an aliasing pointer stands in for an engine.
    auto owner = std::make_shared<int>(0);
    // The aliasing pointer shares owner's control block while pointing at nothing, so the item's
    // weak reference stays alive until both owner and engine are released.
    std::shared_ptr<QueryController> engine(owner, static_cast<QueryController *>(nullptr));
    const BrowserItemPtr item = BrowserItem::create(QStringLiteral("x"), XMLQueryType::script, XmlNode(), engine);
    EXPECT_FALSE(item->queryController.expired());
    engine.reset();
    owner.reset();
    EXPECT_TRUE(item->queryController.expired());
}

TEST(BrowserItem, ChildrenInitialiserMarksDetailsPulled)
{
    const XmlDocument doc = parseXml(kReport);
    const XmlNode script = firstNode(doc, "//Script");
    const BrowserItemPtr pulled = BrowserItem::create(QStringLiteral("Group"), QStringLiteral("group-1"),
                                                      XMLQueryType::script, script, {}, BrowserItemList());
    // Passing a children list, even an empty one, marks details as pulled; passing std::nullopt
    // leaves them to be pulled later.
    EXPECT_TRUE(pulled->detailsPulled);
    EXPECT_TRUE(pulled->children.isEmpty());
    EXPECT_EQ(pulled->idManual, QStringLiteral("group-1"));
    EXPECT_EQ(pulled->xmlNode, script);

    const BrowserItemPtr notPulled = BrowserItem::create(QStringLiteral("Group"), QString(), XMLQueryType::script,
                                                         script, {}, std::nullopt);
    EXPECT_FALSE(notPulled->detailsPulled);
}

TEST(BrowserItem, WritersAnnounceTheirKey)
{
    const BrowserItemPtr item = BrowserItem::create();
    QStringList announced;
    item->changeObserver = [&](BrowserItem *changed, const char *key) {
        EXPECT_EQ(changed, item.get());
        // Each entry records the key with the child count and detail count seen during the call,
        // so "detailData=01" shows the observer runs after the data is stored and before the
        // children change.
        announced.append(QString::fromLatin1(key) + QLatin1Char('=') + QString::number(changed->childCount())
                         + QString::number(changed->detailData.size()));
    };
    item->setDetailData({{QStringLiteral("TABLE_RecordCount"), QStringLiteral("3")}});
    item->setChildren({BrowserItem::create(), BrowserItem::create()});
    EXPECT_EQ(announced, (QStringList{QStringLiteral("detailData=01"), QStringLiteral("children=21")}));
}

TEST(BrowserItem, ChildCount)
{
    const BrowserItemPtr item = BrowserItem::create();
    EXPECT_EQ(item->childCount(), 0);
    item->children = {noFoundItemsBrowserItem()};
    // A lone No Found Items placeholder counts as no children.
    EXPECT_EQ(item->childCount(), 0);
    item->children = {BrowserItem::create(), BrowserItem::create()};
    EXPECT_EQ(item->childCount(), 2);
}

TEST(BrowserItem, Placeholders)
{
    const BrowserItemPtr none = noFoundItemsBrowserItem();
    EXPECT_EQ(none->name, QStringLiteral("No Found Items"));
    EXPECT_EQ(none->code, XMLQueryType::nothingfoundindicator);
    EXPECT_TRUE(none->xmlNode.isNull());
    EXPECT_TRUE(none->queryController.expired());
    EXPECT_TRUE(none->children.isEmpty());
    // The no-found placeholder comes already pulled; the to-be-implemented one keeps the given
    // node and name and is left unpulled.
    EXPECT_TRUE(none->detailsPulled);

    const XmlDocument doc = parseXml(kReport);
    const XmlNode layout = firstNode(doc, "//Layout");
    const BrowserItemPtr todo = toBeImplementedBrowserItem(layout, QStringLiteral("CHILDREN UNIMPLEMENTED"));
    EXPECT_EQ(todo->name, QStringLiteral("CHILDREN UNIMPLEMENTED"));
    EXPECT_EQ(todo->code, XMLQueryType::tobeimplemented);
    EXPECT_EQ(todo->xmlNode, layout);
    EXPECT_TRUE(todo->queryController.expired());
    EXPECT_FALSE(todo->detailsPulled);
    EXPECT_TRUE(todo->idManual.isEmpty());
}

TEST(BrowserItem, IdentifierPrefersIdManual)
{
    const XmlDocument doc = parseXml(kReport);
    const BrowserItemPtr item = BrowserItem::create(QStringLiteral("First"), XMLQueryType::tableField,
                                                    firstNode(doc, "//Field"), {});
    // Without idManual the identifier is exactly what nodeIdentifier gives for the item's node,
    // code and name.
    EXPECT_EQ(item->identifier(), nodeIdentifier(item->xmlNode, item->code, item->name));
    item->idManual = QStringLiteral("manual");
    EXPECT_EQ(item->identifier(), QStringLiteral("manual"));
}

TEST(NodeIdentifier, Segments)
{
    const XmlDocument doc = parseXml(kReport);
    const XmlNode field = firstNode(doc, "//Field[@name='Last']");

    struct Case {
        const char *label;
        XmlNode node;
        XMLQueryType code;
        QString name;
        QString expected;
    };
    // Segment rules by example: with no node the result is just "/" and the code, and file or
    // damaged-file codes give code:name and ignore any node. A field ignores the passed name and
    // builds /Field:Last:2 from its own attributes. An Object takes its key 7 rather than id 99,
    // and an attribute node yields its owner element's path.
    const Case cases[] = {
        {"no node", XmlNode(), XMLQueryType::tables, QString(), QStringLiteral("/tables")},
        {"file ignores the node", field, XMLQueryType::file, QStringLiteral("One"), QStringLiteral("file:One")},
        {"damaged file", XmlNode(), XMLQueryType::file_DAMAGED, QStringLiteral("Two"),
         QStringLiteral("file_DAMAGED:Two")},
        {"field", field, XMLQueryType::tableField, QStringLiteral("ignored"),
         kFilePrefix + QStringLiteral("/BaseTableCatalog::/BaseTable:Contacts:1/FieldCatalog::/Field:Last:2/tableField")},
        {"object uses key", firstNode(doc, "//Object"), XMLQueryType::layoutObject, QString(),
         kFilePrefix + QStringLiteral("/LayoutCatalog::/Layout:Entry:3/Object:Save:7/layoutObject")},
        {"attribute stands for its element", firstNode(doc, "//Field[@name='First']/@name"), XMLQueryType::tableField,
         QString(),
         kFilePrefix + QStringLiteral("/BaseTableCatalog::/BaseTable:Contacts:1/FieldCatalog::/Field:First:1/tableField")},
    };
    for (const Case &c : cases)
        EXPECT_EQ(nodeIdentifier(c.node, c.code, c.name), c.expected) << c.label;
}

TEST(NodeIdentifier, SiblingsWithoutATellingIdGetTheirPosition)
{
    const XmlDocument doc = parseXml(kReport);
    const XmlNodeList steps = xpathNodes(doc.node(), "//Step");
    ASSERT_EQ(steps.size(), 3);
    const QString scriptPrefix = kFilePrefix + QStringLiteral("/ScriptCatalog::/Script:Go:5/StepList::");

    // Steps 1 and 3 share id 76, so each gets its 1-based position among all Step siblings (#1,
    // #3); the comment step's id 89 is unique and gets no suffix.
    EXPECT_EQ(nodeIdentifier(steps[0], XMLQueryType::step, QString()),
              scriptPrefix + QStringLiteral("/Step:Set Field:76#1/step"));
    EXPECT_EQ(nodeIdentifier(steps[1], XMLQueryType::step, QString()),
              scriptPrefix + QStringLiteral("/Step:# (comment):89/step"));
    EXPECT_EQ(nodeIdentifier(steps[2], XMLQueryType::step, QString()),
              scriptPrefix + QStringLiteral("/Step:Set Field:76#3/step"));

    const XmlNodeList predicates = xpathNodes(doc.node(), "//Predicate");
    ASSERT_EQ(predicates.size(), 2);
    const QString privilegePrefix = kFilePrefix + QStringLiteral("/PrivilegeSet:Editor:4");
    // Predicates have no id at all, so their empty ids collide and both take positions.
    EXPECT_EQ(nodeIdentifier(predicates[0], XMLQueryType::predicate, QString()),
              privilegePrefix + QStringLiteral("/Predicate::#1/predicate"));
    EXPECT_EQ(nodeIdentifier(predicates[1], XMLQueryType::predicate, QString()),
              privilegePrefix + QStringLiteral("/Predicate::#2/predicate"));
}

TEST(NodeIdentifier, PositionsFollowTheDocument)
{
    // Two documents asked in turn: remembered sibling lists must not leak
    // from one document into the other.
    const char *a = "<R><S id='1'/><S id='1'/></R>";
    const char *b = "<R><S id='1'/><S id='2'/></R>";
    // Two rounds with fresh documents: the second asks again after the first round filled any
    // remembered sibling lists.
    for (int round = 0; round < 2; ++round) {
        const XmlDocument docA = parseXml(a);
        const XmlDocument docB = parseXml(b);
        const XmlNode secondA = xpathNodes(docA.node(), "/R/S").value(1);
        const XmlNode secondB = xpathNodes(docB.node(), "/R/S").value(1);
        // In A the second S repeats id 1 and gets #2; in B the ids differ and no suffix is added.
        EXPECT_EQ(nodeIdentifier(secondA, XMLQueryType::step, QString()), QStringLiteral("/R::/S::1#2/step"));
        EXPECT_EQ(nodeIdentifier(secondB, XMLQueryType::step, QString()), QStringLiteral("/R::/S::2/step"));
    }
}

TEST(NodeIdentifier, LongListsOfTwoDocumentsAskedInTurn)
{
    // The path of a long list is remembered for its next items; two
    // documents of the same shape must not share it.
    QByteArray a = "<R name='a'>", b = "<R name='b'>";
    for (int i = 0; i < 20; ++i) {
        a += "<S id='1'/>";
        b += "<S id='" + QByteArray::number(i) + "'/>";
    }
    a += "</R>";
    b += "</R>";
    const XmlDocument docA = parseXml(a.constData());
    const XmlDocument docB = parseXml(b.constData());
    const XmlNodeList listA = xpathNodes(docA.node(), "/R/S");
    const XmlNodeList listB = xpathNodes(docB.node(), "/R/S");
    // In A all twenty ids are 1, so item i gets #i+1; in B ids 0 to 19 are unique, so none is
    // suffixed even right after A's item was asked. The R name a or b shows in the first segment.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(nodeIdentifier(listA.at(i), XMLQueryType::step, QString()),
                  QStringLiteral("/R:a:/S::1#%1/step").arg(i + 1));
        EXPECT_EQ(nodeIdentifier(listB.at(i), XMLQueryType::step, QString()),
                  QStringLiteral("/R:b:/S::%1/step").arg(i));
    }
}

TEST(NodeIdentifier, PositionsHoldForShortAndLongListsAskedAcrossParents)
{
    // Items of one list lying in many parents below one shared list (the
    // callers of a script, each in its own script): every item asks for the
    // shared list and for parents it alone has. Every third S shares id 7;
    // each S holds two T of one id. Short lists and long ones are answered
    // differently inside and must agree.
    for (const int count : { 3, 16, 17, 40, 200 }) {
        QByteArray xml = "<R>";
        for (int i = 1; i <= count; ++i) {
            const QByteArray id = i % 3 == 0 ? QByteArray("7") : QByteArray::number(100 + i);
            xml += "<S id='" + id + "'><L><T id='1'/><T id='1'/><U id='1'/></L></S>";
        }
        xml += "</R>";
        const XmlDocument doc = parseXml(xml.constData());
        const XmlNodeList secondTs = xpathNodes(doc.node(), "/R/S/L/T[2]");
        const XmlNodeList us = xpathNodes(doc.node(), "/R/S/L/U");
        ASSERT_EQ(secondTs.size(), count);
        for (int round = 0; round < 2; ++round) {
            for (int i = 1; i <= count; ++i) {
                // Other S have id 100 + i. For count 3 only S 3 has id 7, so it stays unsuffixed;
                // from count 6 on there are at least two, and each takes its position, for example
                // /S::7#3.
                const QString script = i % 3 == 0
                    ? QStringLiteral("/S::7") + (count >= 6 ? QStringLiteral("#%1").arg(i) : QString())
                    : QStringLiteral("/S::%1").arg(100 + i);
                // Both T in each L share id 1, so the second is always #2; the lone U gets no
                // suffix.
                EXPECT_EQ(nodeIdentifier(secondTs.at(i - 1), XMLQueryType::step, QString()),
                          QStringLiteral("/R::") + script + QStringLiteral("/L::/T::1#2/step"))
                    << count << " siblings, S " << i;
                EXPECT_EQ(nodeIdentifier(us.at(i - 1), XMLQueryType::step, QString()),
                          QStringLiteral("/R::") + script + QStringLiteral("/L::/U::1/step"))
                    << count << " siblings, S " << i;
            }
        }
    }
}

TEST(NodeIdentifier, ListsSpreadOverTheCoresGiveEachItemsOwnIdentifier)
{
    // A catalog long enough to be shared out in chunks: every third S shares
    // id 7, a prefixed p:S of the same id is a different name, and an Object
    // is told apart by its key. The list also holds a null item and an item
    // with a manual identifier.
    constexpr int count = 6000;
    QByteArray xml = "<R xmlns:p='urn:p'>";
    for (int i = 1; i <= count; ++i) {
        const QByteArray id = i % 3 == 0 ? QByteArray("7") : QByteArray::number(100000 + i);
        xml += "<S id='" + id + "' name='s" + QByteArray::number(i) + "'><L><T id='1'/></L></S>";
    }
    xml += "<p:S id='7'/><Object key='7' id='7'/><Object key='7' id='8'/></R>";
    const XmlDocument doc = parseXml(xml.constData());
    BrowserItemList items;
    QStringList expected;
    const XmlNodeList ts = xpathNodes(doc.node(), "/R/S/L/T");
    // Each S holds exactly one T, so ts has one entry per S in document order.
    ASSERT_EQ(ts.size(), count);
    for (int i = 1; i <= count; ++i) {
        items.append(BrowserItem::create(QString(), XMLQueryType::step, ts.at(i - 1), {}));
        // Names differ on every S, yet every third still gets #i: the suffix follows the shared
        // id, not the name attribute.
        const QString script = i % 3 == 0 ? QStringLiteral("/S:s%1:7#%1").arg(i) : QStringLiteral("/S:s%1:%2").arg(i).arg(100000 + i);
        expected.append(QStringLiteral("/R::") + script + QStringLiteral("/L::/T::1/step"));
    }
    items.append(BrowserItem::create(QString(), XMLQueryType::step, xpathFirstNode(doc.node(), "/R/*[local-name()='S' and namespace-uri()='urn:p']"), {}));
    // The prefixed p:S keeps its prefix in the segment and counts as a different name, so id 7
    // there needs no suffix.
    expected.append(QStringLiteral("/R::/p:S::7/step"));
    const XmlNodeList objects = xpathNodes(doc.node(), "/R/Object");
    for (const XmlNode &object : objects)
        items.append(BrowserItem::create(QString(), XMLQueryType::layoutObject, object, {}));
    // Both Objects share key 7, so they get positions even though their ids differ.
    expected.append(QStringLiteral("/R::/Object::7#1/layoutObject"));
    expected.append(QStringLiteral("/R::/Object::7#2/layoutObject"));
    // Inserting at 10 and 20 shifts the later entries, and expected is shifted the same way so
    // indexes still line up. The null item yields an empty string and the manual item returns its
    // idManual.
    items.insert(10, BrowserItemPtr());
    expected.insert(10, QString());
    items.insert(20, BrowserItem::create(QStringLiteral("x"), QStringLiteral("manual"), XMLQueryType::step, ts.at(0), {}, std::nullopt));
    expected.insert(20, QStringLiteral("manual"));

    // Two rounds check that a second identifiersOf call over the same items gives the same list.
    for (int round = 0; round < 2; ++round) {
        const QStringList identifiers = identifiersOf(items);
        ASSERT_EQ(identifiers.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            ASSERT_EQ(identifiers.at(i), expected.at(i)) << "item " << i;
    }
}

/*
 * Checks that the progressive DiffProcessor and the DiffDetailProcessor pair list entries the same
 * way. Two helpers parse an original and a modified XML string and run that engine's
 * checkTopLevelElements over the two root elements. The xpath's markers are filled with that
 * engine's own spelling, and the helpers collect each finding's mismatch type in the order it is
 * returned. The table test feeds every case to both helpers. Further tests cover the shared flag
 * and bounds sentences, the names given to entries without ids, and one deletion in a long menu.
 */
#include "diff/diffdetailprocessor.h"
#include "diff/elementmatching.h"
#include "diff/progressive/diffprocessor.h"

#include <gtest/gtest.h>

// Both comparison engines pair list entries through one matcher: the same
// two trees give the same pairs and the same kinds of difference in each.
using namespace vantrel;
using T = XMLNodeMismatchType;

namespace {

// "{C}", "{N}" and "{K}" stand for the id, name and key markers.
QString withMarkers(const char *xpath, const char *id, const char *name, const char *key)
{
    // Each marker is replaced wherever it occurs, and an xpath without markers, such as "./E",
    // comes back unchanged. The caller chooses which spelling each marker gets.
    return QString::fromUtf8(xpath)
        .replace(QStringLiteral("{C}"), QLatin1String(id))
        .replace(QStringLiteral("{N}"), QLatin1String(name))
        .replace(QStringLiteral("{K}"), QLatin1String(key));
}

// Runs the progressive engine on two XML strings and returns each finding's mismatch type in the
// order checkTopLevelElements reports them. The expected lists are compared element by element, so
// that order is part of what is tested.
QList<T> progressiveKinds(const char *original, const char *modified, const char *xpath)
{
    const XmlDocument a = *XmlDocument::parse(QByteArray(original)).document;
    const XmlDocument b = *XmlDocument::parse(QByteArray(modified)).document;
    DiffProcessor processor;
    QList<T> kinds;
    for (const BrokenNodeMatchPtr &finding : processor.checkTopLevelElements(a.rootElement(), b.rootElement(),
             withMarkers(xpath, "___QEL_CRITERIA___", "___QEL_NAME_CRITERIA___", "___QEL_KEY_CRITERIA___")))
        kinds.append(finding->mismatchType());
    return kinds;
}

// Does the same as progressiveKinds for the section detail engine, building editable documents
// from the strings and passing that engine's own spelling of the three markers. A case therefore
// differs between the engines only if the pairing itself differs.
QList<T> detailKinds(const char *original, const char *modified, const char *xpath)
{
    const EditableXmlDocument a = makeXMLDocumentFromString(QString::fromUtf8(original));
    const EditableXmlDocument b = makeXMLDocumentFromString(QString::fromUtf8(modified));
    DiffDetailProcessor processor;
    QList<T> kinds;
    for (const auto &match : processor.checkTopLevelElements(a.rootElement(), b.rootElement(),
             withMarkers(xpath, "___Qel_CRITERIA___", "___Qel_NAME_CRITERIA___", "___Qel_KEY_CRITERIA___")))
        kinds.append(match.mismatchType);
    return kinds;
}

} // namespace

TEST(ElementMatching, BothEnginesPairAlike)
{
    struct Case {
        const char *what;
        const char *original;
        const char *modified;
        const char *xpath;
        // The mismatch types in report order; an empty list means every entry paired with no
        // difference.
        QList<T> expected;
    };
    // Deleting 2 from 1,2,3,4 must give one OriginalDeleted and no ChangedOrder for 3 and 4,
    // though each now sits one place earlier. Moving 3 from last to first in 1,2,3 gives one
    // ChangedOrder, not two for 1 and 2 shifting back. Unnamed entries pair by place, so T 1,2
    // against 1,3,4 gives ChangedContent for the second pair and NewCreated for the third. Under
    // {C}, entries with no id attribute are not paired, so identical ones show as deleted and
    // created.
    const Case cases[] = {
        { "a renamed entry is changed, not moved", "<L><E id=\"1\" name=\"a\"/></L>", "<L><E id=\"1\" name=\"b\"/></L>",
            "./E", { T::ChangedContent } },
        { "a renamed folder moves nothing in it",
            "<L><G id=\"5\" name=\"f\"><E id=\"1\" name=\"a\"/></G></L>",
            "<L><G id=\"5\" name=\"g\"><E id=\"1\" name=\"a\"/></G></L>", ".//E", {} },
        { "another folder is a move",
            "<L><G id=\"5\" name=\"f\"><E id=\"1\" name=\"a\"/></G><G id=\"6\" name=\"h\"/></L>",
            "<L><G id=\"5\" name=\"f\"/><G id=\"6\" name=\"h\"><E id=\"1\" name=\"a\"/></G></L>", ".//E",
            { T::ChangedHierarchy } },
        { "one deletion reorders nothing after it",
            "<L><E id=\"1\"/><E id=\"2\"/><E id=\"3\"/><E id=\"4\"/></L>", "<L><E id=\"1\"/><E id=\"3\"/><E id=\"4\"/></L>",
            "./E", { T::OriginalDeleted } },
        { "one insertion reorders nothing after it", "<L><E id=\"1\"/><E id=\"2\"/></L>",
            "<L><E id=\"9\"/><E id=\"1\"/><E id=\"2\"/></L>", "./E", { T::NewCreated } },
        { "the last moved to the front is the one reordered",
            "<L><E id=\"1\"/><E id=\"2\"/><E id=\"3\"/></L>", "<L><E id=\"3\"/><E id=\"1\"/><E id=\"2\"/></L>", "./E",
            { T::ChangedOrder } },
        { "order is judged among the siblings of one parent",
            "<L><G id=\"1\"><E id=\"1\"/><E id=\"2\"/></G><G id=\"2\"><E id=\"3\"/><E id=\"4\"/></G></L>",
            "<L><G id=\"1\"><E id=\"2\"/><E id=\"1\"/></G><G id=\"2\"><E id=\"3\"/><E id=\"4\"/></G></L>", ".//E",
            { T::ChangedOrder } },
        { "entries without id or name pair by place", "<L><I><T>1</T></I><I><T>2</T></I></L>",
            "<L><I><T>1</T></I><I><T>3</T></I><I><T>4</T></I></L>", "./I", { T::ChangedContent, T::NewCreated } },
        { "one deleted entry without id or name is the only difference",
            "<L><I><T>P</T></I><I><T>C</T></I><I><T>V</T></I><I><T>U</T></I><I><T>R</T></I></L>",
            "<L><I><T>P</T></I><I><T>V</T></I><I><T>U</T></I><I><T>R</T></I></L>", "./I", { T::OriginalDeleted } },
        { "one inserted entry without id or name is the only difference",
            "<L><I><T>P</T></I><I><T>C</T></I><I><T>V</T></I></L>",
            "<L><I><T>P</T></I><I><T>X</T></I><I><T>C</T></I><I><T>V</T></I></L>", "./I", { T::NewCreated } },
        { "one moved entry without id or name is reordered",
            "<L><I><T>P</T></I><I><T>C</T></I><I><T>V</T></I><I><T>U</T></I><I><T>R</T></I></L>",
            "<L><I><T>P</T></I><I><T>V</T></I><I><T>U</T></I><I><T>C</T></I><I><T>R</T></I></L>", "./I",
            { T::ChangedOrder } },
        { "an edited entry between equal ones is changed",
            "<L><I><T>P</T></I><I><T>C</T></I><I><T>V</T></I></L>",
            "<L><I><T>P</T></I><I><T>c</T></I><I><T>V</T></I></L>", "./I", { T::ChangedContent } },
        { "the first menu item deleted, the second edited",
            "<L><MenuItem><Command id=\"1\" name=\"P\"/><T>p</T></MenuItem><MenuItem><Command id=\"2\" name=\"C\"/>"
            "<T>a</T></MenuItem><MenuItem><Command id=\"3\" name=\"V\"/></MenuItem></L>",
            "<L><MenuItem><Command id=\"2\" name=\"C\"/><T>a2</T></MenuItem><MenuItem><Command id=\"3\" name=\"V\"/>"
            "</MenuItem></L>",
            "./MenuItem", { T::OriginalDeleted, T::ChangedContent } },
        { "the item before the last deleted, the last edited",
            "<L><MenuItem><Command id=\"1\" name=\"P\"/></MenuItem><MenuItem><Command id=\"2\" name=\"C\"/><T>a</T>"
            "</MenuItem><MenuItem><Command id=\"3\" name=\"V\"/><T>v</T></MenuItem></L>",
            "<L><MenuItem><Command id=\"1\" name=\"P\"/></MenuItem><MenuItem><Command id=\"3\" name=\"V\"/><T>v2</T>"
            "</MenuItem></L>",
            "./MenuItem", { T::OriginalDeleted, T::ChangedContent } },
        { "one of two equal entries deleted", "<L><I>-</I><I>A</I><I>-</I><I>B</I></L>",
            "<L><I>-</I><I>A</I><I>B</I></L>", "./I", { T::OriginalDeleted } },
        { "triggers pair by their event", "<L><Trigger event=\"A\">1</Trigger><Trigger event=\"B\">2</Trigger></L>",
            "<L><Trigger event=\"B\">2</Trigger><Trigger event=\"A\">3</Trigger></L>", "./Trigger",
            { T::ChangedContent, T::ChangedOrder } },
        { "styles of one name meet in their order",
            "<L><S name=\"Gray\">1</S><S name=\"White\">w</S><S name=\"Gray\">2</S><S name=\"Gray\">3</S></L>",
            "<L><S name=\"Gray\">1</S><S name=\"White\">w</S><S name=\"Gray\">2</S><S name=\"Gray\">4</S></L>",
            "./S{N}", { T::ChangedContent } },
        { "a style of one name fewer is deleted", "<L><S name=\"Gray\">1</S><S name=\"Gray\">2</S></L>",
            "<L><S name=\"Gray\">1</S></L>", "./S{N}", { T::OriginalDeleted } },
        { "no id under the id criterion", "<L><E name=\"a\"/></L>", "<L><E name=\"a\"/></L>", "./E{C}",
            { T::OriginalDeleted, T::NewCreated } },
        { "parameter values are never listed, but are looked in",
            "<L><Object key=\"1\" type=\"B\"><ParameterValues><Object key=\"2\" type=\"P\"/></ParameterValues></Object></L>",
            "<L><Object key=\"1\" type=\"B\"/></L>", ".//Object{K}", { T::ChangedContent } },
    };
    // Both engines run on every case, and the streamed text names the engine and the case when a
    // list differs.
    for (const Case &c : cases) {
        EXPECT_EQ(progressiveKinds(c.original, c.modified, c.xpath), c.expected) << "progressive: " << c.what;
        EXPECT_EQ(detailKinds(c.original, c.modified, c.xpath), c.expected) << "section details: " << c.what;
    }
}

TEST(ElementMatching, SharedSentences)
{
    // A value that isn't a number gives no result, and equal values give an empty list. From 1 to
    // 2, bit 0 is cleared and bit 1 set, so there are two sentences with the disabled bit first.
    EXPECT_EQ(flagBitChangeSentences(QStringLiteral("Object"), QStringLiteral("x"), QStringLiteral("1")), std::nullopt);
    EXPECT_EQ(flagBitChangeSentences(QStringLiteral("Object"), QStringLiteral("5"), QStringLiteral("5")), QStringList());
    const std::optional<QStringList> bits
        = flagBitChangeSentences(QStringLiteral("Object"), QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_TRUE(bits);
    ASSERT_EQ(bits->size(), 2);
    EXPECT_TRUE(bits->at(0).startsWith(u"'flags' changed: '") && bits->at(0).endsWith(u"' disabled."));
    EXPECT_TRUE(bits->at(1).endsWith(u"' enabled."));

    // Makes a lookup from edge name to its text; any name other than top, left or bottom yields
    // the right edge.
    auto edges = [](const char *top, const char *left, const char *bottom, const char *right) {
        return [=](const QString &edge) {
            return QLatin1String(edge == u"top" ? top : edge == u"left" ? left : edge == u"bottom" ? bottom : right);
        };
    };
    // Top 10 and bottom 20 become 5 and 17.5, so height 10 grows to 12.5 (+2.5) and top moves by
    // -5. Left 0 becomes 10 (+10). Right 5 becomes 15, so width stays 5 and gets no sentence. The
    // expected order is height, left, top.
    EXPECT_EQ(boundsChanges(edges("10", "0", "20", "5"), edges("5", "10", "17.5", "15")).sentences,
        (QStringList { QStringLiteral("Height of object changed by +2.5 pts"),
            QStringLiteral("Left position of object changed by +10 pts"),
            QStringLiteral("Top position of object changed by -5 pts") }));
    // With a left edge that isn't a number, no measured sentence is made. Each edge whose text
    // differs is told as an attribute change instead, the numeric right edge included. The equal
    // top and bottom are not told.
    const BoundsChanges text = boundsChanges(edges("1", "x", "2", "3"), edges("1", "y", "2", "4"));
    EXPECT_TRUE(text.sentences.isEmpty());
    EXPECT_EQ(text.attributeSentences, (QStringList { QStringLiteral("'left' changed from 'x' to 'y'"),
                                           QStringLiteral("'right' changed from '3' to '4'") }));
}

TEST(ElementMatching, AnEntryWithoutIdIsNamedByWhatItShows)
{
    // A layout object loses a conditional format and gains a text run; the
    // entries after them are unchanged.
    auto report = [](const QByteArray &formats, const char *runs) -> QByteArray {
        // Wraps the given conditional format items and text runs in a one-layout report, so only
        // the object's two lists differ between the documents.
        return QByteArray("<FMPReport type=\"Report\"><File name=\"Shop.fmp12\"><LayoutCatalog><Layout id=\"1\" "
                          "name=\"L\"><Object type=\"Text\" key=\"3\"><ConditionalFormatting>")
            + formats + "</ConditionalFormatting><TextObj><CharacterStyleVector>" + runs
            + "</CharacterStyleVector></TextObj></Object></Layout></LayoutCatalog></File></FMPReport>";
    };
    const char *a = "<Item><Condition><Calculation>a</Calculation></Condition></Item>";
    const char *b = "<Item><Condition><Calculation>b</Calculation></Condition></Item>";
    // The original has formats a then b and the run Hi; the modified keeps b and gains Oh before
    // Hi. Neither entry has an id, so the expected texts name the deleted format by its
    // calculation and the created run by its data. The unchanged b and Hi add no findings.
    const XmlDocument original = *XmlDocument::parse(
        report(QByteArray(a) + QByteArray(b), "<Style><Data>Hi</Data></Style>")).document;
    const XmlDocument modified = *XmlDocument::parse(
        report(b, "<Style><Data>Oh</Data></Style><Style><Data>Hi</Data></Style>")).document;
    DiffProcessor processor;
    // checkMatchingDocuments leaves its findings in singleFileResultsArray, which is read only
    // after the call.
    processor.checkMatchingDocuments(original, modified);
    QStringList texts;
    for (const BrokenNodeMatchPtr &finding : processor.singleFileResultsArray)
        texts.append(finding->messageText);
    EXPECT_EQ(texts, (QStringList { QStringLiteral("Original Item was deleted: a"),
                         QStringLiteral("Modified Style was created: Oh") }));
}

TEST(ElementMatching, OneItemOfALongMenuDeletedIsItsOneDifference)
{
    // 30,000 items without ids, one deleted from the middle; the likeness of
    // what is left is weighed only between the aligned neighbours.
    auto menu = [](qsizetype count, qsizetype skipped) -> QByteArray {
        // Builds count items numbered 0 to count - 1, leaving out the item at skipped; -1 leaves
        // none out. The T text is i % 7, so it repeats every seven items and only the Command
        // attributes tell items apart.
        QByteArray xml = "<L>";
        for (qsizetype i = 0; i < count; ++i) {
            if (i == skipped)
                continue;
            const QByteArray n = QByteArray::number(i);
            xml += "<MenuItem><Command id=\"" + n + "\" name=\"C" + n + "\"/><T>" + QByteArray::number(i % 7)
                + "</T></MenuItem>";
        }
        return xml + "</L>";
    };
    const QByteArray original = menu(30000, -1);
    // Item 15000 is missing, so every later item of the modified menu sits one place earlier than
    // its partner. Both engines must still report only the one deletion.
    const QByteArray modified = menu(30000, 15000);
    EXPECT_EQ(progressiveKinds(original.constData(), modified.constData(), "./MenuItem"),
        QList<T> { T::OriginalDeleted });
    EXPECT_EQ(detailKinds(original.constData(), modified.constData(), "./MenuItem"), QList<T> { T::OriginalDeleted });
}

/*
 * Tests how QueryController::fileOptionsDetailData turns a file element's Options and
 * AuthFileCatalog children into a map from keys to display strings. Each test wraps an XML
 * fragment in a minimal FMPReport/File report through optionsOf, builds a file BrowserItem on the
 * document root and checks the resulting DetailData. The cases cover a full set of options, flag
 * spellings that must match exactly, and reports without Options or without any node, where only
 * the thirteen option keys appear and every value is empty.
 */
#include "model/browseritem.h"
#include "query/querycontroller.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Wraps the fragment in a report holding one File element named A.fmp12, parses it and asks a
// fresh QueryController for the options of a file item whose node is the document's root element.
DetailData optionsOf(const char *fileContent)
{
    const QByteArray xml = QByteArray("<FMPReport type=\"Report\"><File name=\"A.fmp12\">") + fileContent
                           + QByteArray("</File></FMPReport>");
    // The parse result's document is dereferenced directly, so every fragment passed in must be
    // well-formed XML.
    const XmlDocument document = *XmlDocument::parse(xml).document;
    auto item = BrowserItem::create(QStringLiteral("A.fmp12"), XMLQueryType::file, document.rootElement(), {});
    return QueryController().fileOptionsDetailData(*item);
}

// The thirteen option keys in no particular order; FILE_RequireAdminToConnect is not among them.
// The test without Options sorts a copy before comparing it with the result's keys.
const QStringList kOptionKeys = {
    QStringLiteral("FILE_OptionsEncryption"),
    QStringLiteral("FILE_OptionsMinimumFMPVersion"),
    QStringLiteral("FILE_OptionsOnOpenAccountName"),
    QStringLiteral("FILE_OptionsDefaultLayout"),
    QStringLiteral("FILE_OptionsDefaultMenuSet"),
    QStringLiteral("FILE_OptionsOnFirstWindowOpenScript"),
    QStringLiteral("FILE_OptionsOnLastWindowClosedScript"),
    QStringLiteral("FILE_OptionsOnWindowOpenScript"),
    QStringLiteral("FILE_OptionsOnWindowCloseScript"),
    QStringLiteral("FILE_OptionsOnFileAVPlayerChangeScript"),
    QStringLiteral("FILE_OptionsAllowKeychainAccess"),
    QStringLiteral("FILE_OptionsRequireIOSPasscode"),
    QStringLiteral("FILE_OptionsHideAllToolbars"),
};

} // namespace

TEST(FileOptionsDetailData, ReadsEveryOption)
{
    const DetailData data = optionsOf(R"(
        <Options>
          <OnOpen>
            <MinimumAllowedVersion name="FileMaker Pro 16.0"/>
            <Account name="Guest"/>
            <Layout name="Start"/>
            <AllowKeychainAccessToSavePassword state="On"/>
            <RequireIOSPasscode state="True"/>
            <HideAllToolbars state="Off"/>
          </OnOpen>
          <Encryption type="1"/>
          <DefaultCustomMenuSet><CustomMenuSet name="Plain"/></DefaultCustomMenuSet>
          <WindowTriggers>
            <OnFirstWindowOpen><Script name="Startup"/></OnFirstWindowOpen>
            <OnLastWindowClose><Script name="Shutdown"/></OnLastWindowClose>
            <OnWindowOpen><Script name="Opened"/></OnWindowOpen>
            <OnWindowClose><Script name="Closed"/></OnWindowClose>
            <OnFileAVPlayerChange><Script name="Player"/></OnFileAVPlayerChange>
          </WindowTriggers>
        </Options>
        <AuthFileCatalog requireAuthorization="True"/>)");
    // Encryption type 1 reads as True, state On and True read as True, and Off reads as False. The
    // menu set and the five triggers take the name attribute of their nested element, and
    // requireAuthorization on AuthFileCatalog adds a fourteenth key.
    const DetailData expected = {
        {QStringLiteral("FILE_OptionsEncryption"), QStringLiteral("True")},
        {QStringLiteral("FILE_OptionsMinimumFMPVersion"), QStringLiteral("FileMaker Pro 16.0")},
        {QStringLiteral("FILE_OptionsOnOpenAccountName"), QStringLiteral("Guest")},
        {QStringLiteral("FILE_OptionsDefaultLayout"), QStringLiteral("Start")},
        {QStringLiteral("FILE_OptionsDefaultMenuSet"), QStringLiteral("Plain")},
        {QStringLiteral("FILE_OptionsOnFirstWindowOpenScript"), QStringLiteral("Startup")},
        {QStringLiteral("FILE_OptionsOnLastWindowClosedScript"), QStringLiteral("Shutdown")},
        {QStringLiteral("FILE_OptionsOnWindowOpenScript"), QStringLiteral("Opened")},
        {QStringLiteral("FILE_OptionsOnWindowCloseScript"), QStringLiteral("Closed")},
        {QStringLiteral("FILE_OptionsOnFileAVPlayerChangeScript"), QStringLiteral("Player")},
        {QStringLiteral("FILE_OptionsAllowKeychainAccess"), QStringLiteral("True")},
        {QStringLiteral("FILE_OptionsRequireIOSPasscode"), QStringLiteral("True")},
        {QStringLiteral("FILE_OptionsHideAllToolbars"), QStringLiteral("False")},
        {QStringLiteral("FILE_RequireAdminToConnect"), QStringLiteral("True")},
    };
    EXPECT_EQ(data, expected);
}

// Only the exact spellings count: lowercase on, uppercase TRUE, Encryption type 2 and
// requireAuthorization On all give False. On gives False for requireAuthorization, although it
// turned the keychain flag True in the test above.
TEST(FileOptionsDetailData, FlagsAreExactAndCaseSensitive)
{
    const DetailData data = optionsOf(R"(
        <Options>
          <OnOpen><AllowKeychainAccessToSavePassword state="on"/><RequireIOSPasscode state="TRUE"/></OnOpen>
          <Encryption type="2"/>
        </Options>
        <AuthFileCatalog requireAuthorization="On"/>)");
    EXPECT_EQ(data.value(QStringLiteral("FILE_OptionsEncryption")), QStringLiteral("False"));
    EXPECT_EQ(data.value(QStringLiteral("FILE_OptionsAllowKeychainAccess")), QStringLiteral("False"));
    EXPECT_EQ(data.value(QStringLiteral("FILE_OptionsRequireIOSPasscode")), QStringLiteral("False"));
    // HideAllToolbars is absent from this OnOpen, yet its key still reads False once an Options
    // element exists.
    EXPECT_EQ(data.value(QStringLiteral("FILE_OptionsHideAllToolbars")), QStringLiteral("False"));
    EXPECT_EQ(data.value(QStringLiteral("FILE_RequireAdminToConnect")), QStringLiteral("False"));
    // Absent trigger elements still produce their keys, with empty values; the fallback value
    // absent would be returned only if a key were missing altogether.
    for (const char *trigger : {"FILE_OptionsOnFirstWindowOpenScript", "FILE_OptionsOnWindowCloseScript"})
        EXPECT_EQ(data.value(QString::fromLatin1(trigger), QStringLiteral("absent")), QString());
}

TEST(FileOptionsDetailData, WithoutOptionsOnlyTheEmptyOptionKeys)
{
    // Without an Options element, the result holds exactly the thirteen option keys, each with an
    // empty value. FILE_RequireAdminToConnect is left out even though AuthFileCatalog is present
    // and says True.
    const DetailData withoutOptions = optionsOf("<AuthFileCatalog requireAuthorization=\"True\"/>");
    QStringList expectedKeys = kOptionKeys;
    // The comparison relies on keys() returning its keys in sorted order.
    expectedKeys.sort();
    EXPECT_EQ(QStringList(withoutOptions.keys()), expectedKeys);
    for (const QString &value : withoutOptions)
        EXPECT_TRUE(value.isEmpty());

    // A file item with a null node yields the same map as a report without Options.
    auto noNode = BrowserItem::create(QStringLiteral("A"), XMLQueryType::file, XmlNode(), {});
    EXPECT_EQ(QueryController().fileOptionsDetailData(*noNode), withoutOptions);
}

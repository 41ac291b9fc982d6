/*
 * Checks the name lists that calculations are matched against, the per-language markers a report
 * uses for missing references, and the label given to where a calculation sits. The vocabulary
 * tests read the stored lists in two ways: through the distinct-name sets (the standard list, the
 * Get-parameter list and its French and German sets) and as raw resource entries. They pin counts,
 * exact-match rules and the block the two resources share. The marker tests parse a small report
 * per case. The label tests parse one fragment per case and look up its element named C.
 */
#include "catalogfixture.h"
#include "query/calculations/calculationlocationlabel.h"
#include "query/calculations/calculationvocabulary.h"
#include "query/querycontroller.h"

#include <gtest/gtest.h>

using namespace vantrel;

namespace {

// Here the umlaut is a plain u followed by the combining diaeresis U+0308. kComposedMenuSet writes
// the same name with the single precomposed U+00FC. The membership test expects both spellings to
// be found, and the resource test expects exactly one raw entry in this decomposed form.
const QString kDecomposedMenuSet = QStringLiteral("AngepasstenMenu\u0308setName");
const QString kComposedMenuSet = QStringLiteral("AngepasstenMen\u00fcsetName");

} // namespace

TEST(CalculationVocabulary, ListsHoldTheirStoredAndDistinctCounts)
{
    // storedEntryCount counts resource entries and size counts distinct names. So 18 entries of
    // the standard list (1878 - 1860) repeat a name already counted, while the Get-parameter list
    // has no such repeats.
    EXPECT_EQ(allStandardFunctionNames().storedEntryCount(), 1878);
    EXPECT_EQ(allStandardFunctionNames().size(), 1860);
    EXPECT_EQ(getParameterNames().storedEntryCount(), 857);
    EXPECT_EQ(getParameterNames().size(), 857);
    EXPECT_EQ(frenchGetParameterNames().size(), 125);
    EXPECT_EQ(germanGetParameterNames().size(), 123);
}

TEST(CalculationVocabulary, MembershipIsExactUpToCanonicalEquivalence)
{
    const CalculationNameSet &standard = allStandardFunctionNames();
    EXPECT_TRUE(standard.contains(QStringLiteral("AccountName")));
    EXPECT_TRUE(getParameterNames().contains(QStringLiteral("AccountName")));
    // Matching is case-sensitive and does not trim, so a lowercased or space-prefixed name is not
    // a member. The empty string is rejected by both sets.
    EXPECT_FALSE(standard.contains(QStringLiteral("accountname")));
    EXPECT_FALSE(standard.contains(QStringLiteral(" AccountName")));
    EXPECT_FALSE(standard.contains(QString()));
    EXPECT_FALSE(getParameterNames().contains(QString()));
    // Both spellings must match, in the full list and in the German set. So lookup compares names
    // under canonical equivalence rather than code point by code point.
    for (const QString &form : { kComposedMenuSet, kDecomposedMenuSet }) {
        EXPECT_TRUE(standard.contains(form));
        EXPECT_TRUE(germanGetParameterNames().contains(form));
    }
    EXPECT_TRUE(standard.contains(QStringLiteral("Todos los estilos")));
    // Internal spacing is significant: a doubled space makes a different name. The spaced and
    // unspaced French forms below are each members in their own right, not because spaces are
    // ignored.
    EXPECT_FALSE(standard.contains(QStringLiteral("Todos los  estilos")));
    EXPECT_TRUE(standard.contains(QStringLiteral("Valeurs Rubrique")));
    EXPECT_TRUE(standard.contains(QStringLiteral("ValeursRubrique")));
    // The standard list also holds the localized forms of Get, the boolean words and
    // DatabaseNames. The three Get words are absent from all three Get-parameter sets, which hold
    // only parameter names.
    for (const char *word : { "Get", "Hole", "Obtenir", "False", "True", "Falsch", "Wahr", "DatabaseNames" })
        EXPECT_TRUE(standard.contains(QString::fromUtf8(word))) << word;
    for (const char *word : { "Get", "Hole", "Obtenir" }) {
        EXPECT_FALSE(getParameterNames().contains(QString::fromUtf8(word)));
        EXPECT_FALSE(frenchGetParameterNames().contains(QString::fromUtf8(word)));
        EXPECT_FALSE(germanGetParameterNames().contains(QString::fromUtf8(word)));
    }
    // Two capitalizations are both members, which fits the case-sensitive matching above. The loop
    // then checks the UUID spellings of several languages against the full Get-parameter set.
    EXPECT_TRUE(getParameterNames().contains(QStringLiteral("CurrentTimestamp")));
    EXPECT_TRUE(getParameterNames().contains(QStringLiteral("CurrentTimeStamp")));
    for (const char *uuid : { "UUID", "UUIDNumber", "UUIDNummer", "UUID-nummer", "UUID 番号", "UUID 号", "UUID번호" })
        EXPECT_TRUE(getParameterNames().contains(QString::fromUtf8(uuid))) << uuid;
    EXPECT_TRUE(frenchGetParameterNames().contains(QStringLiteral("UUID")));
    EXPECT_TRUE(germanGetParameterNames().contains(QStringLiteral("UUID")));
    // The French set holds the French parameter name and not its English counterpart, while UUID
    // belongs to both the French and German sets.
    EXPECT_TRUE(frenchGetParameterNames().contains(QStringLiteral("NomCompte")));
    EXPECT_FALSE(frenchGetParameterNames().contains(QStringLiteral("AccountName")));
    EXPECT_TRUE(germanGetParameterNames().contains(QStringLiteral("Kontoname")));
}

// The Japanese, Chinese and Korean Get parameters open the standard list's
// third group in the same order.
TEST(CalculationVocabulary, StandardListRepeatsTheAsianGetParameters)
{
    // Raw entries, kept in stored order with repeats, unlike the deduplicated sets. Their sizes
    // match the storedEntryCount values of the first test.
    const QStringList getNames = calculationNameResourceEntries(QStringLiteral(":/engine/GetParameterNames.txt"));
    const QStringList standardNames
        = calculationNameResourceEntries(QStringLiteral(":/engine/StandardFunctionNames.txt"));
    ASSERT_EQ(getNames.size(), 857);
    ASSERT_EQ(standardNames.size(), 1878);
    // The 342 entries from index 459 of the Get-parameter resource reappear, in the same order,
    // from index 1284 of the standard resource. The check at index 459 pins where that block
    // starts, and both resources end on the same entry.
    EXPECT_EQ(getNames.mid(459, 342), standardNames.mid(1284, 342));
    EXPECT_EQ(getNames.at(459), QStringLiteral("アカウントアクセス権セット名"));
    EXPECT_EQ(standardNames.first(), QStringLiteral("Get"));
    EXPECT_EQ(standardNames.last(), QStringLiteral("帐户类型"));
    EXPECT_EQ(getNames.last(), QStringLiteral("帐户类型"));
    // The decomposed spelling appears exactly once as a raw entry. The composed spelling still
    // matches the set through canonical equivalence, as the membership test shows.
    EXPECT_EQ(standardNames.count(kDecomposedMenuSet), 1);
}

// There are eleven languages with six markers each, English first. In every language but English
// the sixth marker ends in a space. The English one is 50 characters long, and the last language's
// sixth marker is the French text compared below.
TEST(MissingReferenceMarkers, ElevenLanguagesWithSixMarkers)
{
    const QList<MissingReferenceLanguage> &languages = missingReferenceLanguages();
    ASSERT_EQ(languages.size(), 11);
    EXPECT_EQ(languages.first().language, QStringLiteral("English"));
    for (const MissingReferenceLanguage &language : languages) {
        ASSERT_EQ(language.markers.size(), 6) << language.language.toStdString();
        // The trailing space is expected exactly when the language is not English. The check
        // therefore fails both ways: a translation missing its space, or an English marker that
        // gained one.
        EXPECT_EQ(language.markers.at(5).endsWith(QLatin1Char(' ')), language.language != QLatin1String("English"));
    }
    const QString english = languages.first().markers.at(5);
    EXPECT_EQ(english.size(), 50);
    EXPECT_TRUE(english.endsWith(QStringLiteral("plug-in")));
    EXPECT_EQ(
        languages.last().markers.at(5), QStringLiteral("<action de script externe inconnu depuis plug-in manquant "));
}

TEST(MissingReferenceMarkers, LanguageFollowsTheFullAccessSetName)
{
    // The language comes from the name of the privilege set with id 1. An exact name, or its
    // decomposed-accent spelling, selects that language. A lowercased name, a trailing space, the
    // same name under id 2, or no privilege set at all fall back to English. Only the second
    // marker is compared.
    struct Case {
        const char *privileges;
        const char *secondMarker;
    };
    const Case cases[] = {
        { "<PrivilegeSet id=\"1\" name=\"[Voller Zugriff]\"/>", "<Feld nicht vorhanden>" },
        { "<PrivilegeSet id=\"1\" name=\"[Acc\u00e8s int\u00e9gral]\"/>", "<Rubrique manquante>" },
        // Decomposed accents name the same set.
        { "<PrivilegeSet id=\"1\" name=\"[Acce\u0300s inte\u0301gral]\"/>", "<Rubrique manquante>" },
        { "<PrivilegeSet id=\"1\" name=\"[\u5b8c\u5168\u30a2\u30af\u30bb\u30b9]\"/>",
            "<\u30d5\u30a3\u30fc\u30eb\u30c9\u304c\u898b\u3064\u304b\u308a\u307e\u305b\u3093>" },
        { "<PrivilegeSet id=\"1\" name=\"[voller zugriff]\"/>", "<Field Missing>" },
        { "<PrivilegeSet id=\"1\" name=\"[Voller Zugriff] \"/>", "<Field Missing>" },
        { "<PrivilegeSet id=\"2\" name=\"[Voller Zugriff]\"/>", "<Field Missing>" },
        { "", "<Field Missing>" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.privileges);
        // Wraps each privilege fragment in a minimal report with one file and one script, so the
        // script node can be looked up afterwards.
        const QByteArray xml = QByteArray("<FMPReport><File name=\"F.fmp12\"><PrivilegesCatalog>") + c.privileges
            + "</PrivilegesCatalog><ScriptCatalog><Script name=\"S\"/></ScriptCatalog></File></FMPReport>";
        // The parse result is dereferenced without a check, so every fragment must be well-formed.
        const XmlDocument document = *XmlDocument::parse(xml).document;
        const QStringList markers = References::missingReferenceMarkersForNode(document.node());
        ASSERT_EQ(markers.size(), 6);
        // The second marker differs between the languages used here, so it shows which language
        // list was chosen.
        EXPECT_EQ(markers.at(1), QString::fromUtf8(c.secondMarker));
        // Any node of the report gives the same list.
        EXPECT_EQ(References::missingReferenceMarkersForNode(xpathFirstNode(document.node(), "//Script")), markers);
    }
}

TEST(CalculationLocationLabel, RulesByParentAncestorsAndStepIds)
{
    struct Case {
        const char *xml; // the Calculation element is the one named C
        const char *label;
    };
    // The label depends on the calculation's parent, on further ancestors and, for steps, on the
    // step id. Repetition under step 76 gets a specific label, but under step 2 it gets its bare
    // name. An unknown step id gives Step, an unknown parent gives its own element name, and a
    // bare Scale or a parentless C gives UNDEFINED.
    const Case cases[] = {
        { "<Field><C/></Field>", "Calc Field Definition" },
        { "<Field><Validation><C/></Validation></Field>", "Field Validation Calc" },
        { "<Field><AutoEnter><C/></AutoEnter></Field>", "Auto-Enter Calc Definition" },
        { "<OdbcDataSource><Password><C/></Password></OdbcDataSource>", "ESS Password" },
        { "<Account><Password><C/></Password></Account>", "Password" },
        { "<OdbcDataSource><Username><C/></Username></OdbcDataSource>", "ESS Username" },
        { "<Step id=\"76\"><Repetition><C/></Repetition></Step>", "Set Field: Repetition" },
        { "<Step id=\"2\"><Repetition><C/></Repetition></Step>", "Repetition" },
        { "<Step id=\"63\"><Cc><C/></Cc></Step>", "Email CC" },
        { "<Step id=\"63\"><Message><C/></Message></Step>", "Email Message" },
        { "<Step id=\"87\"><Message><C/></Message></Step>", "Custom Dialog Message" },
        { "<Step><Cc><C/></Cc></Step>", "Cc" },
        { "<Step id=\"122\"><Name><C/></Name></Step>", "Window Name" },
        { "<Step id=\"1\"><C/></Step>", "Script Parameter" },
        { "<Step id=\"68\"><C/></Step>", "If Condition" },
        { "<Step id=\"16\"><C/></Step>", "Target Record/Request/Page" },
        { "<Step id=\"999\"><C/></Step>", "Step" },
        { "<Step id=\"87\"><Buttons><Button><C/></Button></Buttons></Step>", "Custom Dialog Button" },
        { "<ChartSeries><Series><Y><Value><C/></Value></Y></Series></ChartSeries>", "Series Y Value" },
        { "<Step id=\"141\"><Value><C/></Value></Step>", "Set Variable Source" },
        { "<Axis><Scale><C/></Scale></Axis>", "Axis Scale" },
        { "<Scale><C/></Scale>", "UNDEFINED" },
        { "<Layout><Object><Tooltip><C/></Tooltip></Object></Layout>", "Tooltip" },
        { "<Trigger><Script><C/></Script></Trigger>", "Script Trigger Parameter" },
        { "<Object><Script><C/></Script></Object>", "Script" },
        { "<Step><ParameterValues><Object><C/></Object></ParameterValues></Step>", "Plugin Script Step Parameter" },
        { "<Insert><Filter><name><C/></name></Filter></Insert>", "File Insertion Filter" },
        { "<Something><C/></Something>", "Something" },
        { "<C/>", "UNDEFINED" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.xml);
        // Parses the fragment and takes the first element named C anywhere in it. The assertion
        // catches a fragment whose C is misspelled.
        const XmlDocument document = *XmlDocument::parse(QByteArray(c.xml)).document;
        const XmlNode calculation = xpathFirstNode(document.node(), "//C");
        ASSERT_FALSE(calculation.isNull());
        EXPECT_EQ(calculationLocationLabel(calculation), QString::fromUtf8(c.label));
    }
}

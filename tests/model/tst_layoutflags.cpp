/*
 * Checks decoders that turn one bit of a layout flag value into text, each with its own bit table
 * and label. A single bit inside a decoder's checked range that has no text gives "LABEL UNDEFINED
 * FLAG (n)". Zero, several bits, or a bit outside the range give the "Outside checked range" form
 * instead. flagTextsForMask splits a mask into its bits and decodes each one, and
 * flagTextForElementName picks the decoder from an XML element name. The per-decoder cases run as
 * one parameterised suite over FlagCase.
 */
#include "model/layoutflags.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vantrel;

namespace {

// name labels the generated test and its failure output. decoder is the function under test,
// applied to value and compared with expected.
struct FlagCase {
    const char *name;
    QString (*decoder)(qint64);
    qint64 value;
    const char *expected;
};

// GoogleTest uses this overload to print a parameter, so failures show the case name rather than
// the struct's raw bytes.
void PrintTo(const FlagCase &c, std::ostream *os)
{
    *os << c.name;
}

class LayoutFlagDecoders : public ::testing::TestWithParam<FlagCase>
{
};

TEST_P(LayoutFlagDecoders, DecodesOneValue)
{
    const FlagCase &c = GetParam();
    EXPECT_EQ(c.decoder(c.value).toStdString(), std::string(c.expected));
}

// The minimum qint64 has only bit 63 set, so decoders print it as a negative number.
constexpr qint64 kBit63 = std::numeric_limits<qint64>::min();

// The object decoder lists bits 3, 32 and 47 but treats bits 20 and 48 as outside, so its checked
// range is not one contiguous span. TimeFormat reports unknown bits under the NUMFORMAT label.
// Barcode maps two separate bits, 0x400 and 0x40000, to ITF-14. The lambda names each instance
// after FlagCase::name, so those names must be unique valid identifiers.
INSTANTIATE_TEST_SUITE_P(
    Tables, LayoutFlagDecoders,
    ::testing::Values(
        FlagCase{"objectKnown", objectFlagText, 0x80, "Ghost Fields.  Not physically on the layout."},
        FlagCase{"objectInnerQuotes", objectFlagText, 0x10000, "Show \"hand over button\" cursor"},
        FlagCase{"objectAnchorBottom", objectFlagText, 0x80000000, "Anchor bottom"},
        FlagCase{"objectListedWithoutText", objectFlagText, 0x8, "OBJECT UNDEFINED FLAG (8)"},
        FlagCase{"objectBit32IsListed", objectFlagText, 0x100000000, "OBJECT UNDEFINED FLAG (4294967296)"},
        FlagCase{"objectBit47IsListed", objectFlagText, 0x800000000000,
                 "OBJECT UNDEFINED FLAG (140737488355328)"},
        FlagCase{"objectBit20IsOutside", objectFlagText, 0x100000,
                 "OBJECT UNDEFINED FLAG (Outside checked range (1048576))"},
        FlagCase{"objectBit48IsOutside", objectFlagText, 0x1000000000000,
                 "OBJECT UNDEFINED FLAG (Outside checked range (281474976710656))"},
        FlagCase{"objectTwoBits", objectFlagText, 3, "OBJECT UNDEFINED FLAG (Outside checked range (3))"},
        FlagCase{"objectZero", objectFlagText, 0, "OBJECT UNDEFINED FLAG (Outside checked range (0))"},
        FlagCase{"objectBit63IsNegative", objectFlagText, kBit63,
                 "OBJECT UNDEFINED FLAG (Outside checked range (-9223372036854775808))"},
        FlagCase{"cfItemKnown", conditionalFormatItemFlagText, 0x10, "Apply specified font size"},
        FlagCase{"cfItemOutside", conditionalFormatItemFlagText, 0x20,
                 "CF_ITEM UNDEFINED FLAG (Outside checked range (32))"},
        FlagCase{"fieldObjInnerQuotes", fieldObjectFlagText, 0x8, "Add \"Edit\" item to edit value list"},
        FlagCase{"fieldObjListed", fieldObjectFlagText, 0x4000, "FIELDOBJ UNDEFINED FLAG (16384)"},
        FlagCase{"fieldObjHighest", fieldObjectFlagText, 0x8000, "Disable for Quick Find"},
        FlagCase{"buttonBarOutside", buttonBarFlagText, 0x4,
                 "BUTTONBAROBJ UNDEFINED FLAG (Outside checked range (4))"},
        FlagCase{"numFormatListed", numberFormatFlagText, 0x200, "NUMFORMAT UNDEFINED FLAG (512)"},
        FlagCase{"numFormatKnown", numberFormatFlagText, 0x2000, "Blank if zero"},
        FlagCase{"timeFormatKnown", dateTimeFormatFlagText, 0x80, "Use separator (otherwise uses Japanese style)"},
        FlagCase{"timeFormatSharesNumFormatLabel", dateTimeFormatFlagText, 0x100,
                 "NUMFORMAT UNDEFINED FLAG (Outside checked range (256))"},
        FlagCase{"portalListed", portalFlagText, 0x2, "PORTALOBJ UNDEFINED FLAG (2)"},
        FlagCase{"portalOutside", portalFlagText, 0x100, "PORTALOBJ UNDEFINED FLAG (Outside checked range (256))"},
        FlagCase{"buttonKnown", buttonFlagText, 0x2, "Button has a label calculation"},
        FlagCase{"buttonOutside", buttonFlagText, 0x4, "BUTTONOBJ UNDEFINED FLAG (Outside checked range (4))"},
        FlagCase{"popoverKnown", popoverButtonFlagText, 0x1, "Label calculation is a string literal"},
        FlagCase{"popoverOutside", popoverButtonFlagText, 0x8,
                 "POPOVERBUTTONOBJ UNDEFINED FLAG (Outside checked range (8))"},
        FlagCase{"triggerOutside", layoutObjectTriggerFlagText, 0x8,
                 "LAYOUTOBJ UNDEFINED FLAG (Outside checked range (8))"},
        FlagCase{"externalKnown", externalObjectFlagText, 0x8000, "The user explicitly chose a custom calculation"},
        FlagCase{"externalListedLow", externalObjectFlagText, 0x10, "EXTERNALOBJ UNDEFINED FLAG (16)"},
        FlagCase{"externalListedHigh", externalObjectFlagText, 0x4000, "EXTERNALOBJ UNDEFINED FLAG (16384)"},
        FlagCase{"externalOutside", externalObjectFlagText, 0x10000,
                 "EXTERNALOBJ UNDEFINED FLAG (Outside checked range (65536))"},
        FlagCase{"extendedKnown", extendedAttributesFlagText, 0x80, "Bottom align"},
        FlagCase{"extendedOutside", extendedAttributesFlagText, 0x100,
                 "EXTENDEDATTRIBUTES UNDEFINED FLAG (Outside checked range (256))"},
        FlagCase{"barcodeItfLow", barcodeTypeFlagText, 0x400, "ITF-14"},
        FlagCase{"barcodeItfHigh", barcodeTypeFlagText, 0x40000, "ITF-14"},
        FlagCase{"barcodeHighest", barcodeTypeFlagText, 0x100000, "Data Matrix"},
        FlagCase{"barcodeOutside", barcodeTypeFlagText, 0x200000,
                 "BARCODE_BITMASK32 UNDEFINED FLAG (Outside checked range (2097152))"}),
    [](const ::testing::TestParamInfo<FlagCase> &info) { return std::string(info.param.name); });

// Bits are decoded separately from the lowest up. For example, 0x40000|0x400|0x1 gives Code 39,
// then ITF-14 twice. A zero mask gives an empty list rather than the outside-range text a decoder
// gives for 0. Bit 63 comes last and reads as negative.
TEST(LayoutFlags, MaskListsEverySetBitLowestFirstAndItf14Twice)
{
    const QStringList texts = flagTextsForMask(barcodeTypeFlagText, 0x40000 | 0x400 | 0x1);
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Code 39"), QStringLiteral("ITF-14"), QStringLiteral("ITF-14")}));
    EXPECT_TRUE(flagTextsForMask(objectFlagText, 0).isEmpty());

    const QStringList withBit63 = flagTextsForMask(objectFlagText, kBit63 | 0x2);
    ASSERT_EQ(withBit63.size(), 2);
    EXPECT_EQ(withBit63.first(), QStringLiteral("Locked on layout"));
    EXPECT_EQ(withBit63.last(), QStringLiteral("OBJECT UNDEFINED FLAG (Outside checked range (-9223372036854775808))"));
}

TEST(LayoutFlags, ElementNameChoosesTheDecoder)
{
    // 0 is outside every table, so the text shows which label was chosen.
    const struct {
        const char *element;
        const char *label;
    } choices[] = {
        {"Object", "OBJECT"},
        {"Item", "CF_ITEM"},
        {"FieldObj", "FIELDOBJ"},
        {"ButtonBarObj", "BUTTONBAROBJ"},
        {"NumFormat", "NUMFORMAT"},
        {"TimeFormat", "NUMFORMAT"},
        {"PortalObj", "PORTALOBJ"},
        {"PopoverButtonObj", "POPOVERBUTTONOBJ"},
        {"ButtonObj", "BUTTONOBJ"},
        {"Trigger", "LAYOUTOBJ"},
        {"ExternalObj", "EXTERNALOBJ"},
        {"ExtendedAttributes", "EXTENDEDATTRIBUTES"},
        {"BarCodes", "BARCODE_BITMASK32"},
    };
    // Each element name must produce its decoder's label exactly; both TimeFormat and NumFormat
    // give NUMFORMAT here.
    for (const auto &choice : choices) {
        EXPECT_EQ(flagTextForElementName(QString::fromLatin1(choice.element), 0),
                  QLatin1String(choice.label) + QLatin1String(" UNDEFINED FLAG (Outside checked range (0))"))
            << choice.element;
    }
    // Same bit, different meanings: the time format's 0x10 is not the number format's.
    EXPECT_EQ(flagTextForElementName(QStringLiteral("TimeFormat"), 0x10), QStringLiteral("Use 24h time"));
    EXPECT_EQ(flagTextForElementName(QStringLiteral("NumFormat"), 0x10), QStringLiteral("Use percent notation"));
}

// Names are matched case-sensitively, so "object" is unknown like "Layout". An empty name has its
// own message, distinct from an unknown name.
TEST(LayoutFlags, UnknownAndNamelessElements)
{
    EXPECT_EQ(flagTextForElementName(QStringLiteral("object"), 1), QStringLiteral("UNDEFINED NODE FOR KEY"));
    EXPECT_EQ(flagTextForElementName(QStringLiteral("Layout"), 1), QStringLiteral("UNDEFINED NODE FOR KEY"));
    EXPECT_EQ(flagTextForElementName(QString(), 1), QStringLiteral("NODE DID NOT HAVE A NAME"));
}

} // namespace

/*
 * Turns one bit of a layout `flags` mask, or of a barcode mask, into readable text by looking it
 * up in a per-kind table. Each public decoder wraps its table, a label and any ranges of bits
 * known to carry no text in a FlagTable, and hands it to decode. decode tries an exact match among
 * the table's bits, then the untexted ranges, and otherwise falls back to the "outside checked
 * range" wording. Buttons and popover buttons share one table through buttonLabelFlagText, each
 * with its own prefix. flagTextForElementName picks a decoder by element name, and
 * flagTextsForMask splits a whole mask into single bits for any decoder.
 */
#include "layoutflags.h"

#include <bit>
#include <span>

namespace vantrel {

namespace {

// A bit the DDR is known to use but that has no description.
constexpr const char *kNoText = nullptr;

// One known bit and its text. When text is kNoText, decode gives the plain "UNDEFINED FLAG (n)"
// wording instead of the outside-range one.
struct FlagText {
    // Held unsigned so that 0x80000000 and higher stay positive. decode casts it to qint64 before
    // comparing.
    quint64 bit;
    const char *text;
};

// Bits firstBit..lastBit (0-based, both included) known without a text.
struct UntextedBits {
    // Bit indexes, not values: {32, 47} covers the values 4294967296 through 140737488355328.
    int firstBit;
    int lastBit;
};

// Built as a temporary in each decoder call. The spans only view the constexpr arrays, so nothing
// is copied or owned. untexted defaults to empty for tables that have no such ranges.
struct FlagTable {
    // The first word of both UNDEFINED FLAG wordings, e.g. "OBJECT".
    const char *label;
    std::span<const FlagText> texts;
    std::span<const UntextedBits> untexted = {};
};

// Bits 0x100000 through 0x8000000 have no entries and lie below the untexted range, so
// objectFlagText(0x100000) gives the outside-range text.
constexpr FlagText kObject[] = {
    {0x1, "Object has conditional formatting"},
    {0x2, "Locked on layout"},
    {0x4, "Object has hide condition"},
    {0x8, kNoText},
    {0x10, "Marked for sliding up"},
    {0x20, "Marked for sliding left"},
    {0x40, kNoText},
    {0x80, "Ghost Fields.  Not physically on the layout."},
    {0x100, "Evaluate hide condition in Find mode"},
    {0x200, "Don't image when printing"},
    {0x400, kNoText},
    {0x800, kNoText},
    {0x1000, "Ghost field with suppressed display in table view (see 0x00000080)"},
    {0x2000, kNoText},
    {0x4000, "Object has associated tooltip"},
    {0x8000, kNoText},
    {0x10000, "Show \"hand over button\" cursor"},
    {0x20000, kNoText},
    {0x40000, kNoText},
    {0x80000, kNoText},
    {0x10000000, "Don't anchor left"},
    {0x20000000, "Don't anchor top"},
    {0x40000000, "Anchor right"},
    {0x80000000, "Anchor bottom"},
};
// Makes every single bit from 2^32 to 2^47 read as known but undescribed, e.g. "OBJECT UNDEFINED
// FLAG (4294967296)".
constexpr UntextedBits kObjectUntexted[] = {{32, 47}};

constexpr FlagText kConditionalFormatItem[] = {
    {0x1, "Conditional Formatting Condition"},
    {0x2, "Apply specified font color"},
    {0x4, "Apply specified fill color"},
    {0x8, "Apply specified font face"},
    {0x10, "Apply specified font size"},
};

constexpr FlagText kFieldObject[] = {
    {0x1, "Add \"Other\" item to control set fields"},
    {0x2, "Automatically select all when entering field"},
    {0x4, "Do not allow entry into field in Browse mode"},
    {0x8, "Add \"Edit\" item to edit value list"},
    {0x10, "Do not allow entry into field in Find mode"},
    {0x20, "Exit field on TAB key"},
    {0x40, "Exit field on RETURN key"},
    {0x80, "Exit field on ENTER key"},
    {0x100, "Include vertical scroll bar"},
    {0x200, "Include horizontal scroll bar"},
    {0x400, "Include drop-down/pop-up icon"},
    {0x800, "Auto-complete using specified value list or field's values"},
    {0x1000, kNoText},
    {0x2000, "Disable Visual Spell Checking"},
    {0x4000, kNoText},
    {0x8000, "Disable for Quick Find"},
};

constexpr FlagText kButtonBar[] = {
    {0x1, "Vertical orientation"},
    {0x2, "Use active segment calculation"},
};

constexpr FlagText kNumberFormat[] = {
    {0x1, "No formatting"},
    {0x2, "Use separator"},
    {0x4, "Use notation (% or $)"},
    {0x8, "Use fix number of decimal digits"},
    {0x10, "Use percent notation"},
    {0x20, "Display as boolean"},
    {0x40, "Use Kanji Man-Oku style"},
    {0x80, "Use Kanji 10,100,1000,10000 style"},
    {0x100, "Use general format"},
    {0x200, kNoText},
    {0x400, "Notation outside negative format"},
    {0x800, "Leading currency symbol"},
    {0x1000, "Use given negative color"},
    {0x2000, "Blank if zero"},
};

// Time formats have no label of their own in the DDR's vocabulary.
constexpr FlagText kDateTimeFormat[] = {
    {0x1, "Hours"},
    {0x2, "Minutes"},
    {0x4, "Seconds"},
    {0x8, "As entered (leave unformatted)"},
    {0x10, "Use 24h time"},
    {0x20, "Prefix 24h time (instead of suffix)"},
    {0x40, "Prefix 12h time (instead of suffix)"},
    {0x80, "Use separator (otherwise uses Japanese style)"},
};

constexpr FlagText kPortal[] = {
    {0x1, "Show scroll bar on portal"},
    {0x2, kNoText},
    {0x4, "Allow deletion of rows"},
    {0x8, "Rows should be sorted (according to associated sort spec)"},
    {0x10, "Retain scroll bar position after active exit"},
    {0x20, "Increase row height when autosizing vertically rather than increasing number of rows"},
    {0x40, "Right-to-left layout of portal elements"},
    {0x80, "Rows should be filtered (according to associated filter calculation expr)"},
};

constexpr FlagText kButtonLabel[] = {
    {0x1, "Label calculation is a string literal"},
    {0x2, "Button has a label calculation"},
};

constexpr FlagText kLayoutObjectTrigger[] = {
    {0x1, "Trigger is enabled in browse mode"},
    {0x2, "Trigger is enabled in find mode"},
    {0x4, "Trigger is enabled in preview mode"},
};

constexpr FlagText kExternalObject[] = {
    {0x1, "Object can be activated"},
    {0x2, "Object can display content in Find mode"},
    {0x4, "Object shows the progress of an operation"},
    {0x8, "Object shows status messages"},
    {0x8000, "The user explicitly chose a custom calculation"},
};
// Together with the table's entries, this gives every single bit from 0x1 through 0x8000 one of
// the two in-range wordings. Only 0x10000 and above fall outside.
constexpr UntextedBits kExternalObjectUntexted[] = {{4, 14}};

constexpr FlagText kExtendedAttributes[] = {
    {0x1, "Shrink to fit"},
    {0x2, "Grow to fit"},
    {0x4, "Maintain proportions"},
    {0x8, "Left align"},
    {0x10, "Top align"},
    {0x20, "Right align"},
    {0x40, "Colorize"},
    {0x80, "Bottom align"},
};

// 0x400 and 0x40000 both mean ITF-14 in the DDR.
constexpr FlagText kBarcodeType[] = {
    {0x1, "Code 39"},
    {0x2, "Code 93"},
    {0x4, "Code 128"},
    {0x8, "EAN-8"},
    {0x10, "EAN-13"},
    {0x20, "EAN/UPC Composite"},
    {0x40, "GS1 2-Digit Add-On"},
    {0x80, "GS1 5-Digit Add-On"},
    {0x100, "GS1 DataBar Expanded"},
    {0x200, "GS1 DataBar (RSS)"},
    {0x400, "ITF-14"},
    {0x800, "ISBN-10 (from EAN-13)"},
    {0x1000, "ISBN-13 (from EAN-13)"},
    {0x2000, "QR Code"},
    {0x4000, "UPC-A"},
    {0x8000, "UPC-E"},
    {0x10000, "Codabar"},
    {0x20000, "PDF417"},
    {0x40000, "ITF-14"},
    {0x80000, "Aztec"},
    {0x100000, "Data Matrix"},
};

// Built on its own so that button decoders can pass it to buttonLabelFlagText as a ready-made
// prefix.
QString outsideRangePrefix(const char *label)
{
    return QLatin1String(label) + QLatin1String(" UNDEFINED FLAG (Outside checked range (");
}

// The closing "))" ends both the inner and the outer parenthesis that the prefix opened.
QString outsideRangeText(const QString &prefix, qint64 value)
{
    return prefix + QString::number(value) + QLatin1String("))");
}

// Only a value with exactly one bit set can fall in a range. Zero, negative values (bit 63 arrives
// signed) and values with several bits, such as 0x30, all fail the first test.
bool isUntexted(std::span<const UntextedBits> ranges, qint64 value)
{
    if (value <= 0 || !std::has_single_bit(static_cast<quint64>(value)))
        return false;
    // The index of the single set bit, e.g. 32 for 0x100000000, which is then compared with each
    // range's bounds, both inclusive.
    const int bit = std::countr_zero(static_cast<quint64>(value));
    for (const UntextedBits &range : ranges) {
        if (bit >= range.firstBit && bit <= range.lastBit)
            return true;
    }
    return false;
}

// The order of the checks is what makes the three wordings distinct: an exact table bit first,
// then the untexted ranges, then everything else.
QString decode(const FlagTable &table, qint64 value)
{
    for (const FlagText &entry : table.texts) {
        if (static_cast<qint64>(entry.bit) != value)
            continue;
        // A bit with text returns that text alone, with no label.
        if (entry.text)
            return QString::fromLatin1(entry.text);
        // Example: objectFlagText(8) matches a kNoText entry and gives "OBJECT UNDEFINED FLAG
        // (8)".
        return QLatin1String(table.label) + QLatin1String(" UNDEFINED FLAG (") + QString::number(value)
            + QLatin1Char(')');
    }
    // Reached only when no table entry is equal to the value, so a range never overrides a table
    // entry.
    if (isUntexted(table.untexted, value))
        return QLatin1String(table.label) + QLatin1String(" UNDEFINED FLAG (") + QString::number(value)
            + QLatin1Char(')');
    // Example: objectFlagText(3) gives "OBJECT UNDEFINED FLAG (Outside checked range (3))", and so
    // do 0 and any negative value, each with its own number.
    return outsideRangeText(outsideRangePrefix(table.label), value);
}

} // namespace

QString objectFlagText(qint64 value)
{
    return decode({"OBJECT", kObject, kObjectUntexted}, value);
}

QString conditionalFormatItemFlagText(qint64 value)
{
    return decode({"CF_ITEM", kConditionalFormatItem}, value);
}

QString fieldObjectFlagText(qint64 value)
{
    return decode({"FIELDOBJ", kFieldObject}, value);
}

QString buttonBarFlagText(qint64 value)
{
    return decode({"BUTTONBAROBJ", kButtonBar}, value);
}

QString numberFormatFlagText(qint64 value)
{
    return decode({"NUMFORMAT", kNumberFormat}, value);
}

QString dateTimeFormatFlagText(qint64 value)
{
    // Shares the NUMFORMAT label, so an unknown time-format bit reads exactly like an unknown
    // number-format bit.
    return decode({"NUMFORMAT", kDateTimeFormat}, value);
}

QString portalFlagText(qint64 value)
{
    return decode({"PORTALOBJ", kPortal}, value);
}

// Every entry of this table has text and there are no untexted ranges, so only two outcomes are
// possible. Example: buttonFlagText(4) gives "BUTTONOBJ UNDEFINED FLAG (Outside checked range
// (4))".
QString buttonLabelFlagText(qint64 value, const QString &outsideRangePrefix)
{
    for (const FlagText &entry : kButtonLabel) {
        // The first entry whose bit equals the value gives its text.
        if (static_cast<qint64>(entry.bit) == value)
            return QString::fromLatin1(entry.text);
    }
    // Any value other than 1 or 2 takes the caller's prefix. A popover button therefore reads
    // "POPOVERBUTTONOBJ" and a plain button reads "BUTTONOBJ".
    return outsideRangeText(outsideRangePrefix, value);
}

QString popoverButtonFlagText(qint64 value)
{
    return buttonLabelFlagText(value, outsideRangePrefix("POPOVERBUTTONOBJ"));
}

QString buttonFlagText(qint64 value)
{
    return buttonLabelFlagText(value, outsideRangePrefix("BUTTONOBJ"));
}

QString layoutObjectTriggerFlagText(qint64 value)
{
    return decode({"LAYOUTOBJ", kLayoutObjectTrigger}, value);
}

QString externalObjectFlagText(qint64 value)
{
    return decode({"EXTERNALOBJ", kExternalObject, kExternalObjectUntexted}, value);
}

QString extendedAttributesFlagText(qint64 value)
{
    return decode({"EXTENDEDATTRIBUTES", kExtendedAttributes}, value);
}

QString barcodeTypeFlagText(qint64 value)
{
    return decode({"BARCODE_BITMASK32", kBarcodeType}, value);
}

// Element names compare exactly and case-sensitively, so "object" or " Object" is an unknown node.
QString flagTextForElementName(const QString &elementName, qint64 value)
{
    // Pairs an element name with the function that decodes its masks.
    struct Choice {
        const char *elementName;
        QString (*decoder)(qint64);
    };
    // Each decoder takes a qint64 and returns a QString, so it fits the function-pointer slot and
    // no wrapper is needed.
    static constexpr Choice kChoices[] = {
        {"Object", objectFlagText},
        {"Item", conditionalFormatItemFlagText},
        {"FieldObj", fieldObjectFlagText},
        {"ButtonBarObj", buttonBarFlagText},
        {"NumFormat", numberFormatFlagText},
        {"TimeFormat", dateTimeFormatFlagText},
        {"PortalObj", portalFlagText},
        {"PopoverButtonObj", popoverButtonFlagText},
        {"ButtonObj", buttonFlagText},
        {"Trigger", layoutObjectTriggerFlagText},
        {"ExternalObj", externalObjectFlagText},
        {"ExtendedAttributes", extendedAttributesFlagText},
        {"BarCodes", barcodeTypeFlagText},
    };
    // Checked before the table, so an empty name gets its own text instead of the unknown-node
    // text.
    if (elementName.isEmpty())
        return QStringLiteral("NODE DID NOT HAVE A NAME");
    for (const Choice &choice : kChoices) {
        if (elementName == QLatin1String(choice.elementName))
            return choice.decoder(value);
    }
    return QStringLiteral("UNDEFINED NODE FOR KEY");
}

// Example: mask 5 with objectFlagText gives "Object has conditional formatting" followed by
// "Object has hide condition". A zero mask gives an empty list.
QStringList flagTextsForMask(QString (*decoder)(qint64), qint64 mask)
{
    QStringList texts;
    // Reinterpreting the mask as unsigned keeps bit 63 of a negative mask testable.
    const quint64 bits = static_cast<quint64>(mask);
    for (int bit = 0; bit < 64; ++bit) {
        // quint64(1) keeps shifts up to 63 defined, which a plain int 1 would not. Bit 63 still
        // reaches the decoder as a negative number, which gets the outside-range text.
        const quint64 single = quint64(1) << bit;
        if (bits & single)
            texts.append(decoder(static_cast<qint64>(single)));
    }
    return texts;
}

} // namespace vantrel

#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtGlobal>

namespace vantrel {

// Readable texts for single bits of the `flags` masks that the DDR writes on
// layout objects and for the barcode symbologies of a step's device options.
// Each decoder takes one single-bit value; a caller decodes a mask by testing
// its bits lowest first and passing each set bit on its own. A bit the
// decoder knows but has no text for reads "<LABEL> UNDEFINED FLAG (<n>)";
// every other value (0, unknown bits, several bits) reads
// "<LABEL> UNDEFINED FLAG (Outside checked range (<n>))", n in signed decimal.

QString objectFlagText(qint64 value);                // "Object"
QString conditionalFormatItemFlagText(qint64 value); // "Item"
QString fieldObjectFlagText(qint64 value);           // "FieldObj"
QString buttonBarFlagText(qint64 value);             // "ButtonBarObj"
QString numberFormatFlagText(qint64 value);          // "NumFormat"
QString dateTimeFormatFlagText(qint64 value);        // "TimeFormat"
QString portalFlagText(qint64 value);                // "PortalObj"
QString popoverButtonFlagText(qint64 value);         // "PopoverButtonObj"
QString buttonFlagText(qint64 value);                // "ButtonObj"
QString layoutObjectTriggerFlagText(qint64 value);   // "Trigger"
QString externalObjectFlagText(qint64 value);        // "ExternalObj"
QString extendedAttributesFlagText(qint64 value);    // "ExtendedAttributes"
QString barcodeTypeFlagText(qint64 value);           // "BarCodes"

// The label table shared by buttons and popover buttons; anything but its two
// bits gives outsideRangePrefix + the value + "))".
QString buttonLabelFlagText(qint64 value, const QString &outsideRangePrefix);

// The decoder chosen by the name of the element that carries the mask.
// "UNDEFINED NODE FOR KEY" for any other name, "NODE DID NOT HAVE A NAME"
// for an empty one.
QString flagTextForElementName(const QString &elementName, qint64 value);

// The texts of every set bit of a mask, lowest bit first, each through the
// given decoder.
QStringList flagTextsForMask(QString (*decoder)(qint64), qint64 mask);

} // namespace vantrel

/*
 * Supplies the option-row rules that a plain OptionRow read cannot express: script calls, variable
 * repetitions, replacing contents, inserted text, validation, the custom dialog and input from a
 * device. Each rule reads the step element through read, which returns the first string value of
 * an XPath, and appends rows to the caller's string. Some rules hand fixed OptionRow tables to
 * appendOptionRows, so those rows get the same empty-value handling as table-driven steps.
 */
#include "sidebar/renderers/steps/optionrow.h"
#include "sidebar/renderers/steps/steprules.h"

#include "model/layoutflags.h"
#include "model/textcompare.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"

#include <QtCore/QStringList>

using namespace Qt::StringLiterals;

namespace vantrel::sidebar::steps {

namespace {

QString read(const XmlNode &step, const char *xpath) { return xpathFirstStringValue(step, xpath); }

// A second overload so that paths built at run time, such as the numbered button paths, can be
// read too.
QString read(const XmlNode &step, const QString &xpath) { return xpathFirstStringValue(step, xpath); }

// The names of the barcode kinds set in a stored bit mask, lowest bit first.
// Only bits 0 to 50 are looked at; a mask that is no whole number, or a
// negative one, sets none.
QString barcodeTypeNames(const QString &mask)
{
    // A mask of "5" sets bits 0 and 2, so two names are produced in that order. Text that fails
    // strict parsing becomes 0, and the result is empty.
    const qint64 bits = parseStrictInteger(mask).value_or(0);
    if (bits <= 0)
        return {};
    QStringList names;
    for (int bit = 0; bit <= 50; ++bit) {
        // The shift is done on a 64-bit value, because shifting an int 1 past bit 31 would
        // overflow.
        const qint64 flag = qint64(1) << bit;
        if (bits & flag)
            names.append(barcodeTypeFlagText(flag));
    }
    return names.join(u", "_s);
}

} // namespace

void scriptOrNameCalculationRow(const XmlNode &step, QString &rows)
{
    const QString nameCalculation = read(step, "./Calculated/Calculation").trimmed();
    // A non-blank calculated name takes precedence over the stored script name.
    if (nameCalculation.isEmpty())
        rows += labelValueRow(u"Script:"_s, read(step, "./Script/@name"));
    else
        rows += labelValueRow(u"Script Name Calc:"_s, nameCalculation);
}

// A variable's first repetition is the default and is not shown.
void variableRepetitionRow(const XmlNode &step, QString &rows)
{
    const QString repetition = read(step, "./Repetition/Calculation");
    // The comparison is on exact text, so "01" or "1 " still produce a row.
    if (repetition != u"1")
        rows += labelCalculationRow(u"Repetition:"_s, repetition);
}

void replaceContentsRows(const XmlNode &step, QString &rows)
{
    static constexpr OptionRow kSerialNumbers[] = {
        value("Use Entry Options?:", "./SerialNumbers/@UseEntryOptions"),
        value("Initial Value:", "./SerialNumbers/@InitialValue"),
        value("Increment:", "./SerialNumbers/@Increment"),
        value("Update Entry Options?:", "./SerialNumbers/@UpdateEntryOptions"),
    };
    const QString with = read(step, "./With/@value");
    // Only the SerialNumbers and Calculation choices add rows; any other With value adds nothing.
    if (with == u"SerialNumbers")
        appendOptionRows(step, kSerialNumbers, rows);
    else if (with == u"Calculation")
        rows += labelCalculationRow(u"Calculation:"_s, read(step, "./Calculation/@value"));
}

void insertCalculatedOrTextRow(const XmlNode &step, QString &rows)
{
    if (read(step, "./ContentType/@value") == u"Calculation")
        rows += labelCalculationRow(u"Calculation:"_s, read(step, "./Calculation"));
    else
        rows += labelCalculationRow(u"Text:"_s, read(step, "./Text"));
}

// The DDR stores whether validation is kept; the page asks whether it is skipped.
void skipValidationRow(const XmlNode &step, QString &rows)
{
    // State True means validation is kept, so the row shows False. Any other state, including a
    // missing one, shows True.
    const bool validates = read(step, "./Option/@state") == u"True";
    rows += labelValueRow(u"Skip Data Entry Validation?:"_s, validates ? u"False"_s : u"True"_s);
}

void customDialogRows(const XmlNode &step, QString &rows)
{
    rows += labelCalculationRow(u"Title:"_s, read(step, "./Title/Calculation"));
    rows += labelCalculationRow(u"Message:"_s, read(step, "./Message/Calculation"));
    // There are always three button rows, whether or not the step stores that many. Button[n] is a
    // 1-based XPath position.
    for (int n = 1; n <= 3; ++n) {
        const QString button = u"./Buttons/Button["_s + QString::number(n) + u']';
        const bool commits = read(step, button + u"/@CommitState"_s) == u"True";
        // The label shows whether the button commits, for example "Button 2 (no commit):".
        const QString label
            = u"Button "_s + QString::number(n) + u" ("_s + (commits ? u"COMMIT"_s : u"no commit"_s) + u"):"_s;
        rows += labelCalculationRow(label, read(step, button + u"/Calculation"_s));
    }
    for (int n = 1; n <= 3; ++n) {
        const QString input = u"./InputFields/InputField["_s + QString::number(n) + u']';
        const QString prefix = u"Input "_s + QString::number(n);
        const QString name = read(step, input + u"/Field/@name"_s);
        const QString table = read(step, input + u"/Field/@table"_s);
        if (read(step, input + u"/Field/@id"_s).isEmpty()) {
            // No field id: the input goes to a variable, stored as the text.
            rows += labelValueRow(prefix + u" Variable:"_s, read(step, input + u"/Field"_s));
        } else {
            // If both parts are empty the value is empty. A table without a name gives, for
            // example, "Contacts::<Field Missing>".
            const QString field = name.isEmpty() && table.isEmpty()
                ? QString()
                : table + u"::"_s + (name.isEmpty() ? u"<Field Missing>"_s : name);
            rows += labelValueRow(prefix + u" Field:"_s, field);
        }
        // The repetition, password character and label rows follow for every input, whichever
        // branch ran.
        rows += labelValueRow(prefix + u" Repetition:"_s, read(step, input + u"/Field/@repetition"_s));
        rows += labelValueRow(prefix + u" Password Char:"_s, read(step, input + u"/@UsePasswordCharacter"_s));
        rows += labelCalculationRow(prefix + u" Label:"_s, read(step, input + u"/Calculation"_s));
    }
}

void insertFromDeviceRows(const XmlNode &step, QString &rows)
{
    static constexpr OptionRow kCamera[] = {
        value("Which Camera:", "./DeviceOptions/Camera/@choice"),
        value("Resolution:", "./DeviceOptions/Resolution/@choice"),
    };
    static constexpr OptionRow kDuration[] = {
        value("Max Duration Limit?:", "./DeviceOptions/MaxDuration/@state"),
        calculation("Max Duration:", "./DeviceOptions/MaxDuration/Calculation"),
        value("Start Immediately?:", "./DeviceOptions/StartImmediately/@state"),
    };
    static constexpr OptionRow kSignature[] = {
        calculation("Title:", "./DeviceOptions/Title/Calculation"),
        calculation("Message:", "./DeviceOptions/Message/Calculation"),
        calculation("Prompt:", "./DeviceOptions/Prompt/Calculation"),
        value("Presentation:", "./DeviceOptions/Presentation/@choice"),
    };

    // The Insert From row is added before the branch, so an unlisted source still shows it, with
    // no further rows.
    const QString source = read(step, "./InsertFrom/@value");
    rows += labelValueRow(u"Insert From:"_s, source);
    if (source == u"Camera") {
        appendOptionRows(step, kCamera, rows);
    } else if (source == u"Video Camera") {
        // Video Camera reuses the camera rows and then adds the duration rows; Microphone gets
        // only the duration rows.
        appendOptionRows(step, kCamera, rows);
        appendOptionRows(step, kDuration, rows);
    } else if (source == u"Microphone") {
        appendOptionRows(step, kDuration, rows);
    } else if (source == u"Bar Code") {
        rows += labelValueRow(u"Scan From:"_s, read(step, "./DeviceOptions/ScanFrom/@type"));
        appendOptionRows(step, kCamera, rows);
        rows += labelValueRow(u"Bar Code Types:"_s, barcodeTypeNames(read(step, "./DeviceOptions/BarCodes/@types")));
    } else if (source == u"Signature") {
        appendOptionRows(step, kSignature, rows);
    }
}

} // namespace vantrel::sidebar::steps

/*
 * Holds the rule functions that step table entries call for rows that depend on other values in
 * the step's XML. Each takes the step node and appends HTML table rows to the caller's string.
 * Several first read one attribute to choose what to show: the layout destination, media source,
 * queue action or SMTP flag. Some render a fixed constexpr OptionRow array through
 * appendOptionRows. A rule with nothing to show returns early and leaves rows unchanged.
 */
#include "sidebar/renderers/steps/optionrow.h"
#include "sidebar/renderers/steps/steprules.h"

#include "model/texthelpers.h"
#include "model/xpathhelpers.h"
#include "sidebar/htmlblocks.h"

using namespace Qt::StringLiterals;

namespace vantrel::sidebar::steps {

namespace {

// Gives the string value of the first node the path selects; the rules below treat an empty result
// as an absent value.
QString read(const XmlNode &node, const char *xpath) { return xpathFirstStringValue(node, xpath); }

// The printer's own data, stored as hexadecimal text: a fingerprint to tell
// two settings apart, and the text it decodes to.
void platformDataRows(const XmlNode &step, const char *xpath, QString &rows)
{
    // Writes one pair of rows for each node the path selects, so steps without platform data get
    // no rows.
    for (const XmlNode &data : xpathNodes(step, xpath)) {
        const QString text = data.stringValue();
        // The label includes the node's PlatformType attribute. The value is the hash followed by
        // the stored length; for example, a 12-character hex text shows the hash and then "  (12
        // characters)".
        rows += labelValueRow(u"Platform "_s + attributeValue(data, "PlatformType") + u" (md5):"_s,
            md5Hex(text) + u"  ("_s + QString::number(text.size()) + u" characters)"_s);
        // The second row of each pair shows the same hex text after textFromHexPairs has decoded
        // it.
        rows += labelValueRow(u"-- as Text"_s, textFromHexPairs(text));
    }
}

} // namespace

void layoutDestinationRow(const XmlNode &step, QString &rows)
{
    // Any value other than the four handled below, including an empty one, falls through to the
    // error row.
    const QString destination = read(step, "./LayoutDestination/@value");
    if (destination == u"SelectedLayout")
        rows += labelValueRow(u"Layout:"_s, read(step, "./Layout/@name"));
    else if (destination == u"CurrentLayout")
        rows += labelValueRow(u"Layout:"_s, u"[Current Layout]"_s);
    else if (destination == u"LayoutNameByCalc")
        rows += labelCalculationRow(u"Layout Name:"_s, read(step, "./Layout/Calculation"));
    else if (destination == u"LayoutNumberByCalc")
        rows += labelCalculationRow(u"Layout Number:"_s, read(step, "./Layout/Calculation"));
    else
        rows += labelCalculationRow(u"Layout:"_s, u"[DDR ERROR - Undeterminable]"_s);
}

// The size, position and style of a new window.
void newWindowRows(const XmlNode &step, QString &rows)
{
    // static constexpr requires calculation, value and the other row helpers to be usable at
    // compile time; the array is built once and not per call.
    static constexpr OptionRow kNewWindow[] = {
        calculation("Height:", "./Height/Calculation"),
        calculation("Width:", "./Width/Calculation"),
        calculation("Distance From Top:", "./DistanceFromTop/Calculation"),
        calculation("Distance From Left:", "./DistanceFromLeft/Calculation"),
        value("Style:", "./NewWndStyles/@Style"),
        value("Close?:", "./NewWndStyles/@Close"),
        value("Minimize?:", "./NewWndStyles/@Minimize"),
        value("Maximize?:", "./NewWndStyles/@Maximize"),
        value("Zoom Control?:", "./NewWndStyles/@ZoomControlArea"),
        value("Resize?:", "./NewWndStyles/@Resize"),
        value("Dim Parent Window?:", "./NewWndStyles/@DimParentWindow"),
        value("Menu Bar?:", "./NewWndStyles/@MenuBar"),
        value("Toolbars?:", "./NewWndStyles/@Toolbars"),
    };
    appendOptionRows(step, kNewWindow, rows);
}

void pageFormatPlatformDataRows(const XmlNode &step, QString &rows)
{
    platformDataRows(step, "./PageFormat/PlatformData", rows);
}

void printPlatformDataRows(const XmlNode &step, QString &rows)
{
    platformDataRows(step, "./PrintSettings/PlatformData", rows);
}

// The label carries whether the addresses come from the found set; the
// carriage return breaks it onto a second line.
void mailAddressRows(const XmlNode &step, QString &rows)
{
    // The attribute is inserted as read, so a missing UseFoundSet gives "(Use Found Set=)".
    rows += labelCalculationRow(
        u"To \r(Use Found Set="_s + read(step, "./To/@UseFoundSet") + u"):"_s, read(step, "./To/Calculation"));
    rows += labelCalculationRow(
        u"CC \r(Use Found Set="_s + read(step, "./CC/@UseFoundSet") + u"):"_s, read(step, "./CC/Calculation"));
    rows += labelCalculationRow(
        u"BCC \r(Use Found Set="_s + read(step, "./BCC/@UseFoundSet") + u"):"_s, read(step, "./BCC/Calculation"));
}

void smtpServerRows(const XmlNode &step, QString &rows)
{
    // The check is an exact, case-sensitive match, so any value other than "True" skips every SMTP
    // row. The "Send Via SMTP?:" row from the table entry is still shown.
    if (read(step, "./SendViaSMTP/@state") != u"True")
        return;
    static constexpr OptionRow kServer[] = {
        calculation("SMTP Name Desc:", "./SMTPNameDescription/Calculation"),
        calculation("SMTP Email Address:", "./SMTPEmailAddress/Calculation"),
        calculation("SMTP ReplyTo Address:", "./SMTPReplyAddress/Calculation"),
        calculation("SMTP Server:", "./SMTPServer/Calculation"),
        calculation("SMTP Port:", "./SMTPPort/Calculation"),
        calculation("SMTP User Name:", "./SMTPUserName/Calculation"),
        password("SMTP Password (hover to view):", "./SMTPPassword/Calculation"),
        value("SMTP Encryption Type:", "./SMTPEncryptionType/@type"),
        value("SMTP Authentication Type:", "./SMTPAuthenticationType/@type"),
    };
    appendOptionRows(step, kServer, rows);
}

void currentFileRow(const XmlNode &step, QString &rows)
{
    // The row is added only when the step names neither a file reference nor an ODBC source;
    // otherwise nothing is added.
    if (read(step, "./FileReference/@name").isEmpty() && read(step, "./OdbcDataSource/@name").isEmpty())
        rows += labelValueRow(u"Current File?:"_s, u"True"_s);
}

void mediaSourceRows(const XmlNode &step, QString &rows)
{
    const QString source = read(step, "./Source/@value");
    // The label carries the source kind, for example "Source (Field):"; an empty source gives
    // "Source ():".
    const QString label = u"Source ("_s + source + u"):"_s;
    if (source == u"Object") {
        const QString object = read(step, "./Source/Calculation");
        // An empty object calculation is shown as "<Active Object>" instead of an empty cell.
        rows += labelCalculationRow(label, object.isEmpty() ? u"<Active Object>"_s : object);
        rows += labelCalculationRow(u"-- Repetition:"_s, read(step, "./Source/Repetition/Calculation"));
    } else if (source == u"Field") {
        QString field = read(step, "./Source/Field/@table") + u"::"_s + read(step, "./Source/Field/@name");
        const QString repetition = read(step, "./Source/Field/@repetition");
        // Repetition 1 and an empty repetition add no suffix. Table "Contacts", name "Photo" and
        // repetition "3" give "Contacts::Photo [3]".
        if (!repetition.isEmpty() && repetition != u"1")
            field += u" ["_s + repetition + u']';
        rows += labelValueRow(label, field);
    } else {
        // Every source other than Object and Field, including an empty one, shows the source
        // calculation.
        rows += labelCalculationRow(label, read(step, "./Source/Calculation"));
    }
}

// Duplicating a region monitor step that names a script and switching the
// copy to "Clear" leaves the script in the DDR. The note is a header row of
// the step's own table: a table of its own there would be moved out of the
// table by the HTML parser and shown above it.
void regionMonitorNoteRow(const XmlNode &step, QString &rows)
{
    // Both conditions must hold: a Clear monitor type that still names a script.
    if (read(step, "./MonitorType/@value") != u"Clear" || read(step, "./Script/@name").isEmpty())
        return;
    rows += headerRowH2(htmlSpanH2(
        u"NOTE: A FileMaker bug is retaining and displaying a script step associated with this this 'Clear' step.  "
        "Ths issue is caused by duplicating a Configure Region Monitor Script script step that has a script "
        "assigned, and then changing it to 'Clear'.  It can be fixed by placing a new Configure Region Monitor "
        "Script and selecting 'Clear' rather than using a duplicate.  Or, you can ignore it, as it appears to be be "
        "purely documentary nature."_s));
}

void queuedMessageRows(const XmlNode &step, QString &rows)
{
    static constexpr OptionRow kQueue[] = {
        value("Name:", "./Action/Name/Calculation"),
        value("Script:", "./Script/@name"),
        value("Delay:", "./Action/Delay/Calculation"),
        value("Title:", "./Action/Title/Calculation"),
        value("Body:", "./Action/Body/Calculation"),
        value("Button 1 Label:", "./Action/Button1Label/Calculation"),
        value("Button 2 Label:", "./Action/Button2Label/Calculation"),
        value("Button 3 Label:", "./Action/Button3Label/Calculation"),
        value("Button 1 Foreground:", "./Action/Button1ForceFgnd/Calculation"),
        value("Button 2 Foreground:", "./Action/Button2ForceFgnd/Calculation"),
        value("Button 3 Foreground:", "./Action/Button3ForceFgnd/Calculation"),
    };
    // Only Queue adds the kQueue rows. Clear shows just the action, and any other value, including
    // empty, shows a fixed warning instead.
    const QString action = read(step, "./Action/@value");
    if (action == u"Clear") {
        rows += labelValueRow(u"Action:"_s, action);
    } else if (action == u"Queue") {
        rows += labelValueRow(u"Action:"_s, action);
        appendOptionRows(step, kQueue, rows);
    } else {
        rows += labelValueRow(u"Action:"_s, u"UNKNOWN ACTION TYPE - Neither 'Clear' nor 'Queue'"_s);
    }
}

} // namespace vantrel::sidebar::steps

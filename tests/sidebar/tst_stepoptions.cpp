#include "sidebartestsupport.h"

#include <QtCore/QRegularExpression>

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::test;

namespace {

// A script whose second step is the one under test.
XmlNode stepNode(XmlDocument &holder, const QString &id, const QString &body)
{
    holder = parseXml(u"<FMPReport><File><ScriptCatalog><Script id=\"1\" name=\"S\"><StepList>"
                      "<Step enable=\"True\" id=\"89\" name=\"# (comment)\"/>"
                      "<Step enable=\"True\" id=\""_s
        + id + u"\" name=\"Step &amp; Co\">"_s + body + u"</Step></StepList></Script></ScriptCatalog></File></FMPReport>"_s);
    return xpathFirstNode(holder.rootElement(), "//Step[2]");
}

QString optionsOf(const QString &id, const QString &body)
{
    XmlDocument holder;
    const BrowserItemPtr item = makeItem(u"step"_s, XMLQueryType::step, stepNode(holder, id, body));
    return SidebarGenerator().scriptStepOptionsHTML(*item);
}

QString unescaped(QString text)
{
    text.replace(u"<br>"_s, u"\n"_s);
    text.replace(u"&nbsp;"_s, u" "_s);
    text.replace(u"&lt;"_s, u"<"_s);
    text.replace(u"&gt;"_s, u">"_s);
    text.replace(u"&amp;"_s, u"&"_s);
    return text;
}

// The rows of an options table, one line each: "label = value" for a value
// row, "label ~ value" for a calculation, "label * value" for a password
// cell and "# text" for a header row; texts unescaped, line breaks as "\n".
// A piece of the table that is none of these shows as "?? piece".
QStringList rowLines(const QString &table)
{
    static const QRegularExpression row(
        uR"re(<tr><td><span class="label">(.*?)</span></td><td( class="security")?><span class="(content|calculation)">(.*?)</span></td></tr>)re"
        uR"re(|<tr><th class="h2" colspan="99"><span class="h2">(.*?)</span></th></tr>)re"_s);
    QStringList lines;
    if (!table.startsWith(u"<table>"_s) || !table.endsWith(u"</table>"_s))
        return { u"?? "_s + table };
    qsizetype at = 7;
    const qsizetype end = table.size() - 8;
    while (at < end) {
        const QRegularExpressionMatch match
            = row.match(table, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch() || match.capturedStart() != at) {
            lines.append(u"?? "_s + table.mid(at));
            break;
        }
        if (match.capturedStart(5) >= 0) {
            lines.append(u"# "_s + unescaped(match.captured(5)));
        } else {
            const QString kind = !match.captured(2).isEmpty() ? u" * "_s
                : match.captured(3) == u"calculation"         ? u" ~ "_s
                                                              : u" = "_s;
            lines.append(unescaped(match.captured(1)) + kind + unescaped(match.captured(4)));
        }
        at = match.capturedEnd();
    }
    return lines;
}

struct StepCase {
    const char *name;
    const char *ids; // blank-separated: every id shows the same rows
    QString body; // the children of the Step element
    QStringList rows; // after "Script Line:" and "Step:"
};

void expectRows(const std::vector<StepCase> &cases)
{
    for (const StepCase &c : cases) {
        for (const QString &id : QString::fromLatin1(c.ids).split(u' ')) {
            const QStringList lines = rowLines(optionsOf(id, c.body));
            const QStringList expected = QStringList { u"Script Line: = 2"_s, u"Step: = Step & Co"_s } + c.rows;
            EXPECT_EQ(lines.join(u'|'), expected.join(u'|')) << c.name << ", id " << id.toStdString();
        }
    }
}

const QString kField = u"<Field table=\"T\" id=\"7\" name=\"F\"/>"_s;
const QString kRepetition = u"<Repetition><Calculation>rep</Calculation></Repetition>"_s;
const QString kPaths = u"<UniversalPathList type=\"Reference\">file:a.txt;filemac:/b/c.txt</UniversalPathList>"_s;
const QString kPathRows = u"file:a.txt\nfilemac:/b/c.txt"_s;

QString calc(const QString &element, const QString &text)
{
    return u'<' + element + u"><Calculation>"_s + text + u"</Calculation></"_s + element + u'>';
}

} // namespace

TEST(StepOptions, FrameAndCommonRows)
{
    // No node: an empty table.
    EXPECT_EQ(SidebarGenerator().scriptStepOptionsHTML(*makeItem(u"s"_s, XMLQueryType::step)), u"<table></table>"_s);

    // Ids without options give no table at all, so the page has no Details.
    for (const char *id : { "4", "89", "183", "93" })
        EXPECT_EQ(optionsOf(QString::fromLatin1(id), u"<NoInteract state=\"True\"/>"_s), QString()) << id;

    // Unknown ids, and ids that only read as a listed number, show the common rows.
    for (const char *id : { "2", "201", "01", " 1", "1.0", "-1", "" })
        EXPECT_EQ(rowLines(optionsOf(QString::fromLatin1(id), u"<Script id=\"1\" name=\"X\"/>"_s)),
            QStringList({ u"Script Line: = 2"_s, u"Step: = Step & Co"_s }))
            << '"' << id << '"';

    // The line counts elements only; a step without name has no "Step:" row.
    const XmlDocument document = parseXml(u"<StepList>\n<Step id=\"1\" name=\"a\"/>\n<Step id=\"1\" name=\"b\"/>\n"
                                          "<!-- c -->\n<Step id=\"1\"><Script name=\"Called\"/></Step></StepList>"_s);
    const BrowserItemPtr third
        = makeItem(u"s"_s, XMLQueryType::step, xpathFirstNode(document.rootElement(), "./Step[3]"));
    EXPECT_EQ(rowLines(SidebarGenerator().scriptStepOptionsHTML(*third)),
        QStringList({ u"Script Line: = 3"_s, u"Script: = Called"_s }));
    const XmlDocument withoutId = parseXml(u"<StepList><Step name=\"n\"/></StepList>"_s);
    EXPECT_EQ(rowLines(SidebarGenerator().scriptStepOptionsHTML(
                  *makeItem(u"s"_s, XMLQueryType::step, xpathFirstNode(withoutId.rootElement(), "./Step")))),
        QStringList({ u"Script Line: = 1"_s, u"Step: = n"_s }));
}

TEST(StepOptions, ScriptCallsFlowControlAndSwitches)
{
    expectRows({
        { "script by name", "1 148 164",
            u"<Calculated><Calculation> \r\n </Calculation></Calculated><FileReference id=\"3\" name=\"Ref\"/>"
            "<Calculation>param</Calculation><CurrentScript value=\"Pause\"/><WaitForCompletion state=\"wait\"/>"
            "<Interval><Calculation>every</Calculation></Interval><Script id=\"2\" name=\"Called\"/>"_s,
            { u"Script: = Called"_s, u"File Reference: = Ref"_s, u"Parameter: ~ param"_s,
                u"Current Script Will: = Pause"_s, u"Wait For Completion?: = wait"_s, u"Interval: ~ every"_s } },
        { "script by calculated name", "1",
            u"<Calculated><Calculation>\r \"Name\" &amp; $x \n</Calculation></Calculated><Script name=\"Called\"/>"_s,
            { u"Script Name Calc: = \"Name\" & $x"_s } },
        { "no script at all", "1", QString(), {} },
        { "pause", "62", u"<PauseTime value=\"ForDuration\"/><Calculation>5</Calculation>"_s,
            { u"Pause Time: = ForDuration"_s, u"Duration: ~ 5"_s } },
        { "pause without time", "62", u"<Calculation>7</Calculation>"_s, { u"Duration: ~ 7"_s } },
        { "conditions", "68 72 125", u"<Calculation>cond</Calculation>"_s, { u"Condition: ~ cond"_s } },
        { "exit script", "103", u"<Calculation>res</Calculation>"_s, { u"Result: ~ res"_s } },
        { "exit loop", "150", u"<Calculation>crit</Calculation>"_s, { u"Criteria: ~ crit"_s } },
        { "speak", "66",
            u"<SpeechOptions VoiceName=\"Alex\" VoiceId=\"com.voice\"/><WaitForCompletion state=\"w\"/>"
            "<Calculation>say</Calculation>"_s,
            { u"Voice: = Alex"_s, u"Voice ID: = com.voice"_s, u"Wait For Completion?: = w"_s, u"Text: ~ say"_s } },
        { "count", "26", u"<NoInteract state=\"nd\"/><Calculation>n</Calculation>"_s,
            { u"No Dialog?: = nd"_s, u"Count: ~ n"_s } },
        { "dial", "65", u"<NoInteract state=\"nd\"/><UseDialPreferences value=\"dp\"/><Calculation>555</Calculation>"_s,
            { u"No Dialog?: = nd"_s, u"Use Dial Preferences: = dp"_s, u"Phone Number: ~ 555"_s } },
        { "open URL", "111", u"<NoInteract state=\"nd\"/><Calculation>u</Calculation>"_s,
            { u"No Dialog?: = nd"_s, u"URL: ~ u"_s } },
        { "refresh", "80", u"<Option state=\"join\"/><FlushSQLData state=\"sql\"/>"_s,
            { u"Flush Cached Join Results?: = join"_s, u"Flush SQL Data?: = sql"_s } },
        { "switches", "85 86 115 168", u"<Set state=\"set\"/>"_s, { u"On?: = set"_s } },
        { "system formats read the same element", "94", u"<Set state=\"set\"/>"_s,
            { u"Use System Formats?: = set"_s } },
        { "pause flags", "41 55", u"<Pause state=\"p\"/>"_s, { u"Pause?: = p"_s } },
        { "no dialog", "9 10 51 104", u"<NoInteract state=\"nd\"/>"_s, { u"No Dialog?: = nd"_s } },
        { "no dialog absent", "9", QString(), {} },
        { "undo", "45", u"<UndoRedo value=\"Redo\"/>"_s, { u"Undo/Redo: = Redo"_s } },
        { "multi-user", "84", u"<MultiUser value=\"mu\"/>"_s, { u"Multi-User?: = mu"_s } },
        { "playback", "178", u"<PlaybackState value=\"Play\"/>"_s, { u"State: = Play"_s } },
    });
}

TEST(StepOptions, LayoutsWindowsNavigationAndObjects)
{
    const QString newWindow = calc(u"Name"_s, u"wname"_s) + calc(u"Height"_s, u"h"_s) + calc(u"Width"_s, u"w"_s)
        + calc(u"DistanceFromTop"_s, u"t"_s) + calc(u"DistanceFromLeft"_s, u"l"_s)
        + u"<NewWndStyles Style=\"Document\" Close=\"c\" Minimize=\"mi\" Maximize=\"ma\" ZoomControlArea=\"z\" "
          "Resize=\"r\" DimParentWindow=\"d\" MenuBar=\"mb\" Toolbars=\"tb\"/>"_s;
    const QStringList windowRows = { u"Height: ~ h"_s, u"Width: ~ w"_s, u"Distance From Top: ~ t"_s,
        u"Distance From Left: ~ l"_s, u"Style: = Document"_s, u"Close?: = c"_s, u"Minimize?: = mi"_s,
        u"Maximize?: = ma"_s, u"Zoom Control?: = z"_s, u"Resize?: = r"_s, u"Dim Parent Window?: = d"_s,
        u"Menu Bar?: = mb"_s, u"Toolbars?: = tb"_s };
    const QString window = u"<Window value=\"ByName\"/><LimitToWindowsOfCurrentFile state=\"cur\"/>"_s
        + calc(u"Name"_s, u"win"_s) + calc(u"NewName"_s, u"nn"_s);
    const QString object = calc(u"ObjectName"_s, u"obj"_s) + calc(u"Repetition"_s, u"2"_s);

    expectRows({
        { "go to layout", "6",
            u"<LayoutDestination value=\"SelectedLayout\"/><Layout id=\"1\" name=\"Detail\"><Calculation>lc"
            "</Calculation></Layout><Animation value=\"SlideFromLeft\"/>"_s,
            { u"Layout Destination: =  Selected Layout"_s, u"Target Layout: = Detail"_s, u"Target Layout: ~ lc"_s,
                u"Animation: =  Slide From Left"_s } },
        { "go to original layout", "6", u"<LayoutDestination value=\"OriginalLayout\"/>"_s,
            { u"Layout Destination: =  Original Layout"_s } },
        { "related records in a new window", "74",
            u"<Option state=\"ext\"/><Restore state=\"rel\"/><MatchAllRecords state=\"all\"/><Table id=\"1\" "
            "name=\"TO\"/><LayoutDestination value=\"SelectedLayout\"/><Layout id=\"2\" name=\"Lay\"/>"
            "<Animation value=\"CrossDissolve\"/><ShowInNewWindow state=\"nw\"/>"_s
                + newWindow,
            QStringList { u"Use External Layout?: = ext"_s, u"Show All Related Records?: = rel"_s,
                u"Match All Records?: = all"_s, u"Table Occurrence: = TO"_s, u"Layout: = Lay"_s,
                u"Animation: =  Cross Dissolve"_s, u"New Window?: = nw"_s, u"Window Name: ~ wname"_s }
                + windowRows },
        { "related records on the current layout", "74",
            u"<LayoutDestination value=\"CurrentLayout\"/><ShowInNewWindow state=\"False\"/>"_s,
            { u"Layout: = [Current Layout]"_s, u"New Window?: = False"_s } },
        { "layout by name", "74", u"<LayoutDestination value=\"LayoutNameByCalc\"/>"_s + calc(u"Layout"_s, u"n"_s),
            { u"Layout Name: ~ n"_s } },
        { "layout by number", "74",
            u"<LayoutDestination value=\"LayoutNumberByCalc\"/>"_s + calc(u"Layout"_s, u"3"_s),
            { u"Layout Number: ~ 3"_s } },
        { "layout by number without calculation", "74", u"<LayoutDestination value=\"LayoutNumberByCalc\"/>"_s,
            {} },
        { "no layout destination", "74", QString(), { u"Layout: ~ [DDR ERROR - Undeterminable]"_s } },
        { "go to record", "16 99",
            u"<NoInteract state=\"nd\"/><Exit state=\"ex\"/><RowPageLocation value=\"ByCalculation\"/>"
            "<Calculation>loc</Calculation>"_s,
            { u"No Dialog?: = nd"_s, u"Exit After/Before?: = ex"_s, u"Location: = ByCalculation"_s,
                u"Calculated Location: ~ loc"_s } },
        { "custom menus", "142", u"<CustomMenuSet id=\"1\" name=\"Menus\"/><UseAsFileDefault state=\"def\"/>"_s,
            { u"Custom Menu?: = Menus"_s, u"Use as File Default?: = def"_s } },
        { "show or hide", "29 92 166", u"<ShowHide value=\"Toggle\"/><Lock state=\"lk\"/>"_s,
            { u"Show/Hide: = Toggle"_s, u"Lock?: = lk"_s } },
        { "show or hide reads the lock", "174", u"<ShowHide value=\"Toggle\"/><Lock state=\"lk\"/>"_s,
            { u"Show/Hide: = lk"_s } },
        { "zoom", "97", u"<Lock state=\"lk\"/><Zoom value=\"150\"/>"_s, { u"Lock?: = lk"_s, u"Zoom: = 150"_s } },
        { "select or close a window", "123 121", window,
            { u"Window: = ByName"_s, u"Limit To Current File?: = cur"_s, u"Name: ~ win"_s } },
        { "rename a window", "124", window,
            { u"Window: = ByName"_s, u"Limit To Current File?: = cur"_s, u"Name: ~ win"_s, u"New Name: ~ nn"_s } },
        { "objects", "145 167", object, { u"Object Name: ~ obj"_s, u"Repetition: ~ 2"_s } },
        { "object name", "180", object, { u"Object Name: ~ obj"_s } },
        { "web viewer", "146",
            u"<Action value=\"Reload\"/><URL custom=\"cu\"><Calculation>http://x</Calculation></URL>"_s + object,
            { u"Action: = Reload"_s, u"Object Name: ~ obj"_s, u"URL: ~ http://x"_s, u"URL Custom?: = cu"_s } },
        { "view", "30", u"<View value=\"Table\"/>"_s, { u"View: = Table"_s } },
        { "scroll", "81", u"<ScrollOperation value=\"Home\"/>"_s, { u"To: = Home"_s } },
        { "orientations", "176", u"<AllowedOrientations value=\"Portrait\"/>"_s, { u"Orientations: = Portrait"_s } },
        { "window state", "31", u"<WindowState value=\"Maximize\"/>"_s, { u"State: = Maximize"_s } },
        { "arrange", "120", u"<WindowArrangement value=\"Tile\"/>"_s, { u"Arrangement: = Tile"_s } },
    });
}

TEST(StepOptions, FieldsValuesRecordsAndFind)
{
    const QString serial = u"<NoInteract state=\"nd\"/>"_s + kField + kRepetition;
    expectRows({
        { "variable", "141",
            calc(u"Value"_s, u"v"_s) + calc(u"Repetition"_s, u"2"_s) + u"<Name>$var</Name>"_s,
            { u"Name: = $var"_s, u"Content: ~ v"_s, u"Repetition: ~ 2"_s } },
        { "variable, first repetition", "141", calc(u"Value"_s, u"v"_s) + calc(u"Repetition"_s, u"1"_s) + u"<Name>$var</Name>"_s,
            { u"Name: = $var"_s, u"Content: ~ v"_s } },
        { "variable, repetition with a blank", "141", calc(u"Repetition"_s, u"1 "_s) + u"<Name>$v</Name>"_s,
            { u"Name: = $v"_s, u"Repetition: ~ 1 "_s } },
        { "go to field", "157", kField + kRepetition, { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s } },
        { "copy", "17", kField + kRepetition + u"<SelectAll state=\"sa\"/>"_s,
            { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s, u"Select All?: = sa"_s } },
        { "field without table", "17", u"<Field name=\"F\"/>"_s, { u"Field Name: = ::F"_s } },
        { "field without name", "17", u"<Field table=\"T\"/>"_s, {} },
        { "cut and paste", "11 12 46 47 48 49",
            kField + kRepetition + u"<NoStyle state=\"ns\"/><SelectAll state=\"sa\"/><LinkAvail state=\"la\"/>"_s,
            { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s, u"Without Style?: = ns"_s, u"Select All?: = sa"_s,
                u"Link Available?: = la"_s } },
        { "export field contents", "40", kField + kRepetition + u"<NoInteract state=\"nd\"/>"_s,
            { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s, u"No Dialog?: = nd"_s } },
        { "set field by name", "116", kField + kRepetition + u"<Calculation>val</Calculation>"_s,
            { u"Field Name: = T::F"_s, u"Value: ~ val"_s } },
        { "set field", "76", kField + kRepetition + u"<Calculation>val</Calculation>"_s,
            { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s, u"Value: ~ val"_s } },
        { "set selection", "130", kField + kRepetition + calc(u"StartPosition"_s, u"s"_s) + calc(u"EndPosition"_s, u"e"_s),
            { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s, u"Start: ~ s"_s, u"End: ~ e"_s } },
        { "replace with serial numbers", "91",
            serial
                + u"<With value=\"SerialNumbers\"/><SerialNumbers UseEntryOptions=\"ueo\" InitialValue=\"100\" "
                  "Increment=\"5\" UpdateEntryOptions=\"upd\"/>"_s,
            { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s, u"No Dialog?: = nd"_s, u"With: = SerialNumbers"_s,
                u"Use Entry Options?: = ueo"_s, u"Initial Value: = 100"_s, u"Increment: = 5"_s,
                u"Update Entry Options?: = upd"_s } },
        { "replace with a calculation", "91",
            serial + u"<With value=\"Calculation\"/><Calculation value=\"calc\">text</Calculation>"_s,
            { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s, u"No Dialog?: = nd"_s, u"With: = Calculation"_s,
                u"Calculation: ~ calc"_s } },
        { "replace with nothing more", "91",
            serial + u"<With value=\"None\"/><SerialNumbers InitialValue=\"1\"/><Calculation value=\"c\"/>"_s,
            { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s, u"No Dialog?: = nd"_s, u"With: = None"_s } },
        { "select all comes first", "18", kField + kRepetition + u"<SelectAll state=\"sa\"/>"_s,
            { u"Select All?: = sa"_s, u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s } },
        { "sort by field", "154", kField + kRepetition + u"<SortRecordsByField value=\"asc\"/>"_s,
            { u"Sort Order?: = asc"_s, u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s } },
        { "insert with style", "13 14 60",
            u"<Field table=\"T\" id=\"7\" name=\"F\" repetition=\"2\"/><NoStyle state=\"ns\"/>"
            "<SelectAll state=\"sa\"/><LinkAvail state=\"la\"/>"_s,
            { u"Target: ~ T::F [rep:2]"_s, u"Without Style?: = ns"_s, u"Select All?: = sa"_s,
                u"Link Available?: = la"_s } },
        { "insert text", "61", u"<Text>hello</Text><SelectAll state=\"sa\"/>"_s,
            { u"Target: ~ [CURRENT FIELD]"_s, u"Text: = hello"_s, u"Select All?: = sa"_s } },
        { "insert calculated result", "77",
            u"<Field>$v</Field><Calculation>c</Calculation><SelectAll state=\"sa\"/>"_s,
            { u"Target: ~ $v"_s, u"Calculation: ~ c"_s, u"Select All?: = sa"_s } },
        { "insert from URL", "160",
            kField + u"<Calculation>url</Calculation>"_s + calc(u"CURLOptions"_s, u"--head"_s)
                + u"<NoInteract state=\"nd\"/><SelectAll state=\"sa\"/><VerifySSLCertificates state=\"ssl\"/>"
                  "<DontEncodeURL state=\"enc\"/>"_s,
            { u"Target: ~ T::F"_s, u"URL: ~ url"_s, u"Options: ~ --head"_s, u"No Dialog?: = nd"_s,
                u"Select All?: = sa"_s, u"Verify SSL?: = ssl"_s, u"Don't encode URL?: = enc"_s } },
        { "set field by name", "147", calc(u"TargetName"_s, u"tn"_s) + calc(u"Result"_s, u"rs"_s),
            { u"Target Field: ~ tn"_s, u"Value: ~ rs"_s } },
        { "comment-like text by calculation", "67",
            u"<ContentType value=\"Calculation\"/><Calculation>c</Calculation><Text>t</Text>"_s,
            { u"Calculation: ~ c"_s } },
        { "text", "67", u"<ContentType value=\"Text\"/><Calculation>c</Calculation><Text>t</Text>"_s,
            { u"Text: ~ t"_s } },
        { "no content type", "67", u"<Text>t</Text>"_s, { u"Text: ~ t"_s } },
        { "find and replace", "128",
            u"<FindReplaceOperation type=\"ReplaceAll\" direction=\"Forward\" MatchCase=\"mc\" "
            "MatchWholeWords=\"mw\" AcrossOptions=\"All\" WithinOptions=\"Current\"/>"_s
                + calc(u"FindCalc"_s, u"f"_s) + calc(u"ReplaceCalc"_s, u"r"_s) + u"<NoInteract state=\"nd\"/>"_s,
            { u"Operation?: = ReplaceAll"_s, u"Find: ~ f"_s, u"Replace With: ~ r"_s, u"Direction?: = Forward"_s,
                u"Match Case?: = mc"_s, u"Match Whole Words Only?: = mw"_s, u"Search Across?: = All records"_s,
                u"Search Within?: = Current fields"_s, u"No Dialog?: = nd"_s } },
        { "find and replace without operation", "128", QString(),
            { u"Search Across?: =  records"_s, u"Search Within?: =  fields"_s } },
        { "find matching", "155", u"<FindMatchingRecordsByField value=\"Constrain\"/>"_s,
            { u"Find Type: ~ Constrain"_s } },
        { "truncate table", "182", u"<BaseTable id=\"1\" name=\"Base\"/><NoInteract state=\"nd\"/>"_s,
            { u"Target Table: = Base"_s, u"No Dialog?: = nd"_s } },
        { "commit keeping validation", "75",
            u"<NoInteract state=\"nd\"/><Option state=\"True\"/><ESSForceCommit state=\"ess\"/>"_s,
            { u"Skip Data Entry Validation?: = False"_s, u"Override ESS Locking Conflicts?: = ess"_s,
                u"No Dialog?: = nd"_s } },
        { "commit skipping validation", "75", u"<Option state=\"False\"/>"_s,
            { u"Skip Data Entry Validation?: = True"_s } },
        { "commit without option", "75", QString(), { u"Skip Data Entry Validation?: = True"_s } },
    });
}

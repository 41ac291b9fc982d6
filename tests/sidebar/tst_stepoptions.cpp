/*
 * Checks the options table of the sidebar for script steps against expected rows, with one test
 * per family of step ids. stepNode and optionsOf place a step body as the second Step of a
 * one-script document and render it with SidebarGenerator::scriptStepOptionsHTML. rowLines reads
 * the returned table back into one text line per row, so expectations are plain strings rather
 * than markup. expectRows walks StepCase tables and checks that every listed id yields the two
 * common rows plus the case's rows; it then replays each body through hostileVariants and requires
 * output that passes expectInert and still reads as rows only. The last two tests render the page
 * of every step in whole loaded DDR sets, taken from sample folders or from a generator script.
 */
#include "sidebartestsupport.h"

#include "common/loadedddr.h"

#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;
using namespace vantrel;
using namespace vantrel::test;

namespace {

// A script whose second step is the one under test.
XmlNode stepNode(XmlDocument &holder, const QString &id, const QString &body)
{
    // Assigning the parsed document to the caller's holder keeps the returned node inside a live
    // document, so holder must outlive every use of that node. A comment step with id 89 comes
    // first, which makes the step under test the second Step and its "Script Line:" row read 2.
    // Its name "Step &amp; Co" must come out as "Step & Co" once rowLines unescapes it. id and
    // body are spliced in raw, so body must be a well-formed fragment and id must not hold a
    // double quote, or parsing fails.
    holder = parseXml(u"<FMPReport><File><ScriptCatalog><Script id=\"1\" name=\"S\"><StepList>"
                      "<Step enable=\"True\" id=\"89\" name=\"# (comment)\"/>"
                      "<Step enable=\"True\" id=\""_s
        + id + u"\" name=\"Step &amp; Co\">"_s + body
        + u"</Step></StepList></Script></ScriptCatalog></File></FMPReport>"_s);
    // Step[2] picks a Step that is the second Step child of its parent; only the StepList here has
    // two, so the step built from id and body is the one selected.
    return xpathFirstNode(holder.rootElement(), "//Step[2]");
}

// Renders the options table of one step id and body, returning the bare table markup, or an empty
// string for ids the generator gives no options.
QString optionsOf(const QString &id, const QString &body)
{
    // The document is declared here so that it stays alive until the generator has built its
    // string from the node inside it.
    XmlDocument holder;
    const BrowserItemPtr item = makeItem(u"step"_s, XMLQueryType::step, stepNode(holder, id, body));
    return SidebarGenerator().scriptStepOptionsHTML(*item);
}

// Turns the escapes the generator emits back into text, so expected rows can be written literally.
// "&amp;" is replaced last: "&amp;lt;" passes the "&lt;" step unchanged and only then becomes
// "&lt;", so text that held an escaped entity still reads as that entity instead of turning into
// "<". Entities not listed here, such as "&quot;", stay as written in the lines.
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
    // 7 is the length of "<table>", and end is where "</table>" (8 characters) starts. For
    // "<table></table>", at and end are both 7, the loop never runs and the list stays empty.
    qsizetype at = 7;
    const qsizetype end = table.size() - 8;
    while (at < end) {
        const QRegularExpressionMatch match
            = row.match(table, at, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
        if (!match.hasMatch() || match.capturedStart() != at) {
            lines.append(u"?? "_s + table.mid(at));
            break;
        }
        // Group 5 only takes part when the header alternative matched; otherwise its start is -1
        // and the value-row groups hold the row.
        if (match.capturedStart(5) >= 0) {
            lines.append(u"# "_s + unescaped(match.captured(5)));
        } else {
            // The security class wins over the span class, so a password given as a calculation
            // reads "label * value" rather than "label ~ value".
            const QString kind = !match.captured(2).isEmpty() ? u" * "_s
                : match.captured(3) == u"calculation"         ? u" ~ "_s
                                                              : u" = "_s;
            lines.append(unescaped(match.captured(1)) + kind + unescaped(match.captured(4)));
        }
        // Every match takes at least the fixed row tags, so at always moves forward and the loop
        // ends at or before end.
        at = match.capturedEnd();
    }
    return lines;
}

// One expectation: a body to place in the step, the ids that must all render it alike, and the
// rows the table should hold.
struct StepCase {
    // Printed with the id when an expectation fails; two cases may share a name.
    const char *name;
    // Split on single spaces, so two blanks in a row would add an empty id to the run.
    const char *ids; // blank-separated: every id shows the same rows
    QString body; // the children of the Step element
    // An empty list means the table holds only those two common rows.
    QStringList rows; // after "Script Line:" and "Step:"
};

// Markup, entities, quotes, tabs and line breaks, as a DDR may hold them.
const QString kHostile = u"&lt;img src=x onerror=alert(1)&gt;&quot;q&quot; &apos;a&apos;&#13;&#10;&#9;end"_s;

// The body with the text of every element, and then also every attribute
// value, replaced by hostile text.
QStringList hostileVariants(const QString &body)
{
    // Matches each run of text between a ">" and the next "<", whitespace included. With the
    // replacement, "<Calculation>v</Calculation>" becomes "<Calculation>" + kHostile +
    // "</Calculation>", while empty elements and the tags themselves stay as they were.
    static const QRegularExpression text(u">[^<]+<"_s);
    // Matches each attribute value written as ="...", ids and names included. kHostile carries no
    // raw double quote and no raw "<", only entities, so the text it is put into stays well formed
    // in both places. For the same reason this second pass cannot match inside text already
    // replaced by the first.
    static const QRegularExpression attribute(u"=\"[^\"]*\""_s);
    QString texts = body;
    texts.replace(text, u">"_s + kHostile + u"<"_s);
    QString all = texts;
    all.replace(attribute, u"=\""_s + kHostile + u"\""_s);
    // The first variant changes only element texts, the second also every attribute value. An
    // empty body gives two empty variants, so the hostile pass then repeats the empty case.
    return { texts, all };
}

// Every case shows its rows for each of its ids, and stays inert when its
// values are hostile.
void expectRows(const std::vector<StepCase> &cases)
{
    for (const StepCase &c : cases) {
        // Each case runs once per id, so every member of a family of ids that share one rendering
        // is checked on its own.
        for (const QString &id : QString::fromLatin1(c.ids).split(u' ')) {
            const QStringList lines = rowLines(optionsOf(id, c.body));
            // The two rows every step shows come first: the line number of the second step and its
            // unescaped name.
            const QStringList expected = QStringList { u"Script Line: = 2"_s, u"Step: = Step & Co"_s } + c.rows;
            // Joining with "|" compares the whole table at once and prints both sides as single
            // strings when they differ, with the case name and id.
            EXPECT_EQ(lines.join(u'|'), expected.join(u'|')) << c.name << ", id " << id.toStdString();
            // Hostile bodies are not compared with rows, since replaced attributes can change
            // which rows appear at all. They must only render inert and still parse.
            for (const QString &hostile : hostileVariants(c.body)) {
                const QString table = optionsOf(id, hostile);
                expectInert(table, std::string(c.name) + ", hostile, id " + id.toStdString());
                EXPECT_FALSE(rowLines(table).join(u'|').contains(u"??"_s)) << c.name;
            }
        }
    }
}

// A field reference with a table, which most steps show as "Field Name: = T::F".
const QString kField = u"<Field table=\"T\" id=\"7\" name=\"F\"/>"_s;
// A repetition given by calculation, shown as "Repetition: ~ rep" by the steps that read it.
const QString kRepetition = u"<Repetition><Calculation>rep</Calculation></Repetition>"_s;
// Two paths joined by ";", which the generator shows as one value with each path on its own line.
const QString kPaths = u"<UniversalPathList type=\"Reference\">file:a.txt;filemac:/b/c.txt</UniversalPathList>"_s;
// The form kPaths takes after rowLines turns each "<br>" into a line break.
const QString kPathRows = u"file:a.txt\nfilemac:/b/c.txt"_s;

// Wraps text in a Calculation child of the named element: calc("Height", "h") gives
// "<Height><Calculation>h</Calculation></Height>".
QString calc(const QString &element, const QString &text)
{
    return u'<' + element + u"><Calculation>"_s + text + u"</Calculation></"_s + element + u'>';
}

// Renders the page of every step of every loaded file as the window would;
// every page must be inert. Returns how many steps showed option rows.
int expectEveryStepPageInert(const QString &summary)
{
    // A summary that fails to load is reported and counted as zero steps, so the loop over
    // summaries goes on with the rest.
    const QueryControllerPtr engine = loadDDRIntoController(summary);
    EXPECT_TRUE(engine) << summary.toStdString();
    if (!engine)
        return 0;
    // The page frame around an empty body. head is everything up to and including "<body>" (6
    // characters), so every step page must start with the same frame and end with the tail.
    const QString frame = wrapInHTMLPage({});
    const QString head = frame.left(frame.indexOf(u"<body>"_s) + 6);
    const QString tail = u"</body></html>"_s;
    int withOptions = 0;
    // Files without a parsed document are skipped rather than failed.
    for (const XMLFileDataPtr &file : engine->xmlFileDataArray()) {
        if (!file->xmlDocument || file->xmlDocument->isNull())
            continue;
        // Only steps that sit directly inside the StepList of a script are rendered.
        for (const XmlNode &step : xpathNodes(file->xmlDocument->rootElement(), "//Script/StepList/Step")) {
            const BrowserItemPtr item = BrowserItem::create(step.name(), XMLQueryType::step, step, engine);
            // The whole sidebar page for the step. Once the frame is found intact, only the part
            // between head and tail is checked for inertness.
            const QString page = engine->sidebarHTMLForBrowserItem(*item);
            const std::string context = summary.toStdString() + " step " + attributeValue(step, "id").toStdString();
            EXPECT_TRUE(page.startsWith(head) && page.endsWith(tail)) << context;
            expectInert(page.mid(head.size(), page.size() - head.size() - tail.size()), context);
            const QString options = engine->sidebarGenerator().scriptStepOptionsHTML(*item);
            if (rowLines(options).size() > 2)
                ++withOptions;
        }
    }
    // The count lets callers demand that enough steps had options for the run to mean something.
    return withOptions;
}

} // namespace

// An item without a node gives "<table></table>", which rowLines reads as no rows. Each body in
// the unknown-id loop holds a Script element that id 1 would show as a "Script:" row, so getting
// only the two common rows proves that ids such as "01", " 1" or "1.0" are not matched as 1.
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
    // With id 1, the Script child of this third step shows as "Script: = Called", right after its
    // line number.
    const BrowserItemPtr third
        = makeItem(u"s"_s, XMLQueryType::step, xpathFirstNode(document.rootElement(), "./Step[3]"));
    EXPECT_EQ(rowLines(SidebarGenerator().scriptStepOptionsHTML(*third)),
        QStringList({ u"Script Line: = 3"_s, u"Script: = Called"_s }));
    // A step without any id attribute still gets its line number and its name, and no rows that
    // depend on an id.
    const XmlDocument withoutId = parseXml(u"<StepList><Step name=\"n\"/></StepList>"_s);
    EXPECT_EQ(rowLines(SidebarGenerator().scriptStepOptionsHTML(
                  *makeItem(u"s"_s, XMLQueryType::step, xpathFirstNode(withoutId.rootElement(), "./Step")))),
        QStringList({ u"Script Line: = 1"_s, u"Step: = n"_s }));
}

// A calculated script name made only of blanks and line breaks leaves the named script shown. A
// non-blank one shows, trimmed of its line breaks, as "Script Name Calc:" in place of the
// "Script:" row. Ids 85, 86, 115 and 168 read the Set element as "On?", while id 94 reads the same
// element as "Use System Formats?".
TEST(StepOptions, ScriptCallsFlowControlAndSwitches)
{
    // Ids 1, 148 and 164 share the rows of a script call. A pause without a PauseTime element
    // shows only its duration. Empty bodies, as in "no script at all" and "no dialog absent",
    // still give a table holding only the common rows, which the hostile pass relies on.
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

// Enumerated values such as layout destinations and animations are split into words with a leading
// blank: "SelectedLayout" shows as " Selected Layout", hence two blanks after "=" in those rows.
// For id 74, CurrentLayout shows "[Current Layout]" and a missing destination shows an error text.
// A number destination without its calculation shows nothing at all.
TEST(StepOptions, LayoutsWindowsNavigationAndObjects)
{
    // The new-window part of a body: a name, four size and position calculations and the style
    // attributes, reused by the related-records case.
    const QString newWindow = calc(u"Name"_s, u"wname"_s) + calc(u"Height"_s, u"h"_s) + calc(u"Width"_s, u"w"_s)
        + calc(u"DistanceFromTop"_s, u"t"_s) + calc(u"DistanceFromLeft"_s, u"l"_s)
        + u"<NewWndStyles Style=\"Document\" Close=\"c\" Minimize=\"mi\" Maximize=\"ma\" ZoomControlArea=\"z\" "
          "Resize=\"r\" DimParentWindow=\"d\" MenuBar=\"mb\" Toolbars=\"tb\"/>"_s;
    // The rows that the geometry and style produce, in this order; the window name row comes
    // before them on its own.
    const QStringList windowRows = { u"Height: ~ h"_s, u"Width: ~ w"_s, u"Distance From Top: ~ t"_s,
        u"Distance From Left: ~ l"_s, u"Style: = Document"_s, u"Close?: = c"_s, u"Minimize?: = mi"_s,
        u"Maximize?: = ma"_s, u"Zoom Control?: = z"_s, u"Resize?: = r"_s, u"Dim Parent Window?: = d"_s,
        u"Menu Bar?: = mb"_s, u"Toolbars?: = tb"_s };
    // One body for ids 123, 121 and 124, of which only 124 shows the NewName calculation as a "New
    // Name:" row.
    const QString window = u"<Window value=\"ByName\"/><LimitToWindowsOfCurrentFile state=\"cur\"/>"_s
        + calc(u"Name"_s, u"win"_s) + calc(u"NewName"_s, u"nn"_s);
    // Ids 145 and 167 show both calculations, while id 180 shows only the object name.
    const QString object = calc(u"ObjectName"_s, u"obj"_s) + calc(u"Repetition"_s, u"2"_s);

    // The related-records case for id 74 shows its new-window rows after "New Window?", with
    // "Window Name:" first. The web viewer case places the object name between Action and URL and
    // shows the custom flag of the URL last.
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
        { "layout by number", "74", u"<LayoutDestination value=\"LayoutNumberByCalc\"/>"_s + calc(u"Layout"_s, u"3"_s),
            { u"Layout Number: ~ 3"_s } },
        { "layout by number without calculation", "74", u"<LayoutDestination value=\"LayoutNumberByCalc\"/>"_s, {} },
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

// A variable repetition is hidden only when its text is exactly "1": "1 " with a trailing blank
// still shows. A field without a table shows as "::F", and one without a name shows no field row
// at all. For id 75, an Option state of "True" reads "Skip Data Entry Validation?: = False", and a
// missing Option reads True.
TEST(StepOptions, FieldsValuesRecordsAndFind)
{
    // The common start of the replace-field cases. The With value then decides whether
    // serial-number rows or a calculation row follow, and "None" drops both even when their
    // elements are present.
    const QString serial = u"<NoInteract state=\"nd\"/>"_s + kField + kRepetition;
    // Find and replace appends words to its values, so "All" shows as "All records"; without its
    // element, the suffixes stand alone after a blank. Insert steps show a repetition attribute as
    // " [rep:2]" after the field and fall back to "[CURRENT FIELD]" when no field is given. Ids 18
    // and 154 show their own flag before the field rows.
    expectRows({
        { "variable", "141", calc(u"Value"_s, u"v"_s) + calc(u"Repetition"_s, u"2"_s) + u"<Name>$var</Name>"_s,
            { u"Name: = $var"_s, u"Content: ~ v"_s, u"Repetition: ~ 2"_s } },
        { "variable, first repetition", "141",
            calc(u"Value"_s, u"v"_s) + calc(u"Repetition"_s, u"1"_s) + u"<Name>$var</Name>"_s,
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
        { "set selection", "130",
            kField + kRepetition + calc(u"StartPosition"_s, u"s"_s) + calc(u"EndPosition"_s, u"e"_s),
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
        { "insert calculated result", "77", u"<Field>$v</Field><Calculation>c</Calculation><SelectAll state=\"sa\"/>"_s,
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

// A button with no calculation is left out even when it commits, and the commit state of the
// others labels them "(COMMIT)" or "(no commit)". An input field with a table and id but no name
// shows "T::<Field Missing>" and, having no label, no label row. A field with an id only gives no
// input rows at all.
TEST(StepOptions, CustomDialogsFileDialogsAndDeviceInput)
{
    // The field and repetition every device case ends with.
    const QString fieldRows = kField + kRepetition;
    // The rows kField and kRepetition give, always last in the device cases.
    const QStringList fieldLines = { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s };
    // Camera choice and resolution, given to every device source; whether their rows appear
    // depends only on the InsertFrom value.
    const QString camera = u"<Camera choice=\"Back\"/><Resolution choice=\"Full\"/>"_s;
    // Duration limit, its calculation and the start flag, also given to every device source.
    const QString duration = u"<MaxDuration state=\"lim\"><Calculation>30</Calculation></MaxDuration>"
                             "<StartImmediately state=\"now\"/>"_s;
    const QStringList cameraLines = { u"Which Camera: = Back"_s, u"Resolution: = Full"_s };
    // The rows of the duration options, shown only for sources that record.
    const QStringList durationLines
        = { u"Max Duration Limit?: = lim"_s, u"Max Duration: ~ 30"_s, u"Start Immediately?: = now"_s };
    // Wraps the options in DeviceOptions after the InsertFrom choice and appends the field and
    // repetition, so each source shows its rows between "Insert From:" and the field rows.
    const auto device = [&](const QString &from, const QString &options) -> QString {
        return u"<InsertFrom value=\""_s + from + u"\"/><DeviceOptions>"_s + options + u"</DeviceOptions>"_s
            + fieldRows;
    };

    // Camera shows the camera rows, video camera both groups, microphone only the duration rows
    // and photo library neither, though all are given the same options. A bar code types value of
    // 5 has bits 0 and 2 set, which gives "Code 39, Code 128".
    expectRows({
        { "custom dialog", "87",
            calc(u"Title"_s, u"title"_s) + calc(u"Message"_s, u"msg"_s)
                + u"<Buttons><Button CommitState=\"True\"><Calculation>OK</Calculation></Button>"
                  "<Button CommitState=\"False\"><Calculation>Cancel</Calculation></Button>"
                  "<Button CommitState=\"True\"/></Buttons><InputFields>"
                  "<InputField UsePasswordCharacter=\"pw1\"><Field table=\"T\" id=\"1\" name=\"F\" repetition=\"2\"/>"
                  "<Calculation>lab1</Calculation></InputField>"
                  "<InputField><Field repetition=\"4\">$var</Field><Calculation>lab2</Calculation></InputField>"
                  "<InputField UsePasswordCharacter=\"pw3\"><Field table=\"T\" id=\"3\"/></InputField>"
                  "</InputFields>"_s,
            { u"Title: ~ title"_s, u"Message: ~ msg"_s, u"Button 1 (COMMIT): ~ OK"_s,
                u"Button 2 (no commit): ~ Cancel"_s, u"Input 1 Field: = T::F"_s, u"Input 1 Repetition: = 2"_s,
                u"Input 1 Password Char: = pw1"_s, u"Input 1 Label: ~ lab1"_s, u"Input 2 Variable: = $var"_s,
                u"Input 2 Repetition: = 4"_s, u"Input 2 Label: ~ lab2"_s, u"Input 3 Field: = T::<Field Missing>"_s,
                u"Input 3 Password Char: = pw3"_s } },
        { "custom dialog, field with an id only", "87",
            u"<Buttons><Button><Calculation>OK</Calculation></Button></Buttons>"
            "<InputFields><InputField><Field id=\"5\"/></InputField></InputFields>"_s,
            { u"Button 1 (no commit): ~ OK"_s } },
        { "file dialog", "181",
            calc(u"DialogTitle"_s, u"dt"_s) + calc(u"DefaultLocation"_s, u"dl"_s)
                + u"<AllowFolderCreation state=\"af\"/>"_s,
            { u"Dialog Title: ~ dt"_s, u"Default Location: ~ dl"_s, u"Allow Folder Creation?: = af"_s } },
        { "camera", "161", device(u"Camera"_s, camera + duration),
            QStringList { u"Insert From: = Camera"_s } + cameraLines + fieldLines },
        { "video camera", "161", device(u"Video Camera"_s, camera + duration),
            QStringList { u"Insert From: = Video Camera"_s } + cameraLines + durationLines + fieldLines },
        { "microphone", "161", device(u"Microphone"_s, camera + duration),
            QStringList { u"Insert From: = Microphone"_s } + durationLines + fieldLines },
        { "bar code", "161", device(u"Bar Code"_s, u"<ScanFrom type=\"Camera\"/><BarCodes types=\"5\"/>"_s + camera),
            QStringList { u"Insert From: = Bar Code"_s, u"Scan From: = Camera"_s } + cameraLines
                + QStringList { u"Bar Code Types: = Code 39, Code 128"_s } + fieldLines },
        { "signature", "161",
            device(u"Signature"_s,
                calc(u"Title"_s, u"t"_s) + calc(u"Message"_s, u"m"_s) + calc(u"Prompt"_s, u"p"_s)
                    + u"<Presentation choice=\"Full\"/>"_s),
            QStringList { u"Insert From: = Signature"_s, u"Title: ~ t"_s, u"Message: ~ m"_s, u"Prompt: ~ p"_s,
                u"Presentation: = Full"_s }
                + fieldLines },
        { "photo library", "161", device(u"Photo Library"_s, camera + duration),
            QStringList { u"Insert From: = Photo Library"_s } + fieldLines },
    });

    // Bar code kinds: only bits 0 to 50 of a whole, positive number.
    const struct {
        // The text of the types attribute, as written in the document.
        const char *types;
        // The expected names joined by ", ", or empty when no row should appear.
        QString names;
    } masks[] = {
        { "0", {} },
        { "abc", {} },
        { "-1", {} },
        { "5x", {} },
        { "2251799813685248", {} }, // 2^51
        { "3", u"Code 39, Code 93"_s },
        { "1125899906842624", u"BARCODE_BITMASK32 UNDEFINED FLAG (Outside checked range (1125899906842624))"_s },
    };
    // Zero, non-numbers, negatives, trailing letters and 2^51 give no row. Mask 3 sets bits 0 and
    // 1; with 5 above, this puts Code 39 at bit 0, Code 93 at bit 1 and Code 128 at bit 2. 2^50
    // lies inside the range but has no name.
    for (const auto &mask : masks) {
        // Only the types attribute varies, and no camera elements are given, so no camera rows
        // appear.
        const QStringList lines = rowLines(optionsOf(u"161"_s,
            u"<InsertFrom value=\"Bar Code\"/><DeviceOptions><BarCodes types=\""_s + QString::fromLatin1(mask.types)
                + u"\"/></DeviceOptions>"_s));
        // The row is left out, not shown empty, when the mask names nothing.
        const QStringList expected
            = QStringList { u"Script Line: = 2"_s, u"Step: = Step & Co"_s, u"Insert From: = Bar Code"_s }
            + (mask.names.isEmpty() ? QStringList() : QStringList { u"Bar Code Types: = "_s + mask.names });
        // Compared as lists, so a failure shows each line on its own with the mask text.
        EXPECT_EQ(lines, expected) << mask.types;
    }
}

// Each step reads its own subset of the shared bodies and orders its rows its own way. Snapshot
// saving (152) ignores the dialog and auto-open flags, while spreadsheet saving (143) shows them
// all. Section rows such as "Security", "View", "Filters", "Event" and "Profile" have no colon and
// a one-blank value, and appear even when their elements are missing.
TEST(StepOptions, FilesSavingSendingAndImporting)
{
    // Flags and paths shared by the save and export steps; each id picks the ones it shows.
    const QString save = u"<NoInteract state=\"nd\"/><Restore state=\"rs\"/><AutoOpen state=\"ao\"/>"
                         "<CreateEmail state=\"ce\"/><CreateDirectories state=\"cd\"/>"_s
        + kPaths;
    // The dialog options of the insert-file step. With enable="False", none of its rows appear,
    // and a dialog without a FilterList still shows the "Filters" section row. Filters are
    // numbered in order, each with a "List:" row.
    const QString dialog = u"<DialogOptions enable=\"True\" asFile=\"af\"><name>pick</name><Storage type=\"Embed\"/>"
                           "<Compress type=\"Never\"/><FilterList>"
                           "<Filter id=\"1\"><name><Calculation>Images</Calculation></name><List>*.png</List></Filter>"
                           "<Filter id=\"2\"><name><Calculation>Text</Calculation></name><List>*.txt</List></Filter>"
                           "</FilterList></DialogOptions>"_s;
    // One profile holding every attribute that step 117 and steps 35 and 139 read; in both, the
    // password attribute must land in a security cell.
    const QString profile = u"<Profile DataType=\"CSV\" FirstRowIsData=\"fr\" dsn=\"dsn\" UserName=\"user\" "
                            "password=\"s3cret\" flags=\"fl\" QueryType=\"qt\" SelectedSheet=\"ss\" "
                            "WorksheetName=\"wn\" IncludeEnclosedFolders=\"ief\" PictureAndMovieImport=\"pmi\" "
                            "ImportByReference=\"ibr\" DeviceName=\"dev\" DownloadType=\"dt\" "
                            "NumImagesToImport=\"9\" DownloadLocation=\"dlo\" CustomFolderName=\"cfn\" "
                            "ThumbnailSize=\"ts\" XMLType=\"xt\" XSLType=\"st\"><QueryCalc><Calculation>qc"
                            "</Calculation></QueryCalc><Query>q</Query><XMLFile>file:x.xml;file:y.xml</XMLFile>"
                            "<XMLHttp>xh</XMLHttp><XSLFile>file:s.xsl;file:t.xsl</XSLFile><XSLHttp>sh</XSLHttp>"
                            "</Profile>"_s;

    // Import (35, 139) shows XMLFile and XSLFile as raw text joined by ";", whereas kPaths is
    // split into lines. Target fields are grouped by their map: Import and Match each count their
    // fields, and other maps land under Skipped. Each field carries its bracketed source number, a
    // nameless field shows as "<undefined>", and "Skip" also gets the unknown-type note. Without a
    // Table element the table shows "<undefined>".
    expectRows({
        { "open and store paths", "56 158 159", kPaths, { u"Store: = Reference"_s, u"Path List: ~ "_s + kPathRows } },
        { "save a copy", "95", u"<NoInteract state=\"nd\"/>"_s + kPaths,
            { u"No Dialog?: = nd"_s, u"Path List: ~ "_s + kPathRows } },
        { "save records as snapshot", "152", u"<SaveType value=\"Found\"/>"_s + save,
            { u"Records: = Found"_s, u"Create Email?: = ce"_s, u"Path List: ~ "_s + kPathRows,
                u"Create Directories?: = cd"_s } },
        { "save records", "37", u"<SaveAsType value=\"Clone\"/>"_s + save,
            { u"No Dialog?: = nd"_s, u"Auto-Open?: = ao"_s, u"Create Email?: = ce"_s, u"Save Type?: = Clone"_s,
                u"Path List: ~ "_s + kPathRows, u"Create Directories?: = cd"_s } },
        { "export field contents", "132", kField + kRepetition + save,
            { u"Field Name: = T::F"_s, u"Repetition: ~ rep"_s, u"Auto-Open?: = ao"_s, u"Create Email?: = ce"_s,
                u"Path List: ~ "_s + kPathRows, u"Create Directories?: = cd"_s } },
        { "save as spreadsheet", "143",
            save
                + u"<Profile DataType=\"XLXS\" FirstRowIsData=\"fr\"/><SaveType value=\"Found\"/>"
                  "<UseFieldNames state=\"ufn\"/>"_s
                + calc(u"WorkSheet"_s, u"ws"_s) + calc(u"Title"_s, u"ti"_s) + calc(u"Subject"_s, u"su"_s)
                + calc(u"Author"_s, u"au"_s),
            { u"No Dialog?: = nd"_s, u"Restore?: = rs"_s, u"Auto-Open?: = ao"_s, u"Create Email?: = ce"_s,
                u"Format: = XLXS"_s, u"First Row Is Data?: = fr"_s, u"Path List: ~ "_s + kPathRows,
                u"Create Directories?: = cd"_s, u"Records: = Found"_s, u"Use Field Names?: = ufn"_s,
                u"Worksheet: = ws"_s, u"Title: = ti"_s, u"Subject: = su"_s, u"Author: = au"_s } },
        { "save as PDF", "144",
            save
                + u"<Option state=\"op\"/><PDFOptions source=\"src\"><Document compatibility=\"1.4\">"
                  "<Pages AllPages=\"ap\"><NumberFrom><Calculation>nf</Calculation></NumberFrom><PageRange>"
                  "<From><Calculation>pf</Calculation></From><To><Calculation>pt</Calculation></To></PageRange>"
                  "</Pages></Document><Security allowScreenReader=\"asr\" enableCopying=\"ec\" "
                  "controlEditing=\"ced\" controlPrinting=\"cpr\" requireControlEditPassword=\"rce\" "
                  "requireOpenPassword=\"rop\"/><View magnification=\"100\" pageLayout=\"pl\" show=\"sh\"/>"
                  "</PDFOptions>"_s,
            { u"No Dialog?: = nd"_s, u"Option?: = op"_s, u"Restore?: = rs"_s, u"Auto-Open?: = ao"_s,
                u"Create Email?: = ce"_s, u"Path List: ~ "_s + kPathRows, u"Create Directories?: = cd"_s,
                u"Source: = src"_s, u"Compatability: = 1.4"_s, u"All Pages: = ap"_s, u"Start Numbering: ~ nf"_s,
                u"Page Start: ~ pf"_s, u"Page End: ~ pt"_s, u"Security =  "_s, u"Allow Screen Reader?: = asr"_s,
                u"Enable Copying?: = ec"_s, u"Editing: = ced"_s, u"Printing: = cpr"_s,
                u"Require Edit Password?: = rce"_s, u"Require Open Password?: = rop"_s, u"View =  "_s,
                u"Magnification: = 100"_s, u"Page Layout: = pl"_s, u"Show: = sh"_s } },
        { "save as PDF without options", "144", QString(), { u"Security =  "_s, u"View =  "_s } },
        { "insert file with a dialog", "131", kField + kPaths + dialog,
            { u"Target: ~ T::F"_s, u"Store: = Reference"_s, u"Path(s): ~ "_s + kPathRows, u"Dialog Title: ~ pick"_s,
                u"As File?: = af"_s, u"Storage: = Embed"_s, u"Compress: = Never"_s, u"Filters =  "_s,
                u"Filter 1: = Images"_s, u"List: = *.png"_s, u"Filter 2: = Text"_s, u"List: = *.txt"_s } },
        { "insert file, dialog without filters", "131",
            u"<DialogOptions enable=\"True\"><name>pick</name></DialogOptions>"_s,
            { u"Target: ~ [CURRENT FIELD]"_s, u"Dialog Title: ~ pick"_s, u"Filters =  "_s } },
        { "insert file without a dialog", "131",
            kField + kPaths + QString(dialog).replace(u"enable=\"True\""_s, u"enable=\"False\""_s),
            { u"Target: ~ T::F"_s, u"Store: = Reference"_s, u"Path(s): ~ "_s + kPathRows } },
        { "send event", "57",
            u"<ContentType value=\"File\"/>"_s + kPaths
                + u"<Calculation>c</Calculation><Text>tx</Text><Event class=\"aevt\" id=\"odoc\" TargetName=\"tn\" "
                  "TargetType=\"tt\" BringTargetToForeground=\"fg\" WaitForCompletion=\"wc\" "
                  "CopyResultToClipBoard=\"cr\"/>"_s,
            { u"Content Type: = File"_s, u"File: ~ "_s + kPathRows, u"Calculation: ~ c"_s, u"Text: = tx"_s,
                u"Event =  "_s, u"Class: = aevt"_s, u"ID: = odoc"_s, u"TargetName: = tn"_s, u"TargetType: = tt"_s,
                u"Bring To Foreground?: = fg"_s, u"Wait For Completion?: = wc"_s,
                u"Copy Result To Clipboard?: = cr"_s } },
        { "execute SQL", "117", u"<NoInteract state=\"nd\"/>"_s + profile,
            { u"No Dialog?: = nd"_s, u"Profile =  "_s, u"Data Type: = CSV"_s, u"First Row Is Data?: = fr"_s,
                u"DSN: = dsn"_s, u"User Name: = user"_s, u"Password (hover to view): * s3cret"_s, u"Flags: = fl"_s,
                u"Query Type: = qt"_s, u"Query (calc): ~ qc"_s, u"Query (text): = q"_s } },
        { "execute SQL without profile", "117", QString(), { u"Profile =  "_s } },
        { "import records", "35 139",
            u"<NoInteract state=\"nd\"/><NotWinStep state=\"nws\"/><Restore state=\"rio\"/>"
            "<VerifySSLCertificates state=\"ssl\"/><DataSourceType value=\"File\"/>"_s
                + profile + kPaths + calc(u"XMLCalc"_s, u"xc"_s) + calc(u"XSLCalc"_s, u"sc"_s)
                + u"<ImportOptions method=\"Add\" SplitRepetitions=\"sr\" AutoEnter=\"ae\" "
                  "AddRemainingRecords=\"arr\" CharacterSet=\"UTF-8\" PreserveContainer=\"pc\" "
                  "MatchFieldNames=\"mfn\"/><Table id=\"1\" name=\"Target\"/><TargetFields>"
                  "<Field map=\"Import\" id=\"1\" name=\"A\"/><Field map=\"DoNotImport\" id=\"2\"/>"
                  "<Field map=\"Match\" id=\"3\" name=\"C\"/><Field map=\"Skip\" id=\"4\" name=\"D\"/>"
                  "<Field map=\"Import\" id=\"5\" name=\"E\"/></TargetFields>"_s,
            { u"No Dialog?: = nd"_s, u"Not Win Step?: = nws"_s, u"Restore Import Order?: = rio"_s,
                u"Verify SSL Cert?: = ssl"_s, u"Data Source Type: = File"_s, u"Data Type: = CSV"_s,
                u"First Row is Data?: = fr"_s, u"Path List: ~ "_s + kPathRows, u"Selected Sheet: = ss"_s,
                u"Worksheet Name: = wn"_s, u"Include Enclosed Folders?: = ief"_s, u"Picture and Movie Import?: = pmi"_s,
                u"Import References Only?: = ibr"_s, u"Device Name: = dev"_s, u"Download Type: = dt"_s,
                u"Number of Images to Import: = 9"_s, u"Download Location: = dlo"_s, u"Custom Folder Name: = cfn"_s,
                u"Thumbnail Size: = ts"_s, u"XML Import Type: = xt"_s, u"Path List: = file:x.xml;file:y.xml"_s,
                u"HTTP: = xh"_s, u"Path List: ~ xc"_s, u"XSLT Import Type: = st"_s,
                u"Path List: = file:s.xsl;file:t.xsl"_s, u"HTTP: = sh"_s, u"Path List: ~ sc"_s, u"DSN: = dsn"_s,
                u"User Name: = user"_s, u"Password (hover to view): * s3cret"_s, u"Flags: = fl"_s, u"Query: = q"_s,
                u"Query: ~ qc"_s, u"Method: = Add"_s, u"Split Repetitions?: = sr"_s, u"Auto Enter?: = ae"_s,
                u"Add Remaining Records?: = arr"_s, u"Character Set: = UTF-8"_s, u"Preserve Container?: = pc"_s,
                u"Match Field Names?: = mfn"_s, u"Table: = Target"_s, u"Matching Fields: 1 = C  [Source Field 3]"_s,
                u"Imported Fields: 2 = A  [Source Field 1]\nE  [Source Field 5]"_s,
                u"Skipped Fields: 2 = <undefined>  [Source Field 2]\nD  [Source Field 4] - UNKNOWN IMPORT TYPE (Skip)"_s } },
        { "import without table or fields", "35", QString(), { u"Table: = <undefined>"_s } },
    });
}

// Steps 134 to 138 read the same body differently: 135 shows only the account name, and 137 adds
// the operation. 134 shows "<unknown>" when the privilege set is missing or its name is empty. The
// escaped password "p&lt;w" reads "p<w" only after rowLines unescapes it.
TEST(StepOptions, AccountSteps)
{
    // Account name, password, change-password flag, dialog flag and operation, all in one body for
    // every account step.
    const QString account = calc(u"AccountName"_s, u"acct"_s) + calc(u"Password"_s, u"p&lt;w"_s)
        + u"<ChgPwdOnNextLogin value=\"chg\"/><NoInteract state=\"nd\"/><AccountOperation value=\"Enable\"/>"_s;
    expectRows({
        { "add account", "134", account + u"<PrivilegeSet name=\"Data Entry\"/>"_s,
            { u"Change Password Next Login?: = chg"_s, u"Account Name: ~ acct"_s, u"Password (hover to view): * p<w"_s,
                u"Privilege Set: = Data Entry"_s } },
        { "add account without privilege set or password", "134", calc(u"AccountName"_s, u"acct"_s),
            { u"Account Name: ~ acct"_s, u"Privilege Set: = <unknown>"_s } },
        { "add account with an unnamed privilege set", "134", u"<PrivilegeSet name=\"\"/>"_s,
            { u"Privilege Set: = <unknown>"_s } },
        { "delete account", "135", account, { u"Account Name: ~ acct"_s } },
        { "enable account", "137", account, { u"Operation: = Enable"_s, u"Account Name: ~ acct"_s } },
        { "reset password", "136", account,
            { u"Change Password Next Login?: = chg"_s, u"Account Name: ~ acct"_s,
                u"Password (hover to view): * p<w"_s } },
        { "re-login", "138", account,
            { u"No Dialog?: = nd"_s, u"Account Name: ~ acct"_s, u"Password (hover to view): * p<w"_s } },
        { "change password", "83",
            u"<NoInteract state=\"nd\"/>"_s + calc(u"OldPassword"_s, u"old"_s) + calc(u"NewPassword"_s, u"new"_s),
            { u"Old Password (hover to view): * old"_s, u"New Password (hover to view): * new"_s,
                u"No Dialog?: = nd"_s } },
    });

    // The password stays in the hover cell, escaped like any value.
    const QString page = optionsOf(u"138"_s, calc(u"Password"_s, u"&lt;b&gt;"_s));
    // Checks the raw markup: the password sits in the security cell as a calculation span and
    // keeps its escape, so no tag appears inside it.
    EXPECT_TRUE(page.contains(u"<td class=\"security\"><span class=\"calculation\">&lt;b&gt;</span></td>"_s));
}

// In the export case, XMLFile is split into lines while XSLFile stays as one text. Field lists
// show their count in the label and names joined by line breaks, a field without a table showing
// as "::C". Find requests are numbered by position, so the empty second request is skipped yet the
// third keeps number 3; a missing table or field shows "<undefined>", and a repetition shows as
// "[2]".
TEST(StepOptions, ExportFindRequestsAndSortOrder)
{
    // Sort rows number each element "of" the total and add "--" rows for a language, a summary
    // field and a value list; a value list without a name shows "<undefined>". An empty SortList
    // shows no rows beyond the common two.
    expectRows({
        { "export records", "36",
            u"<NoInteract state=\"nd\"/><Restore state=\"reo\"/><AutoOpen state=\"ao\"/><CreateEmail state=\"ce\"/>"
            "<Profile DataType=\"XML\" FirstRowIsData=\"fr\" XMLType=\"xt\" XSLType=\"st\">"
            "<XMLFile>file:x.xml;file:y.xml</XMLFile><XMLHttp>xh</XMLHttp><XSLFile>file:s.xsl;file:t.xsl</XSLFile>"
            "<XSLHttp>sh</XSLHttp></Profile><CreateDirectories state=\"cd\"/>"_s
                + calc(u"XMLCalc"_s, u"xc"_s) + calc(u"XSLCalc"_s, u"sc"_s)
                + u"<SaveType value=\"Found\"/><UseFieldNames state=\"ufn\"/>"_s + calc(u"WorkSheet"_s, u"ws"_s)
                + calc(u"Title"_s, u"ti"_s) + calc(u"Subject"_s, u"su"_s) + calc(u"Author"_s, u"au"_s) + kPaths
                + u"<ExportOptions FormatUsingCurrentLayout=\"fcl\" CharacterSet=\"UTF-8\"/>"
                  "<SummaryFields><Field table=\"T\" name=\"Total\"/></SummaryFields><ExportEntries>"
                  "<ExportEntry><Field table=\"T\" name=\"A\"/></ExportEntry>"
                  "<ExportEntry><Field table=\"U\" name=\"B\"/></ExportEntry>"
                  "<ExportEntry><Field name=\"C\"/></ExportEntry></ExportEntries>"_s,
            { u"No Dialog?: = nd"_s, u"Restore Export Order?: = reo"_s, u"Auto-Open?: = ao"_s, u"Create Email?: = ce"_s,
                u"Data Type: = XML"_s, u"First Row is Data?: = fr"_s, u"XML Import Type: = xt"_s,
                u"Path List: = file:x.xml\nfile:y.xml"_s, u"Create Directories?: = cd"_s, u"HTTP: = xh"_s,
                u"Path List: ~ xc"_s, u"XSLT Import Type: = st"_s, u"Path List: = file:s.xsl;file:t.xsl"_s,
                u"HTTP: = sh"_s, u"Path List: ~ sc"_s, u"Records: = Found"_s, u"Use Field Names?: = ufn"_s,
                u"Worksheet: = ws"_s, u"Title: = ti"_s, u"Subject: = su"_s, u"Author: = au"_s,
                u"Path List: ~ "_s + kPathRows, u"Format Using Current Layout: = fcl"_s, u"Character Set: = UTF-8"_s,
                u"Summary Fields: 1 = T::Total"_s, u"Export Fields: 3 = T::A\nU::B\n::C"_s } },
        { "find requests", "22 28 126 127",
            u"<Pause state=\"p\"/><Restore state=\"rs\"/><Query table=\"TO\">"
            "<RequestRow operation=\"Include\"><Criteria><Field table=\"T\" name=\"A\"/><Text>==x</Text></Criteria>"
            "<Criteria><Field name=\"B\" repetition=\"2\"/><Text>&gt;5</Text></Criteria></RequestRow>"
            "<RequestRow operation=\"Exclude\"/>"
            "<RequestRow operation=\"Exclude\"><Criteria><Text>*</Text></Criteria></RequestRow></Query>"_s,
            { u"Pause?: = p"_s, u"Restore?: = rs"_s, u"Table: = TO"_s,
                u"Request 1: (Include) = T::A  \u2799  ==x\n<undefined>::B[2]  \u2799  >5"_s,
                u"Request 3: (Exclude) = <undefined>::<undefined>  \u2799  *"_s } },
        { "sort", "39",
            u"<NoInteract state=\"nd\"/><Restore state=\"rs\"/><SortList>"
            "<Sort type=\"Ascending\"><PrimaryField><Field table=\"T\" name=\"A\"/></PrimaryField>"
            "<OverrideLanguage language=\"German\"/></Sort>"
            "<Sort type=\"Custom\"><PrimaryField><Field name=\"B\"/></PrimaryField><SummaryField><Field "
            "name=\"S\"/></SummaryField><ValueList id=\"1\"/></Sort></SortList>"_s,
            { u"No Dialog?: = nd"_s, u"Restore?: = rs"_s, u"Sort Element 1 of 2: = T::A   (Ascending)"_s,
                u"-- Language: = German"_s, u"Sort Element 2 of 2: = <undefined>::B   (Custom)"_s,
                u"-- Summary Field: = <undefined>::S"_s, u"-- Reorder by Value List: = <undefined>"_s } },
        { "sort without sort fields", "39", u"<SortList/>"_s, {} },
    });
}

// Each PlatformData gives an md5 row with the length of its hex text and, when it is not empty, a
// "-- as Text" row. An empty one gives the md5 of empty input with 0 characters. Steps 3 and 96
// show their calculation rows even when the body is empty.
TEST(StepOptions, WindowsPageFormatAndPrinting)
{
    // Like id 74, new window 122 shows no layout row for a number destination without its
    // calculation, and "[Current Layout]" for the current layout.
    expectRows({
        { "new window", "122",
            calc(u"Name"_s, u"wn"_s) + u"<LayoutDestination value=\"SelectedLayout\"/><Layout name=\"L\"/>"_s
                + calc(u"Height"_s, u"h"_s) + calc(u"Width"_s, u"w"_s) + calc(u"DistanceFromTop"_s, u"t"_s)
                + calc(u"DistanceFromLeft"_s, u"l"_s)
                + u"<NewWndStyles Style=\"Card\" Close=\"c\" Minimize=\"mi\" Maximize=\"ma\" ZoomControlArea=\"z\" "
                  "Resize=\"r\" DimParentWindow=\"d\" MenuBar=\"mb\" Toolbars=\"tb\"/>"_s,
            { u"Window Name: ~ wn"_s, u"Layout: = L"_s, u"Height: ~ h"_s, u"Width: ~ w"_s, u"Distance From Top: ~ t"_s,
                u"Distance From Left: ~ l"_s, u"Style: = Card"_s, u"Close?: = c"_s, u"Minimize?: = mi"_s,
                u"Maximize?: = ma"_s, u"Zoom Control?: = z"_s, u"Resize?: = r"_s, u"Dim Parent Window?: = d"_s,
                u"Menu Bar?: = mb"_s, u"Toolbars?: = tb"_s } },
        { "new window on the current layout", "122", u"<LayoutDestination value=\"CurrentLayout\"/>"_s,
            { u"Layout: = [Current Layout]"_s } },
        { "new window, layout number without calculation", "122",
            u"<LayoutDestination value=\"LayoutNumberByCalc\"/>"_s, {} },
        { "page setup", "42",
            u"<NoInteract state=\"nd\"/><Restore state=\"rs\"/><PageFormat PaperLeft=\"1\" PaperRight=\"2\" "
            "PaperTop=\"3\" PaperBottom=\"4\" PrintableWidth=\"5\" PrintableHeight=\"6\" ScaleFactor=\"7\" "
            "PageOrientation=\"Portrait\"><PlatformData PlatformType=\"Mac\">48656C6C6F</PlatformData>"
            "<PlatformData PlatformType=\"Win\">414243</PlatformData></PageFormat>"_s,
            { u"No Dialog?: = nd"_s, u"Restore?: = rs"_s, u"Paper Left: = 1"_s, u"Paper Right: = 2"_s,
                u"Paper Top: = 3"_s, u"Paper Bottom: = 4"_s, u"Printable Width: = 5"_s, u"Printable Height: = 6"_s,
                u"Scale Factor: = 7"_s, u"Page Orientation: = Portrait"_s,
                u"Platform Mac (md5): = d4a7a129866e69d109d17611999d2c72  (10 characters)"_s, u"-- as Text = Hello"_s,
                u"Platform Win (md5): = a61b501e661d955f2dd32d933b3c03b5  (6 characters)"_s, u"-- as Text = ABC"_s } },
        { "print", "43",
            u"<NoInteract state=\"nd\"/><Restore state=\"rs\"/><PrintSettings PrintType=\"Records\" NumCopies=\"2\" "
            "collated=\"co\" AllPages=\"ap\" FromPage=\"3\" ToPage=\"4\" PrintToFile=\"ptf\" "
            "PageNumberingOffset=\"5\"><PlatformData PlatformType=\"Mac\"></PlatformData></PrintSettings>"_s,
            { u"No Dialog?: = nd"_s, u"Restore?: = rs"_s, u"What to Print: = Records"_s, u"Copies: = 2"_s,
                u"Collated?: = co"_s, u"All Pages?: = ap"_s, u"From Page: = 3"_s, u"To Page: = 4"_s,
                u"Print to File?: = ptf"_s, u"Start With Page: = 5"_s,
                u"Platform Mac (md5): = d41d8cd98f00b204e9800998ecf8427e  (0 characters)"_s } },
        { "window name and path", "3", u"<Calculation>wn</Calculation>"_s + kPaths,
            { u"Window Name: ~ wn"_s, u"Path List: ~ "_s + kPathRows } },
        { "window name and path, both empty", "3", QString(), { u"Window Name: ~ "_s, u"Path List: ~ "_s } },
        { "window name", "96", u"<Calculation>wn</Calculation>"_s, { u"Window Name: ~ wn"_s } },
        { "window name, empty", "96", QString(), { u"Window Name: ~ "_s } },
    });
}

// The UseFoundSet value goes into the label after a line break, and an element without the
// attribute leaves it empty there, as for CC. A BCC without a calculation gives no row. SMTP rows
// appear only for the exact state "True"; "true" shows just the flag and then the attachments.
TEST(StepOptions, MailAndFileOpening)
{
    // Recipients, texts, SMTP settings and an attachment path list, shared by both mail cases.
    const QString mail = u"<NoInteract state=\"nd\"/><To UseFoundSet=\"True\"><Calculation>to</Calculation></To>"
                         "<CC><Calculation>cc</Calculation></CC><BCC UseFoundSet=\"False\"/>"_s
        + calc(u"Subject"_s, u"su"_s) + calc(u"Message"_s, u"me"_s) + u"<MultipleEmails state=\"me\"/>"_s
        + calc(u"SMTPNameDescription"_s, u"nd"_s) + calc(u"SMTPEmailAddress"_s, u"ea"_s)
        + calc(u"SMTPReplyAddress"_s, u"ra"_s) + calc(u"SMTPServer"_s, u"sv"_s) + calc(u"SMTPPort"_s, u"25"_s)
        + calc(u"SMTPUserName"_s, u"un"_s) + calc(u"SMTPPassword"_s, u"pw"_s)
        + u"<SMTPEncryptionType type=\"SSL\"/><SMTPAuthenticationType type=\"Plain\"/>"
          "<Attachment><UniversalPathList>file:a.txt;filemac:/b/c.txt</UniversalPathList></Attachment>"_s;
    // The rows both mail cases start with, before the SMTP flag.
    const QStringList head = { u"No Dialog?: = nd"_s, u"To \n(Use Found Set=True): ~ to"_s,
        u"CC \n(Use Found Set=): ~ cc"_s, u"Subject: ~ su"_s, u"Message: ~ me"_s, u"Multiple Emails?: = me"_s };

    // Opening a file (33, 34) with no FileReference shows "Current File?: = True". The data source
    // case for id 33 shows the ODBC password in a security cell and the filter attributes in
    // order.
    expectRows({
        { "mail through a server", "63", mail + u"<SendViaSMTP state=\"True\"/>"_s,
            head
                + QStringList { u"Send Via SMTP?: = True"_s, u"SMTP Name Desc: ~ nd"_s, u"SMTP Email Address: ~ ea"_s,
                    u"SMTP ReplyTo Address: ~ ra"_s, u"SMTP Server: ~ sv"_s, u"SMTP Port: ~ 25"_s,
                    u"SMTP User Name: ~ un"_s, u"SMTP Password (hover to view): * pw"_s,
                    u"SMTP Encryption Type: = SSL"_s, u"SMTP Authentication Type: = Plain"_s,
                    u"Attachment(s): ~ "_s + kPathRows } },
        { "mail through the client", "63", mail + u"<SendViaSMTP state=\"true\"/>"_s,
            head + QStringList { u"Send Via SMTP?: = true"_s, u"Attachment(s): ~ "_s + kPathRows } },
        { "open a file reference", "33 34",
            u"<Option state=\"hid\"/><FileReference id=\"1\" name=\"Ref\">"_s + kPaths + u"</FileReference>"_s,
            { u"Open Hidden?: = hid"_s, u"File Reference: = Ref"_s, u"Path List: ~ "_s + kPathRows } },
        { "open the current file", "33 34", u"<Option state=\"hid\"/>"_s,
            { u"Open Hidden?: = hid"_s, u"Current File?: = True"_s } },
        { "open a data source", "33",
            u"<OdbcDataSource name=\"ODBC\" DSN=\"dsn\" promptForLogin=\"pl\">"_s + calc(u"Username"_s, u"un"_s)
                + calc(u"Password"_s, u"pw"_s)
                + u"<FilterTables tableName=\"tn\" schemaName=\"sn\" catalogName=\"cn\" typeBasedFilter=\"tb\" "
                  "retrieveTables=\"rt\" retrieveViews=\"rv\" retrieveSystemTables=\"rs\"/></OdbcDataSource>"_s,
            { u"Data Source: = ODBC"_s, u"DSN: = dsn"_s, u"Prompt?: = pl"_s, u"User Name: ~ un"_s,
                u"Password (hover to view): * pw"_s, u"Filter Tables by Name: = tn"_s,
                u"Filter Tables by Schema: = sn"_s, u"Filter Tables by Catalog: = cn"_s, u"Type-Based Filter?: = tb"_s,
                u"Retrieve Tables?: = rt"_s, u"Retrieve Views?: = rv"_s, u"Retrieve System Tables?: = rs"_s } },
    });
}

// A media source of Object without a calculation shows "<Active Object>". A field repetition of 1
// is hidden while 3 shows " [3]", and an empty URL source gives no row. A cleared monitor that
// still names a script gets an extra header row with a note. A message step whose action is
// neither Queue nor Clear shows an unknown-action text.
TEST(StepOptions, MediaRegionMonitoringAndQueuedMessages)
{
    // Presentation, control flags and three position calculations shared by the media cases.
    const QString playback = u"<Presentation value=\"Embedded\"/><HideControls value=\"hc\"/>"
                             "<DisableInteraction value=\"di\"/>"_s
        + calc(u"PlaybackPosition"_s, u"pp"_s) + calc(u"StartOffset"_s, u"so"_s) + calc(u"EndOffset"_s, u"eo"_s);
    // The rows the playback body gives, after the source row.
    const QStringList playbackLines = { u"Presentation: = Embedded"_s, u"Hide Controls?: = hc"_s,
        u"Disable Interaction?: = di"_s, u"Playback Position: ~ pp"_s, u"Start Offset: ~ so"_s, u"End Offset: ~ eo"_s };
    // A cleared monitor that still carries a script, which triggers the note row.
    const QString monitor = u"<MonitorType value=\"Clear\"/><Script id=\"1\" name=\"OnRegion\"/>"_s;
    // The header row as rowLines prints it, starting with "# ".
    const QString note = u"# NOTE: A FileMaker bug is retaining and displaying a script step associated with this "
                         "this 'Clear' step.  Ths issue is caused by duplicating a Configure Region Monitor Script "
                         "script step that has a script assigned, and then changing it to 'Clear'.  It can be fixed "
                         "by placing a new Configure Region Monitor Script and selecting 'Clear' rather than using a "
                         "duplicate.  Or, you can ignore it, as it appears to be be purely documentary nature."_s;
    // A queued message with all of its calculations and a handler script; turned into Clear, only
    // the action row remains.
    const QString queue = u"<Action value=\"Queue\">"_s + calc(u"Name"_s, u"nm"_s) + calc(u"Delay"_s, u"dl"_s)
        + calc(u"Title"_s, u"ti"_s) + calc(u"Body"_s, u"bo"_s) + calc(u"Button1Label"_s, u"b1"_s)
        + calc(u"Button2Label"_s, u"b2"_s) + calc(u"Button3Label"_s, u"b3"_s) + calc(u"Button1ForceFgnd"_s, u"f1"_s)
        + calc(u"Button2ForceFgnd"_s, u"f2"_s) + calc(u"Button3ForceFgnd"_s, u"f3"_s)
        + u"</Action><Script name=\"Handler\"/>"_s;

    // The beacon monitor shows type, script and parameter before the calculations inside
    // MonitorType, in the order given by the expected rows.
    expectRows({
        { "media from the active object", "177", u"<Source value=\"Object\"/>"_s + playback,
            QStringList { u"Source (Object): ~ <Active Object>"_s } + playbackLines },
        { "media from a named object", "177",
            u"<Source value=\"Object\"><Calculation>obj</Calculation><Repetition><Calculation>2</Calculation>"
            "</Repetition></Source>"_s,
            { u"Source (Object): ~ obj"_s, u"-- Repetition: ~ 2"_s } },
        { "media from a field", "177",
            u"<Source value=\"Field\"><Field table=\"T\" name=\"Clip\" repetition=\"1\"/></Source>"_s,
            { u"Source (Field): = T::Clip"_s } },
        { "media from a field repetition", "177",
            u"<Source value=\"Field\"><Field table=\"T\" name=\"Clip\" repetition=\"3\"/></Source>"_s,
            { u"Source (Field): = T::Clip [3]"_s } },
        { "media from an empty field", "177", u"<Source value=\"Field\"/>"_s, { u"Source (Field): = ::"_s } },
        { "media from a URL", "177", u"<Source value=\"URL\"><Calculation>http://m</Calculation></Source>"_s,
            { u"Source (URL): ~ http://m"_s } },
        { "media from an empty URL", "177", u"<Source value=\"URL\"/>"_s, {} },
        { "media control", "179",
            u"<Presentation value=\"Full\"/>"_s + calc(u"Volume"_s, u"vol"_s)
                + u"<Zoom value=\"FitToWindowWidth\"/><HideControls value=\"hc\"/><DisableInteraction value=\"di\"/>"
                  "<DisableExternalControls value=\"dec\"/><PauseInBackground value=\"pib\"/>"_s
                + calc(u"PlaybackPosition"_s, u"pp"_s) + calc(u"StartOffset"_s, u"so"_s) + calc(u"EndOffset"_s, u"eo"_s)
                + u"<Sequence value=\"seq\"/>"_s,
            { u"Presentation: = Full"_s, u"Volume: ~ vol"_s, u"Zoom: =  Fit To Window Width"_s,
                u"Hide Controls?: = hc"_s, u"Disable Interaction?: = di"_s, u"Disable External Controls?: = dec"_s,
                u"Pause In Background?: = pib"_s, u"Playback Position: ~ pp"_s, u"Start Offset: ~ so"_s,
                u"End Offset: ~ eo"_s, u"Sequence: = seq"_s } },
        { "region monitor", "185",
            u"<MonitorType value=\"Beacon\">"_s + calc(u"RangeName"_s, u"rn"_s) + calc(u"ProximityUUID"_s, u"uuid"_s)
                + calc(u"MajorID"_s, u"ma"_s) + calc(u"MinorID"_s, u"mi"_s) + calc(u"Latitude"_s, u"la"_s)
                + calc(u"Longitude"_s, u"lo"_s) + calc(u"Radius"_s, u"ra"_s)
                + u"</MonitorType><Script name=\"OnRegion\"/><Calculation>par</Calculation>"_s,
            { u"Monitor Type: = Beacon"_s, u"Script: = OnRegion"_s, u"Script Parameter: ~ par"_s, u"Name: ~ rn"_s,
                u"UUID: ~ uuid"_s, u"Major: ~ ma"_s, u"Minor: ~ mi"_s, u"Latitude: ~ la"_s, u"Longitude: ~ lo"_s,
                u"Radius: ~ ra"_s } },
        { "cleared region monitor that keeps its script", "185", monitor,
            { u"Monitor Type: = Clear"_s, u"Script: = OnRegion"_s, note } },
        { "cleared region monitor", "185", u"<MonitorType value=\"Clear\"/>"_s, { u"Monitor Type: = Clear"_s } },
        { "queue a message", "187", queue,
            { u"Action: = Queue"_s, u"Name: = nm"_s, u"Script: = Handler"_s, u"Delay: = dl"_s, u"Title: = ti"_s,
                u"Body: = bo"_s, u"Button 1 Label: = b1"_s, u"Button 2 Label: = b2"_s, u"Button 3 Label: = b3"_s,
                u"Button 1 Foreground: = f1"_s, u"Button 2 Foreground: = f2"_s, u"Button 3 Foreground: = f3"_s } },
        { "clear messages", "187", QString(queue).replace(u"\"Queue\""_s, u"\"Clear\""_s), { u"Action: = Clear"_s } },
        { "unknown action", "187", u"<Script name=\"Handler\"/>"_s,
            { u"Action: = UNKNOWN ACTION TYPE - Neither 'Clear' nor 'Queue'"_s } },
    });
}

// One row per declared Parameter, in declaration order and labelled without a colon. Values come
// from the Object whose index equals the parameter ID, apostrophes included. List values show the
// text of the matching Value, fall back to Default, and otherwise read "[UNEXTRACTABLE]", as an
// unset bool does. Type names compare exactly, so "Calc" is undefined, and a missing Label leaves
// the label empty. Each "target" parameter, a repeated ID included, shows the field and select-all
// rows again.
TEST(StepOptions, PluginStepParameters)
{
    // Without declarations, the values are ignored and only the common rows appear.
    expectRows({
        { "every kind of parameter", "186",
            u"<Field table=\"T\" name=\"F\"/><SelectAll state=\"sa\"/><PluginStep>"
            "<Parameter ID=\"p1\" Type=\"target\" Label=\"Into\"/>"
            "<Parameter ID=\"p2\" Type=\"calc\" Label=\"Text\"/>"
            "<Parameter ID=\"p'3\" Type=\"list\" Label=\"Mode\"><Value ID=\"a\">Alpha</Value>"
            "<Value ID=\"b'c\">Beta</Value></Parameter>"
            "<Parameter ID=\"p4\" Type=\"list\" Default=\"a\" Label=\"Fallback\"><Value "
            "ID=\"a\">Alpha</Value></Parameter>"
            "<Parameter ID=\"p5\" Type=\"list\" Label=\"Nothing\"><Value ID=\"a\">Alpha</Value></Parameter>"
            "<Parameter ID=\"p6\" Type=\"bool\" Label=\"Flag\"/>"
            "<Parameter ID=\"p7\" Type=\"Calc\" Label=\"Odd\"/>"
            "<Parameter ID=\"p8\" Type=\"calc\"/>"
            "<Parameter ID=\"p9\" Type=\"bool\" Label=\"Unset\"/>"
            "<Parameter ID=\"p1\" Type=\"target\" Label=\"Again\"/>"
            "</PluginStep><ParameterValues>"
            "<Object index=\"p2\"><Calculation>txt</Calculation></Object>"
            "<Object index=\"p'3\">b'c</Object>"
            "<Object index=\"p6\">True</Object>"
            "<Object index=\"p8\"><Calculation>unlabelled</Calculation></Object>"
            "</ParameterValues>"_s,
            { u"Target: ~ T::F"_s, u"Select Entire Contents ~ sa"_s, u"Text ~ txt"_s, u"Mode ~ Beta"_s,
                u"Fallback ~ Alpha"_s, u"Nothing ~ [UNEXTRACTABLE]"_s, u"Flag ~ True"_s,
                u"Odd ~ UNDEFINED PARAMETER TYPE"_s, u" ~ unlabelled"_s, u"Unset ~ [UNEXTRACTABLE]"_s,
                u"Target: ~ T::F"_s, u"Select Entire Contents ~ sa"_s } },
        { "no declarations", "186", u"<ParameterValues><Object index=\"1\">x</Object></ParameterValues>"_s, {} },
    });
}

// The text of a Field is trimmed and shown as a variable with its repetition. A field with
// repetition="0" shows its name without a suffix, missing parts read "UNDEFINED", and an empty
// Field gives no target rows. Read As maps 1 to UTF-16 and 3 to Bytes, and an absent type shows
// the unanticipated text. Write As maps 2 to UTF-8 and shows 3 as unanticipated.
TEST(StepOptions, DataFilesAndErrorLogging)
{
    // A variable target whose text holds line breaks and blanks around the name.
    const QString variable = u"<Field repetition=\"2\">\r\n  $data \n</Field>"_s;
    // A field target that carries both a repetition attribute of 0 and a repetition calculation.
    const QString field = u"<Field table=\"T\" name=\"F\" repetition=\"0\"/>"_s + kRepetition;
    // Set position reads the lower-case "position" element and ignores "Position". Log Errors
    // shows On only for the state "True", so "true" and a missing Option both read Off.
    expectRows({
        { "file id", "196", u"<Calculation>id</Calculation>"_s, { u"File ID: ~ id"_s } },
        { "file id, empty", "196", QString(), { u"File ID: ~ "_s } },
        { "create file", "190", kPaths + u"<CreateDirectories state=\"cd\"/>"_s,
            { u"Path List: ~ "_s + kPathRows, u"Create Directories?: = cd"_s } },
        { "delete file", "197", QString(), { u"Path List: ~ "_s } },
        { "close data file into a variable", "194", u"<Calculation>id</Calculation>"_s + variable,
            { u"File ID: ~ id"_s, u"Target Variable: ~ $data"_s, u"Repetition: = 2"_s } },
        { "path steps into a field", "188 189 191", kPaths + field,
            { u"Path List: ~ "_s + kPathRows, u"Target Field: = T::F"_s, u"Repetition: ~ rep"_s } },
        { "field without table", "188", u"<Field name=\"F\"/>"_s,
            { u"Path List: ~ "_s, u"Target Field: = UNDEFINED::F"_s } },
        { "field without name", "188", u"<Field table=\"T\" repetition=\"0\"/>"_s,
            { u"Path List: ~ "_s, u"Target Field: = T::UNDEFINED"_s, u"Repetition: ~ "_s } },
        { "no target", "188", u"<Field/>"_s, { u"Path List: ~ "_s } },
        { "read as bytes", "193",
            u"<Calculation>id</Calculation><DataSourceType value=\"3\"/>"_s + calc(u"Count"_s, u"10"_s) + field,
            { u"File ID: ~ id"_s, u"Read As: = Bytes"_s, u"Amount: ~ 10"_s, u"Target Field: = T::F"_s,
                u"Repetition: ~ rep"_s } },
        { "read as UTF-16", "193", u"<DataSourceType value=\"1\"/>"_s,
            { u"File ID: ~ "_s, u"Read As: = UTF-16"_s, u"Amount: ~ "_s } },
        { "read without encoding", "193", QString(),
            { u"File ID: ~ "_s, u"Read As: = UNANTICIPATED RESPONSE"_s, u"Amount: ~ "_s } },
        { "write UTF-8 from a variable", "192",
            u"<Calculation>id</Calculation><DataSourceType value=\"2\"/><AppendLineFeed state=\"lf\"/>"_s + variable,
            { u"File ID: ~ id"_s, u"Write As: = UTF-8"_s, u"Append Line Feed?: = lf"_s, u"Source Variable: ~ $data"_s,
                u"Repetition: = 2"_s } },
        { "write bytes", "192", u"<DataSourceType value=\"3\"/>"_s + field,
            { u"File ID: ~ "_s, u"Write As: = UNANTICIPATED RESPONSE"_s, u"Source Field: = T::F"_s,
                u"Repetition: ~ rep"_s } },
        { "set position", "195",
            u"<Calculation>id</Calculation>"_s + calc(u"position"_s, u"99"_s) + calc(u"Position"_s, u"no"_s),
            { u"File ID: ~ id"_s, u"Position: ~ 99"_s } },
        { "rename", "199", kPaths + u"<Calculation>new</Calculation>"_s,
            { u"Path List: ~ "_s + kPathRows, u"New Name: ~ new"_s } },
        { "log errors", "200", u"<Option state=\"True\"/><Calculation>err</Calculation>"_s,
            { u"Log Errors?: = On"_s, u"Error Calc: ~ err"_s } },
        { "log errors, lower case", "200", u"<Option state=\"true\"/>"_s, { u"Log Errors?: = Off"_s } },
        { "log errors, no option", "200", QString(), { u"Log Errors?: = Off"_s } },
    });
}

TEST(StepOptions, EveryStepOfTheRealSamplesRendersInert)
{
    // Loads every Summary.xml found in any subfolder of the sample folder and renders each of its
    // steps.
    VANTREL_REQUIRE_DDR_SAMPLES();
    QDirIterator summaries(ddrSamplesDir(), { u"Summary.xml"_s }, QDir::Files, QDirIterator::Subdirectories);
    int withOptions = 0;
    while (summaries.hasNext())
        withOptions += expectEveryStepPageInert(summaries.next());
    // More than 100 steps with options across the samples, so the run cannot pass on sets where no
    // options render.
    EXPECT_GT(withOptions, 100);
}

// The benchmark's generator writes steps of many kinds into a whole solution.
TEST(StepOptions, EveryStepOfAGeneratedDDRRendersInert)
{
    // The generator runs under python3; without the interpreter the test is skipped.
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    // The temporary folder and the generated output are removed when dir goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(u"ddr"_s);
    QProcess generator;
    // Runs the bench script on two files of size 1, with seed 3 and one job, writing into out.
    generator.start(python,
        { QStringLiteral(VANTREL_SOURCE_DIR "/bench/make-ddr"), u"--files"_s, u"2"_s, u"--size"_s, u"1"_s, u"--seed"_s,
            u"3"_s, u"--jobs"_s, u"1"_s, out });
    // Waits at most 120000 ms, that is two minutes; a timeout fails the test before the exit code
    // is read.
    ASSERT_TRUE(generator.waitForFinished(120000));
    // When the generator fails, its standard error is printed with the failure.
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAllStandardError().toStdString();
    // At least 51 steps of the generated set must have rendered option rows, so the check is not
    // passed by an empty set.
    EXPECT_GT(expectEveryStepPageInert(QDir(out).filePath(u"Summary.xml"_s)), 50);
}

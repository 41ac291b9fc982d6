/*
 * Tests that the preferences window reads from and writes to the preference store. The fixture
 * opens the window through an AppDelegate and offers helpers that read the function-to-flag table
 * in display order, read the store's JSON file directly, and drive the table's cell editors the
 * way a user would. Each test launches the delegate first, then opens the window, edits through
 * its widgets, and compares what the window shows with what the store holds. The tests cover
 * saving, Revert, removing rows, the question asked on close, Defaults, and how flag rows are
 * ordered.
 */
#include "apptestsupport.h"

#include "app/functionflagitemmodel.h"
#include "app/preferencestableview.h"
#include "app/preferenceswindow.h"
#include "platform/preferencekeys.h"
#include "platform/preferencemanager.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QSortFilterProxyModel>
#include <QtTest/QTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace vantrel;
using namespace vantrel::test;

namespace {

using Check = StoredPreferences::Check;

// Helpers reach the window only through its public accessors and through widgets found by their
// text, so they see what a user sees.
class PreferencesWindowTest : public AppFixture
{
protected:
    // The delegate must have finished launching before this runs, because the window is taken from
    // prefsWindow() and dereferenced without a null check.
    PreferencesWindow &openWindow(AppDelegate &app)
    {
        app.openPreferencesWindow();
        PreferencesWindow *window = app.prefsWindow();
        // The privacy page arrives on the next turn of the loop.
        spinFor(30);
        return *window;
    }

    // Matches the exact button text and returns the first match. A missing button is reported with
    // ADD_FAILURE, which records the failure but does not stop the test.
    static QPushButton *button(PreferencesWindow &window, const QString &title)
    {
        for (QPushButton *candidate : window.findChildren<QPushButton *>()) {
            if (candidate->text() == title)
                return candidate;
        }
        ADD_FAILURE() << "no button " << title.toStdString();
        return nullptr;
    }

    // The table as shown: (function, flag) per row in the window's order.
    static QList<QPair<QString, QString>> shownRows(PreferencesWindow &window)
    {
        // Rows are read from the model the view displays, so they come in the order shown on
        // screen, which can differ from the order in the store.
        QAbstractItemModel *model = window.prefsFunctionsToFlagView()->model();
        QList<QPair<QString, QString>> rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append({model->index(row, FunctionFlagItemModel::FunctionColumn).data().toString(),
                         model->index(row, FunctionFlagItemModel::FlagColumn).data().toString()});
        return rows;
    }

    // Reads the store's file from disk rather than through the store API, so the test sees the
    // real JSON types and key names. A file that cannot be opened yields an empty object, and the
    // key checks then fail.
    static QJsonObject storedFile()
    {
        QFile file(store().filePath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    static QList<QVariantMap> storedFlags()
    {
        // The fallback is used only when the strict read yields nothing, so a missing or malformed
        // entry shows up as a mismatch against the expected list.
        return store().strictDictionaryListValue(PreferenceKey::FunctionFlags).value_or(QList<QVariantMap>{{}});
    }

    // Types into a cell as a user does: the edit stays open until something ends it.
    static void typeIntoCell(PreferencesWindow &window, const QModelIndex &index, const QString &text)
    {
        PreferencesTableView *table = window.prefsFunctionsToFlagView();
        table->setCurrentIndex(index);
        // The editor is opened here but never committed. Whatever happens next (commitCurrentEdit,
        // a button click, Save) decides whether the typed text reaches the model.
        table->edit(index);
        // The editor is looked up through indexWidget. An ASSERT in a void helper only returns
        // from the helper, so the calling test carries on.
        auto *editor = qobject_cast<QLineEdit *>(table->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
    }

    static void chooseFlag(PreferencesWindow &window, const QModelIndex &index, const QString &flag)
    {
        PreferencesTableView *table = window.prefsFunctionsToFlagView();
        table->setCurrentIndex(index);
        table->edit(index);
        auto *editor = qobject_cast<QComboBox *>(table->indexWidget(index));
        ASSERT_NE(editor, nullptr);
        // Seven entries means the six distinct flags in the defaults plus the empty flag of a
        // newly added row.
        EXPECT_EQ(editor->count(), 7) << "the six flags, and the entry's own empty flag";
        const int at = editor->findText(flag);
        ASSERT_GE(at, 0);
        editor->setCurrentIndex(at);
        // setCurrentIndex does not emit activated, because Qt emits that signal only for user
        // interaction. It is emitted here by hand to stand for the user's choice.
        Q_EMIT editor->activated(at);
    }

    // Searches the function column in display order. If nothing matches it returns an invalid
    // index, and typeIntoCell then fails its editor assertion.
    static QModelIndex rowWithFunction(PreferencesWindow &window, const QString &function)
    {
        QAbstractItemModel *model = window.prefsFunctionsToFlagView()->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, FunctionFlagItemModel::FunctionColumn);
            if (index.data().toString() == function)
                return index;
        }
        return {};
    }
};

// Pairs are (function, flag) in the order the view shows them, sorted by flag. "ExecuteSQL" and
// "@.sqlExecute" share the flag ExecuteSQL() and keep their stored order.
const QList<QPair<QString, QString>> kDefaultRowsByFlag = {
    {QStringLiteral("Evaluate"), QStringLiteral("Evaluate()")},
    {QStringLiteral("ExecuteSQL"), QStringLiteral("ExecuteSQL()")},
    {QStringLiteral("@.sqlExecute"), QStringLiteral("ExecuteSQL()")},
    {QStringLiteral("ScriptParameter"), QStringLiteral("Get(ScriptParameter)")},
    {QStringLiteral("ScriptResult"), QStringLiteral("Get(ScriptResult)")},
    {QStringLiteral("Position"), QStringLiteral("User Defined 1")},
};

} // namespace

// What the user sets in the window reaches the store under the exact keys and
// with the exact types, the engine's flag table follows, and the next launch
// shows it again.
TEST_F(PreferencesWindowTest, EditsRoundTripThroughTheStore)
{
    delegate().applicationWillFinishLaunching();
    PreferencesWindow &window = openWindow(delegate());

    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.versionNumber()->text(), QStringLiteral("Version Number: 18.0.1"));
    for (const Check c : {Check::ShareCrashData, Check::ShareUpdateData, Check::ShareActivityData,
                          Check::SortAlmostEverything, Check::SortScripts, Check::SortLayouts})
        EXPECT_TRUE(window.checkBox(c)->isChecked()) << StoredPreferences::propertyName(c).toStdString();
    EXPECT_FALSE(window.checkBox(Check::AutoRunReportCard)->isChecked());
    EXPECT_EQ(window.displayPopup()->currentData().toLongLong(), 1000);
    // The display order differs from defaultFunctionFlags() order, which is why the stored-order
    // checks further down compare against that list instead.
    EXPECT_EQ(shownRows(window), kDefaultRowsByFlag) << "sorted by flag, ties in stored order";
    EXPECT_FALSE(window.changedLabel()->isVisible());

    window.checkBox(Check::ShareCrashData)->click();
    window.checkBox(Check::AutoRunReportCard)->click();
    window.checkBox(Check::SortLayouts)->click();
    const int both = window.displayPopup()->findData(QVariant::fromValue(qint64(1003)));
    ASSERT_GE(both, 0);
    window.displayPopup()->setCurrentIndex(both);
    // Index 1003 is chosen through the same emitted activated signal that chooseFlag uses.
    Q_EMIT window.displayPopup()->activated(both);
    EXPECT_TRUE(window.changedLabel()->isVisible());
    // The toggle has made ShareCrashData false in the window, but the store still returns the
    // default true.
    EXPECT_TRUE(store().boolValue(PreferenceKey::ShareCrashData)) << "nothing is stored before Save";

    button(window, QStringLiteral("Add"))->click();
    ASSERT_EQ(shownRows(window).size(), 7);
    // After Add there are seven rows, and the new row has an empty flag, so it is shown at row 0.
    EXPECT_EQ(shownRows(window).first(), qMakePair(QString(), QString())) << "an empty flag sorts first";
    // "User Defined 2" sorts after "User Defined 1", so the row moves from index 0 to index 6, the
    // last one.
    chooseFlag(window, window.prefsFunctionsToFlagView()->model()->index(0, FunctionFlagItemModel::FlagColumn),
               QStringLiteral("User Defined 2"));
    // The chosen flag moves the new row to the end.
    const QModelIndex added = window.prefsFunctionsToFlagView()->model()->index(6, FunctionFlagItemModel::FunctionColumn);
    ASSERT_EQ(added.siblingAtColumn(FunctionFlagItemModel::FlagColumn).data().toString(), QStringLiteral("User Defined 2"));
    // The function name is still in an open editor when Save is clicked. The stored entry at index
    // 6 below shows that Save ends the edit before writing.
    typeIntoCell(window, added, QStringLiteral("MyPlugin_Run"));
    button(window, QStringLiteral("Save"))->click();
    EXPECT_FALSE(window.changedLabel()->isVisible());

    const QJsonObject file = storedFile();
    QStringList keys = file.keys();
    keys.sort();
    // The expected key set includes keys the window never shows, such as INJECTION_TEST and
    // UpdaterSendsSystemProfile. Saving must leave them in place.
    EXPECT_EQ(keys, QStringList({QStringLiteral("FunctionFlags"), QStringLiteral("HierarchyDisplay"),
                                 QStringLiteral("INJECTION_TEST"), QStringLiteral("NavAutoRunReportCard"),
                                 QStringLiteral("NavSortAlmostEverything"), QStringLiteral("NavSortLayouts"),
                                 QStringLiteral("NavSortScripts"), QStringLiteral("ONETIME_DefaultNavigateToReportCardIsOff"),
                                 QStringLiteral("ShareActivityData"), QStringLiteral("ShareCrashData"),
                                 QStringLiteral("ShareUpdateData"), QStringLiteral("UpdaterSendsSystemProfile")}));
    // The display mode must be stored as a JSON number, not as text. The -1 default to toInteger
    // makes a wrong type fail the equality check.
    ASSERT_TRUE(file.value(QStringLiteral("HierarchyDisplay")).isDouble());
    EXPECT_EQ(file.value(QStringLiteral("HierarchyDisplay")).toInteger(-1), 1003);
    EXPECT_EQ(file.value(QStringLiteral("INJECTION_TEST")), QJsonValue(QStringLiteral("INJECTION_TEST")));
    const QList<QPair<const char *, bool>> booleans = {
        {"ShareCrashData", false},         {"ShareUpdateData", true},  {"ShareActivityData", true},
        {"NavAutoRunReportCard", true},    {"NavSortAlmostEverything", true},
        {"NavSortScripts", true},          {"NavSortLayouts", false},
    };
    for (const auto &[key, value] : booleans) {
        const QJsonValue stored = file.value(QLatin1String(key));
        EXPECT_TRUE(stored.isBool()) << key;
        // The default passed to toBool is the opposite of the expected value, so a missing or
        // non-boolean value fails the check.
        EXPECT_EQ(stored.toBool(!value), value) << key;
    }
    const QJsonArray flags = file.value(QStringLiteral("FunctionFlags")).toArray();
    ASSERT_EQ(flags.size(), 7);
    // The file keeps stored order, the six defaults followed by the appended row, even though the
    // view sorts by flag.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(flags.at(i).toObject().toVariantMap(), defaultFunctionFlags().at(i)) << "stored order kept";
    EXPECT_EQ(flags.at(6).toObject(), QJsonObject({{QStringLiteral("function"), QStringLiteral("MyPlugin_Run")},
                                                   {QStringLiteral("flag"), QStringLiteral("User Defined 2")}}));

    const FunctionFlagTablePtr table = PreferenceManager::shared().preferencesPreppedAdditionalFunctionsToFlag();
    ASSERT_TRUE(table);
    // The engine's table maps each flag to its list of functions. It is read from the shared
    // PreferenceManager after Save.
    EXPECT_EQ(table->value(QStringLiteral("User Defined 2")), QStringList{QStringLiteral("MyPlugin_Run")});

    // The next launch shows what was saved.
    DDRDocumentController laterDocuments;
    // A second controller and delegate read the same store, which stands in for a fresh launch of
    // the application.
    AppDelegate later(laterDocuments);
    later.applicationWillFinishLaunching();
    PreferencesWindow &again = openWindow(later);
    EXPECT_FALSE(again.checkBox(Check::ShareCrashData)->isChecked());
    EXPECT_TRUE(again.checkBox(Check::AutoRunReportCard)->isChecked());
    EXPECT_FALSE(again.checkBox(Check::SortLayouts)->isChecked());
    EXPECT_TRUE(again.checkBox(Check::SortScripts)->isChecked());
    EXPECT_EQ(again.displayPopup()->currentData().toLongLong(), 1003);
    EXPECT_EQ(shownRows(again).last(), qMakePair(QStringLiteral("MyPlugin_Run"), QStringLiteral("User Defined 2")));
}

TEST_F(PreferencesWindowTest, RevertBringsBackWhatIsStored)
{
    delegate().applicationWillFinishLaunching();
    PreferencesWindow &window = openWindow(delegate());

    button(window, QStringLiteral("Add"))->click();
    // The Add above plus this rename leave seven rows, and neither edit is saved.
    typeIntoCell(window, rowWithFunction(window, QStringLiteral("Evaluate")), QStringLiteral("Evaluated"));
    window.prefsFunctionsToFlagView()->commitCurrentEdit();
    EXPECT_TRUE(window.changedLabel()->isVisible()) << "the end of a cell edit marks a change";
    window.checkBox(Check::SortScripts)->click();
    ASSERT_EQ(shownRows(window).size(), 7);

    // A display mode stored as text is not an integer: the popup keeps its tag.
    store().setString(PreferenceKey::HierarchyDisplay, QStringLiteral("1001"));
    // Revert reloads everything from the store. The only stored change is the text value written
    // just before.
    button(window, QStringLiteral("Revert"))->click();

    EXPECT_EQ(shownRows(window), kDefaultRowsByFlag);
    EXPECT_TRUE(window.checkBox(Check::SortScripts)->isChecked());
    // 1000 is the value the popup showed at launch. The text "1001" is not taken as a display
    // mode.
    EXPECT_EQ(window.displayPopup()->currentData().toLongLong(), 1000);
    EXPECT_FALSE(window.changedLabel()->isVisible());
    // The stored flags still equal the defaults, because nothing was saved before Revert.
    EXPECT_EQ(storedFlags(), defaultFunctionFlags());
}

// A row that was added, or any other, can be removed, by the button or the
// Delete key; the removal is an edit like any other.
TEST_F(PreferencesWindowTest, SelectedFlagRowsCanBeRemoved)
{
    delegate().applicationWillFinishLaunching();
    PreferencesWindow &window = openWindow(delegate());
    PreferencesTableView *table = window.prefsFunctionsToFlagView();
    // The remove button follows the selection. It is disabled at first and after clearSelection,
    // and enabled once a row is selected.
    EXPECT_FALSE(window.removeButton()->isEnabled()) << "nothing selected";

    button(window, QStringLiteral("Add"))->click();
    table->commitCurrentEdit();
    ASSERT_EQ(shownRows(window).size(), 7);
    const auto selectFirstRow = [table] {
        table->selectionModel()->select(
            table->model()->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    };
    table->clearSelection();
    EXPECT_FALSE(window.removeButton()->isEnabled());
    // Row 0 is the added row with an empty flag, so removing it brings back exactly the six
    // default rows.
    selectFirstRow();
    ASSERT_TRUE(window.removeButton()->isEnabled());
    window.removeButton()->click();
    EXPECT_EQ(shownRows(window), kDefaultRowsByFlag);
    EXPECT_TRUE(window.changedLabel()->isVisible());

    // The Delete key acts on the focused table of the active window.
    activate(&window);
    table->setFocus();
    ASSERT_TRUE(waitUntil([table] { return table->hasFocus(); }));
    // After the first removal, row 0 is the Evaluate row. Delete removes it, taking the count from
    // six to five.
    selectFirstRow();
    const QString removed = shownRows(window).first().first;
    QTest::keyClick(table, Qt::Key_Delete);
    ASSERT_EQ(shownRows(window).size(), 5);
    for (const auto &row : shownRows(window))
        EXPECT_NE(row.first, removed);
    // Removals edit only the window's table until Save.
    EXPECT_EQ(storedFlags(), defaultFunctionFlags()) << "nothing is stored before Save";
}

// Closing with unsaved edits asks; Cancel keeps the window and the edits,
// Don't Save drops them, Save stores them. Without edits it closes at once.
TEST_F(PreferencesWindowTest, ClosingWithUnsavedEditsAsks)
{
    delegate().applicationWillFinishLaunching();
    struct Case {
        const char *name;
        int answer;
        bool closes;
        bool stored;
    };
    // Each answer is an index into the button list checked below: 0 is Save, 1 is Don't Save, 2 is
    // Cancel.
    for (const Case &c : { Case { "cancel", 2, false, false }, Case { "don't save", 1, true, false },
             Case { "save", 0, true, true } }) {
        SCOPED_TRACE(c.name);
        PreferencesWindow &window = openWindow(delegate());
        // Reading the current state, rather than assuming the default, keeps each case correct
        // after the "save" case changes the store.
        const bool before = window.checkBox(Check::SortScripts)->isChecked();
        window.checkBox(Check::SortScripts)->click();
        alerts.clear();
        alerts.questionAnswers = { c.answer };
        EXPECT_EQ(window.close(), c.closes);
        ASSERT_EQ(alerts.shown().size(), 1);
        EXPECT_EQ(alerts.shown().first().kind, RecordingAlerts::Kind::Question);
        EXPECT_EQ(alerts.shown().first().message, QStringLiteral("Save the changes to your preferences?"));
        EXPECT_EQ(alerts.shown().first().buttons,
            QStringList({ QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel") }));
        EXPECT_EQ(window.isVisible(), !c.closes);
        EXPECT_EQ(window.changedLabel()->isVisible(), !c.closes) << "edits kept only by Cancel";
        // Using before as the default means an absent key reads as unchanged. Only the Save answer
        // should flip it.
        EXPECT_EQ(store().boolValue(PreferenceKey::NavSortScripts, before), c.stored ? !before : before);
        if (!c.closes) {
            // Revert drops the edit that Cancel kept, so the window closes and the next case
            // starts from what is stored.
            button(window, QStringLiteral("Revert"))->click();
            window.close();
        }
    }
    PreferencesWindow &window = openWindow(delegate());
    alerts.clear();
    // With no pending edits, close succeeds and no question is recorded.
    EXPECT_TRUE(window.close());
    EXPECT_TRUE(alerts.shown().isEmpty());
}

// Defaults brings back the six default flags and saves at once, with the
// other values as they stand; Revert afterwards keeps the defaults.
TEST_F(PreferencesWindowTest, DefaultsRestoresTheFlagListAndSavesAtOnce)
{
    const QList<QVariantMap> custom = {functionFlagEntry(QStringLiteral("Let"), QStringLiteral("User Defined 2")),
                                       functionFlagEntry(QStringLiteral("GetField"), QStringLiteral("Evaluate()"))};
    // Two custom rows and display mode 1001 are stored before launch, so the window opens with
    // these values and not the defaults.
    store().setDictionaryList(PreferenceKey::FunctionFlags, custom);
    store().setInt(PreferenceKey::HierarchyDisplay, 1001);
    delegate().applicationWillFinishLaunching();
    PreferencesWindow &window = openWindow(delegate());
    ASSERT_EQ(shownRows(window).size(), 2);
    EXPECT_EQ(window.displayPopup()->currentData().toLongLong(), 1001);

    // ShareUpdateData starts true. Defaults saves it as false, showing that Defaults stores every
    // current value, not only the flag list.
    window.checkBox(Check::ShareUpdateData)->click();
    button(window, QStringLiteral("Defaults"))->click();

    EXPECT_EQ(shownRows(window), kDefaultRowsByFlag);
    EXPECT_EQ(storedFlags(), defaultFunctionFlags());
    EXPECT_EQ(store().integerValue(PreferenceKey::HierarchyDisplay), 1001) << "the display mode keeps its value";
    EXPECT_FALSE(store().boolValue(PreferenceKey::ShareUpdateData, true)) << "saved as it stood";
    EXPECT_FALSE(window.changedLabel()->isVisible());

    button(window, QStringLiteral("Revert"))->click();
    EXPECT_EQ(shownRows(window), kDefaultRowsByFlag);
    // The backup that Revert reads from now holds the defaults, which is why Revert keeps the six
    // default rows.
    EXPECT_EQ(delegate().preferences().functionsToFlagBackup(), defaultFunctionFlags());
}

TEST_F(PreferencesWindowTest, TheFlagTableSortsByFlagWithoutRegardToCase)
{
    // Flags "beta", "Alpha", "Gamma" and "alpha" compared without regard to case give alpha(a),
    // alpha(d), beta(b), gamma(c), and the tie keeps a before d. A case-sensitive sort would give
    // a, c, d, b.
    store().setDictionaryList(PreferenceKey::FunctionFlags,
                              {functionFlagEntry(QStringLiteral("b"), QStringLiteral("beta")),
                               functionFlagEntry(QStringLiteral("a"), QStringLiteral("Alpha")),
                               functionFlagEntry(QStringLiteral("c"), QStringLiteral("Gamma")),
                               functionFlagEntry(QStringLiteral("d"), QStringLiteral("alpha"))});
    delegate().applicationWillFinishLaunching();
    PreferencesWindow &window = openWindow(delegate());
    QStringList functions;
    for (const auto &row : shownRows(window))
        functions.append(row.first);
    EXPECT_EQ(functions, QStringList({QStringLiteral("a"), QStringLiteral("d"), QStringLiteral("b"),
                                      QStringLiteral("c")}));
    // Sorting shows the list; it never reorders what is stored.
    button(window, QStringLiteral("Save"))->click();
    // "b" was stored first and is still first after Save, even though the view shows "a" first.
    EXPECT_EQ(storedFlags().first().value(QStringLiteral("function")).toString(), QStringLiteral("b"));
}

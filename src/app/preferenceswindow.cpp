/*
 * Builds the Preferences window: check boxes and a display-mode popup on the left, a privacy page
 * below them, and an editable, sorted function-flag table on the right, all bound to the
 * delegate's StoredPreferences. User edits write straight into the preferences and mark them
 * changed. The preferences' changed signal flows back through showValue, which updates the
 * matching control with its signals blocked so that no write-back loop follows. Save and Revert go
 * to the delegate, and closing with unsaved changes asks whether to save, discard or stay.
 */
#include "app/preferenceswindow.h"

#include "app/appdelegate.h"
#include "app/flagchoicedelegate.h"
#include "app/functionflagitemmodel.h"
#include "app/infopages.h"
#include "app/infopageview.h"
#include "app/preferencestableview.h"
#include "platform/alerts.h"
#include "platform/applicationversion.h"
#include "platform/logging.h"
#include "platform/preferencekeys.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace vantrel {

namespace {

using Check = StoredPreferences::Check;

// One check-box row: the preference it sets, the box's object name and its visible label.
struct CheckText {
    Check check;
    const char *objectName;
    const char *title;
};

// The order here is the order of the boxes in the Navigation group.
const CheckText kNavigationChecks[] = {
    {Check::AutoRunReportCard, "checkAutoRunReportCard", "Generate the Report Card when a DDR is loaded"},
    {Check::SortAlmostEverything, "checkDefaultSortAlphabeticallyAlmostEverything", "Sort lists by name"},
    {Check::SortScripts, "checkDefaultSortAlphabeticallyScripts", "Sort scripts by name"},
    {Check::SortLayouts, "checkDefaultSortAlphabeticallyLayouts", "Sort layouts by name"},
};

const CheckText kPrivacyChecks[] = {
    {Check::ShareCrashData, "checkPermissionCrashData", "Send crash reports"},
    {Check::ShareUpdateData, "checkPermissionUpdateData", "Send system information with update checks"},
    {Check::ShareActivityData, "checkPermissionActivityData", "Share anonymous usage information"},
};

struct DisplayMode {
    HierarchyDisplay tag;
    const char *title;
};

// Each popup item stores its tag as qint64 data, so showValue finds the item by value rather than
// by position.
const DisplayMode kDisplayModes[] = {
    {HierarchyDisplay::ColumnBrowserOnly, "Column browser"},
    {HierarchyDisplay::OutlineOnly, "Outline"},
    {HierarchyDisplay::Neither, "Neither (table only)"},
    {HierarchyDisplay::Both, "Column browser and outline"},
};

} // namespace

PreferencesWindow::PreferencesWindow(AppDelegate &delegate, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_delegate(delegate)
    , m_preferences(delegate.preferences())
{
    setWindowTitle(QStringLiteral("Preferences"));
    setObjectName(QStringLiteral("prefsWindow"));

    auto *left = new QVBoxLayout;
    left->addWidget(makeNavigationGroup());
    left->addWidget(makePrivacyGroup(), 1);

    auto *columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(makeFunctionFlagGroup(), 1);

    m_versionNumber = new QLabel(this);
    m_versionNumber->setObjectName(QStringLiteral("versionNumber"));
    m_changedLabel = new QLabel(QStringLiteral("Unsaved changes"), this);
    m_changedLabel->setStyleSheet(QStringLiteral("color: #b35c00;"));
    // Hidden until showValue reports PreferencesChanged as true.
    m_changedLabel->setVisible(false);
    auto *revert = new QPushButton(QStringLiteral("Revert"), this);
    auto *save = new QPushButton(QStringLiteral("Save"), this);
    save->setDefault(true);
    connect(revert, &QPushButton::clicked, this, &PreferencesWindow::revertClicked);
    connect(save, &QPushButton::clicked, this, &PreferencesWindow::saveClicked);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_versionNumber);
    buttons->addStretch();
    buttons->addWidget(m_changedLabel);
    buttons->addWidget(revert);
    buttons->addWidget(save);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);

    // The controls are filled once here from the stored values, and after that whenever the
    // preferences report a changed property.
    connect(&m_preferences, &StoredPreferences::changed, this, &PreferencesWindow::showValue);
    for (const QString &name : { StoredPreferenceName::HierarchyDisplayTag, StoredPreferenceName::PreferencesChanged })
        showValue(name);
    // Every index from 0 to CheckCount - 1 is shown, so the navigation and privacy tables together
    // must give m_checks a box for each Check.
    for (int i = 0; i < StoredPreferences::CheckCount; ++i)
        showValue(StoredPreferences::propertyName(Check(i)));
    resize(940, 560);
}

QWidget *PreferencesWindow::makeNavigationGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Navigation"), this);
    auto *layout = new QVBoxLayout(group);
    for (const CheckText &text : kNavigationChecks) {
        auto *box = new QCheckBox(QString::fromUtf8(text.title), group);
        box->setObjectName(QString::fromUtf8(text.objectName));
        // m_checks is indexed by the Check value, so the navigation and privacy tables fill
        // separate slots.
        m_checks[int(text.check)] = box;
        layout->addWidget(box);
    }
    m_displayPopup = new QComboBox(group);
    m_displayPopup->setObjectName(QStringLiteral("popupHierarchyDisplay"));
    for (const DisplayMode &mode : kDisplayModes)
        m_displayPopup->addItem(QString::fromUtf8(mode.title), QVariant::fromValue(qint64(mode.tag)));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("DDR windows show:"), m_displayPopup);
    layout->addSpacing(6);
    layout->addLayout(form);

    // toggled also fires on programmatic changes, which is why showValue blocks the box's signals
    // while it sets one.
    for (const CheckText &text : kNavigationChecks) {
        connect(m_checks[int(text.check)], &QCheckBox::toggled, this, [this, check = text.check](bool on) {
            m_preferences.setCheck(check, on);
            m_preferences.capturePreferencesChange();
        });
    }
    // activated fires only on a user's choice, not on setCurrentIndex, so showValue does not write
    // the tag back.
    connect(m_displayPopup, &QComboBox::activated, this, [this](int index) {
        // The item data holds the tag as qint64 and is read back with toLongLong.
        m_preferences.setHierarchyDisplayTag(m_displayPopup->itemData(index).toLongLong());
        m_preferences.capturePreferencesChange();
    });
    return group;
}

QWidget *PreferencesWindow::makePrivacyGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Privacy"), this);
    auto *layout = new QVBoxLayout(group);
    for (const CheckText &text : kPrivacyChecks) {
        auto *box = new QCheckBox(QString::fromUtf8(text.title), group);
        box->setObjectName(QString::fromUtf8(text.objectName));
        m_checks[int(text.check)] = box;
        layout->addWidget(box);
        connect(box, &QCheckBox::toggled, this, [this, check = text.check](bool on) {
            m_preferences.setCheck(check, on);
            m_preferences.capturePreferencesChange();
        });
    }
    // The page's HTML is loaded later by loadPrivacyPage, not here.
    m_privacyPage = new InfoPageView(group);
    m_privacyPage->setObjectName(QStringLiteral("webPermissionsDetail"));
    layout->addWidget(m_privacyPage, 1);
    return group;
}

QWidget *PreferencesWindow::makeFunctionFlagGroup()
{
    auto *group = new QGroupBox(QStringLiteral("Function Flags"), this);
    auto *explanation = new QLabel(
        QStringLiteral("Calculations that use these functions are flagged in the table and on detail pages."), group);
    explanation->setWordWrap(true);

    // The model reads and writes the preferences, while the proxy only sorts for display. Rows
    // shown in the table must therefore be mapped back to model rows before the preferences are
    // touched, as addOne and removeSelected do.
    m_model = new FunctionFlagItemModel(m_preferences, this);
    m_sorted = new QSortFilterProxyModel(this);
    m_sorted->setObjectName(QStringLiteral("prefsFunctionsToFlagController"));
    m_sorted->setSourceModel(m_model);
    // Locale-aware sorting in Qt ignores the case setting, so compare
    // case-insensitively by code point; ties keep the stored order.
    m_sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    m_sorted->setSortLocaleAware(false);

    m_table = new PreferencesTableView(m_preferences, group);
    m_table->setObjectName(QStringLiteral("prefsFunctionsToFlagView"));
    m_table->setModel(m_sorted);
    // Only the flag column gets its own editor; the other columns use the table's default one.
    m_table->setItemDelegateForColumn(FunctionFlagItemModel::FlagColumn, new FlagChoiceDelegate(m_table));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A single click on an unselected row only selects it. Editing takes a double click, a click
    // on an already selected cell, or the platform's edit key.
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked
                             | QAbstractItemView::EditKeyPressed);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setColumnWidth(FunctionFlagItemModel::FunctionColumn, 200);
    m_table->setAlternatingRowColors(true);

    auto *add = new QPushButton(QStringLiteral("Add"), group);
    m_remove = new QPushButton(QStringLiteral("Remove"), group);
    m_remove->setObjectName(QStringLiteral("removeFunctionFlag"));
    m_remove->setEnabled(false);
    auto *defaults = new QPushButton(QStringLiteral("Defaults"), group);
    connect(add, &QPushButton::clicked, this, &PreferencesWindow::addOne);
    connect(m_remove, &QPushButton::clicked, this, &PreferencesWindow::removeSelected);
    connect(defaults, &QPushButton::clicked, this, &PreferencesWindow::defaultsClicked);
    // A reset of the list drops the selection without a word, so the button
    // follows the list's changes too.
    const auto followSelection = [this] { m_remove->setEnabled(m_table->selectionModel()->hasSelection()); };
    connect(m_table->selectionModel(), &QItemSelectionModel::selectionChanged, this, followSelection);
    connect(m_sorted, &QAbstractItemModel::modelReset, this, followSelection);
    connect(m_sorted, &QAbstractItemModel::rowsRemoved, this, followSelection);
    connect(m_sorted, &QAbstractItemModel::layoutChanged, this, followSelection);
    // The Delete key removes the selected rows, as the button does.
    auto *removeKey = new QAction(m_table);
    // WidgetShortcut fires only while the table itself has focus, so Backspace inside an open cell
    // editor still deletes text.
    removeKey->setShortcuts({ QKeySequence::Delete, QKeySequence(Qt::Key_Backspace) });
    removeKey->setShortcutContext(Qt::WidgetShortcut);
    connect(removeKey, &QAction::triggered, this, &PreferencesWindow::removeSelected);
    m_table->addAction(removeKey);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(add);
    buttons->addWidget(m_remove);
    buttons->addStretch();
    buttons->addWidget(defaults);

    auto *layout = new QVBoxLayout(group);
    layout->addWidget(explanation);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
    return group;
}

QCheckBox *PreferencesWindow::checkBox(StoredPreferences::Check check) const
{
    return m_checks[int(check)];
}

void PreferencesWindow::prepareToOpen()
{
    // The version text and the sort order are applied again at each opening. Sorting ascending by
    // flag puts entries with an empty flag first.
    m_versionNumber->setText(QStringLiteral("Version Number: ") + applicationVersion);
    m_table->sortByColumn(FunctionFlagItemModel::FlagColumn, Qt::AscendingOrder);
}

void PreferencesWindow::loadPrivacyPage()
{
    // The page loads on the next turn of the event loop, not during this call.
    m_privacyPage->loadPageLater(privacyPolicyDisplayHtml());
}

void PreferencesWindow::showValue(const QString &propertyName)
{
    if (propertyName == StoredPreferenceName::HierarchyDisplayTag) {
        // The blocker keeps the popup silent while it is set. findData returns -1 when no item
        // holds the tag, which leaves the popup with no item chosen.
        const QSignalBlocker blocker(m_displayPopup);
        m_displayPopup->setCurrentIndex(m_displayPopup->findData(QVariant::fromValue(m_preferences.hierarchyDisplayTag())));
        return;
    }
    if (propertyName == StoredPreferenceName::PreferencesChanged) {
        m_changedLabel->setVisible(m_preferences.preferencesChanged());
        return;
    }
    // Any other name is compared with each check's property name; a name that matches none is
    // ignored.
    for (int i = 0; i < StoredPreferences::CheckCount; ++i) {
        if (StoredPreferences::propertyName(Check(i)) != propertyName)
            continue;
        // Without the blocker, toggled would call setCheck and capturePreferencesChange, marking
        // the preferences changed just by displaying them.
        const QSignalBlocker blocker(m_checks[i]);
        m_checks[i]->setChecked(m_preferences.check(Check(i)));
    }
}

void PreferencesWindow::addOne()
{
    m_preferences.addOne();
    // The new entry has an empty flag, so it sorts first; start typing its name.
    const int row = int(m_preferences.functionsToFlag().size()) - 1;
    const QModelIndex shown = m_sorted->mapFromSource(m_model->index(row, FunctionFlagItemModel::FunctionColumn));
    // mapFromSource returns an invalid index for a row the proxy does not show. Editing starts
    // only while the window is visible.
    if (shown.isValid() && isVisible()) {
        m_table->setCurrentIndex(shown);
        m_table->edit(shown);
    }
}

void PreferencesWindow::removeSelected()
{
    // Committing first stores the text being typed before rows are removed, so the open editor
    // does not point at a row that is gone.
    m_table->commitCurrentEdit();
    QList<int> rows;
    // selectedRows gives one index per fully selected row in sorted order, and each is mapped to
    // its stored row; the sorted row 0 may be stored row 5.
    for (const QModelIndex &shown : m_table->selectionModel()->selectedRows())
        rows.append(m_sorted->mapToSource(shown).row());
    m_preferences.removeEntries(rows);
}

void PreferencesWindow::closeEvent(QCloseEvent *event)
{
    // Committing first makes an edit that is still open count toward preferencesChanged.
    m_table->commitCurrentEdit();
    if (!m_preferences.preferencesChanged()) {
        QWidget::closeEvent(event);
        return;
    }
    // Opening the window again reloads the stored values, so unsaved edits
    // would be lost without a word.
    const int answer = showQuestion(QStringLiteral("Save the changes to your preferences?"),
        QStringLiteral("Your changes will be lost if you don't save them."),
        { QStringLiteral("Save"), QStringLiteral("Don't Save"), QStringLiteral("Cancel") });
    // The answer is the index of the pressed button: 0 is Save, 1 is Don't Save, and anything
    // else, including Cancel, keeps the window open.
    switch (answer) {
    case 0:
        saveClicked();
        break;
    case 1:
        // Don't Save reloads the stored values through the delegate, so the edits are dropped
        // before the window closes.
        revertClicked();
        break;
    default:
        // Ignoring the event keeps the window open with its edits intact.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void PreferencesWindow::defaultsClicked()
{
    m_preferences.defaultsClicked();
}

void PreferencesWindow::revertClicked()
{
    qCDebug(lcPreferences) << "revertClicked";
    m_delegate.loadPreferences();
}

void PreferencesWindow::saveClicked()
{
    qCDebug(lcPreferences) << "saveClicked";
    // Committing first makes the value being typed part of what is saved.
    m_table->commitCurrentEdit();
    m_delegate.savePreferences();
}

} // namespace vantrel

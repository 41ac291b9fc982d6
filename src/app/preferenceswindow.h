#pragma once

#include "platform/storedpreferences.h"

#include <QtWidgets/QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSortFilterProxyModel;

namespace vantrel {

class AppDelegate;
class FunctionFlagItemModel;
class InfoPageView;
class PreferencesTableView;

// The Preferences window. Its controls show the values of StoredPreferences
// and follow every change of them; a change by the user marks the
// preferences as changed until they are saved or reverted.
class PreferencesWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PreferencesWindow(AppDelegate &delegate, QWidget *parent = nullptr);

    // The version label and the table's sort order; before the delegate loads.
    void prepareToOpen();
    // Queues the load of the privacy page.
    void loadPrivacyPage();

    // The window's buttons.
    void addOne();
    // Removes the selected function-flag rows.
    void removeSelected();
    void defaultsClicked();
    void revertClicked();
    void saveClicked();

    QCheckBox *checkBox(StoredPreferences::Check check) const;
    QComboBox *displayPopup() const { return m_displayPopup; }
    PreferencesTableView *prefsFunctionsToFlagView() const { return m_table; }
    QSortFilterProxyModel *prefsFunctionsToFlagController() const { return m_sorted; }
    QLabel *versionNumber() const { return m_versionNumber; }
    QLabel *changedLabel() const { return m_changedLabel; }
    QPushButton *removeButton() const { return m_remove; }

protected:
    // With unsaved edits, asks whether to save them, drop them or stay.
    void closeEvent(QCloseEvent *event) override;

private:
    QWidget *makeNavigationGroup();
    QWidget *makePrivacyGroup();
    QWidget *makeFunctionFlagGroup();
    void showValue(const QString &propertyName);

    AppDelegate &m_delegate;
    StoredPreferences &m_preferences;
    QCheckBox *m_checks[StoredPreferences::CheckCount] = {};
    QComboBox *m_displayPopup = nullptr;
    FunctionFlagItemModel *m_model = nullptr;
    QSortFilterProxyModel *m_sorted = nullptr;
    PreferencesTableView *m_table = nullptr;
    QPushButton *m_remove = nullptr;
    InfoPageView *m_privacyPage = nullptr;
    QLabel *m_versionNumber = nullptr;
    QLabel *m_changedLabel = nullptr;
};

} // namespace vantrel

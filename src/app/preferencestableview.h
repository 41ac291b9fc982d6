#pragma once

#include <QtWidgets/QTableView>

namespace vantrel {

class StoredPreferences;

// The function-flag table. The end of every cell edit marks the preferences
// as changed, whether or not the text changed.
class PreferencesTableView : public QTableView
{
    Q_OBJECT
public:
    explicit PreferencesTableView(StoredPreferences &preferences, QWidget *parent = nullptr);

    // Ends an edit in progress, keeping what was typed.
    void commitCurrentEdit();

protected Q_SLOTS:
    void commitData(QWidget *editor) override;

private:
    StoredPreferences &m_preferences;
};

} // namespace vantrel

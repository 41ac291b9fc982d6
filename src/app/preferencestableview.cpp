/*
 * A table view whose every commit of a cell editor also marks the shared StoredPreferences as
 * changed. commitCurrentEdit lets callers finish an open editor before they save, close or remove
 * rows.
 */
#include "app/preferencestableview.h"

#include "platform/storedpreferences.h"

namespace vantrel {

PreferencesTableView::PreferencesTableView(StoredPreferences &preferences, QWidget *parent)
    : QTableView(parent)
    , m_preferences(preferences)
{
}

void PreferencesTableView::commitCurrentEdit()
{
    // Outside EditingState no editor is open, so there is nothing to commit.
    if (state() != EditingState)
        return;
    if (QWidget *editor = indexWidget(currentIndex())) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void PreferencesTableView::commitData(QWidget *editor)
{
    QTableView::commitData(editor);
    m_preferences.capturePreferencesChange();
}

} // namespace vantrel

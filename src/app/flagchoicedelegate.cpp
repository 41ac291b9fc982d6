/*
 * Edits a function-flag cell with a combo box of the flag names and writes the chosen text back as
 * the cell's edit value.
 */
#include "app/flagchoicedelegate.h"

#include "platform/preferencekeys.h"

#include <QtWidgets/QComboBox>

namespace vantrel {

QWidget *FlagChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->addItems(functionFlagNames());
    // A choice ends the edit at once, as a pop-up cell does.
    connect(combo, &QComboBox::activated, this, [this, combo] {
        // The signals are non-const members, while createEditor is const.
        auto *self = const_cast<FlagChoiceDelegate *>(this);
        Q_EMIT self->commitData(combo);
        Q_EMIT self->closeEditor(combo);
    });
    return combo;
}

void FlagChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QString flag = index.data(Qt::EditRole).toString();
    int at = combo->findText(flag);
    // A stored value that is not among the names is appended as an extra item. The combo then
    // shows it, and a commit without a new choice writes it back unchanged.
    if (at < 0) {
        combo->addItem(flag);
        at = combo->count() - 1;
    }
    combo->setCurrentIndex(at);
}

void FlagChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<QComboBox *>(editor)->currentText(), Qt::EditRole);
}

} // namespace vantrel

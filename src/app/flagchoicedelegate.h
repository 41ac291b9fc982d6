#pragma once

#include <QtWidgets/QStyledItemDelegate>

namespace vantrel {

// Edits a flag cell with a choice of the six flag names. A stored flag that
// is none of them stays offered, so opening the editor never changes it.
class FlagChoiceDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};

} // namespace vantrel

#include "window/comparison/diffrowbuttonsdelegate.h"

#include "window/comparison/diffoutlineitemmodel.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace vantrel {

DiffRowButtonsDelegate::DiffRowButtonsDelegate(DiffOutlineItemModel *model, Clicked clicked, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
    , m_clicked(std::move(clicked))
{ }

QList<DiffRowButtonsDelegate::Placed> DiffRowButtonsDelegate::buttonsOf(
    const DiffBrowserItem &row, const QStyleOptionViewItem &option) const
{
    QList<Placed> placed;
    int left = option.rect.left() + 2;
    const auto add = [&](Button button, const QString &title) {
        const int width = option.fontMetrics.horizontalAdvance(title) + 18;
        placed.append({ button, title, QRect(left, option.rect.top() + 1, width, option.rect.height() - 2) });
        left += width + 4;
    };
    if (!row.isHiddenCopyObjectButton())
        add(Button::CopyObject, row.copyObjectButtonTitle());
    if (!row.isHiddenCopyContentsButton())
        add(Button::CopyContents, QStringLiteral("Copy Contents"));
    return placed;
}

void DiffRowButtonsDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyledItemDelegate::paint(painter, option, index);
    const DiffBrowserItemPtr row = m_model->itemAt(index);
    if (!row)
        return;
    QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    for (const Placed &button : buttonsOf(*row, option)) {
        QStyleOptionButton buttonOption;
        buttonOption.rect = button.rect;
        buttonOption.text = button.title;
        buttonOption.state = QStyle::State_Enabled | QStyle::State_Raised;
        buttonOption.fontMetrics = option.fontMetrics;
        style->drawControl(QStyle::CE_PushButton, &buttonOption, painter, option.widget);
    }
}

QSize DiffRowButtonsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(std::max(size.height(), option.fontMetrics.height() + 8));
    return size;
}

bool DiffRowButtonsDelegate::editorEvent(
    QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (const DiffBrowserItemPtr row = m_model->itemAt(index)) {
            for (const Placed &button : buttonsOf(*row, option)) {
                if (button.rect.contains(mouse->position().toPoint())) {
                    m_clicked(row, button.button);
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace vantrel

/*
 * A headerless tree view in which Alt with a click, Right, Plus or Asterisk cannot change a row's
 * expansion. All other clicks and keys behave as in QTreeView.
 */
#include "window/browser/outlineview.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>

namespace vantrel {

QelOutlineView::QelOutlineView(QWidget *parent)
    : QTreeView(parent)
{
    setHeaderHidden(true);
    // Uniform heights let the view take every row's height from one row.
    setUniformRowHeights(true);
}

void QelOutlineView::mousePressEvent(QMouseEvent *event)
{
    if (event->modifiers().testFlag(Qt::AltModifier)) {
        // Selecting still works; only the expansion is refused.
        const QModelIndex index = indexAt(event->position().toPoint());
        // The state is read before the base press, which may toggle it, for example on a branch
        // indicator.
        const bool wasExpanded = index.isValid() && isExpanded(index);
        QTreeView::mousePressEvent(event);
        // The row is put back as it was, whether the press expanded or collapsed it.
        if (index.isValid() && isExpanded(index) != wasExpanded)
            setExpanded(index, wasExpanded);
        return;
    }
    QTreeView::mousePressEvent(event);
}

void QelOutlineView::keyPressEvent(QKeyEvent *event)
{
    // These keys are swallowed whole with Alt held, so they neither expand nor move the current
    // row.
    if (event->modifiers().testFlag(Qt::AltModifier)
        && (event->key() == Qt::Key_Right || event->key() == Qt::Key_Plus || event->key() == Qt::Key_Asterisk))
        return;
    QTreeView::keyPressEvent(event);
}

} // namespace vantrel

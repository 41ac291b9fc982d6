#pragma once

#include <QtWidgets/QTreeView>

namespace vantrel {

// The outline. An expansion asked for with the Option (Alt) key held is
// refused.
class QelOutlineView : public QTreeView
{
    Q_OBJECT
public:
    explicit QelOutlineView(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace vantrel

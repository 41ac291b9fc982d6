#pragma once

#include <QtWidgets/QProxyStyle>

class QHeaderView;

namespace vantrel {

// Header labels that do not fit their section end in an ellipsis, so their
// start stays readable whatever their alignment; the style would otherwise
// cut a right-aligned or centred title on its left.
class ElidingHeaderStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // Without a base the application's style draws.
    explicit ElidingHeaderStyle(QStyle *base = nullptr);

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
        const QWidget *widget = nullptr) const override;

    // Gives the header its own instance, owned by the header.
    static void install(QHeaderView *header);
};

} // namespace vantrel

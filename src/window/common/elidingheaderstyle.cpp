/*
 * Draws header section labels through a proxy style; a label wider than its room is swapped for a
 * right-elided copy before the base style draws it, and install gives one header its own instance.
 */
#include "window/common/elidingheaderstyle.h"

#include <QtWidgets/QHeaderView>
#include <QtWidgets/QStyleOptionHeader>

namespace vantrel {

ElidingHeaderStyle::ElidingHeaderStyle(QStyle *base)
    : QProxyStyle(base)
{ }

void ElidingHeaderStyle::drawControl(
    ControlElement element, const QStyleOption *option, QPainter *painter, const QWidget *widget) const
{
    if (element == CE_HeaderLabel) {
        if (const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option)) {
            // Room is the section width less one header margin on each side, and less an icon plus
            // one more margin when the section shows an icon; e.g. a 100 px section with 4 px
            // margins and no icon leaves 92 px.
            int room = header->rect.width() - 2 * pixelMetric(PM_HeaderMargin, option, widget);
            if (!header->icon.isNull())
                room -= pixelMetric(PM_SmallIconSize, option, widget) + pixelMetric(PM_HeaderMargin, option, widget);
            if (header->fontMetrics.horizontalAdvance(header->text) > room) {
                QStyleOptionHeader elided = *header;
                // A narrow section can make room negative, so it is clamped to zero before
                // eliding.
                elided.text = header->fontMetrics.elidedText(header->text, Qt::ElideRight, std::max(room, 0));
                QProxyStyle::drawControl(element, &elided, painter, widget);
                return;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ElidingHeaderStyle::install(QHeaderView *header)
{
    auto *style = new ElidingHeaderStyle;
    style->setParent(header);
    header->setStyle(style);
}

} // namespace vantrel

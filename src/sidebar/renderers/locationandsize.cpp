/*
 * Renders the "Location / Size" sidebar table for a layout object from its Bounds attributes, and
 * names which ninth of the layout the object sits in. finiteNumber turns attribute text into a
 * finite double or nothing. locationAndSizeHTML uses it for the four edges and the layout width,
 * derives the layout's height and right extent with largestBound, and passes both rectangles to
 * layoutRegionName. A phantom-field message, when the object's flags call for one, replaces the
 * region name.
 */
#include "sidebar/sidebargenerator.h"

#include "model/textcompare.h"
#include "model/xpathhelpers.h"

#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace vantrel {

using namespace sidebar;

namespace {

// A finite floating-point number, or none. The whole text must be the number.
std::optional<double> finiteNumber(const QString &text)
{
    // Text that does not parse, or that parses to infinity or NaN, gives no value, so each caller
    // can choose its own default.
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// The largest value of the attribute over the bounds elements the XPath
// finds; values that do not read as numbers count as 0.
double largestBound(const XmlNode &object, const char *xpath, const char *attribute)
{
    // Starting at 0 means an empty match set, or one with only negative values, yields 0.
    double largest = 0.0;
    for (const XmlNode &bounds : xpathNodes(object, xpath))
        largest = std::max(largest, finiteNumber(attributeValue(bounds, attribute)).value_or(0.0));
    return largest;
}

// Left and right slices of a rectangle along one axis.
struct Span {
    double start;
    double length;
};

QRectF intersection(const QRectF &a, const QRectF &b)
{
    // Edges that only touch give a zero-width or zero-height rectangle rather than the null one;
    // both have zero area.
    const double left = std::max(a.left(), b.left());
    const double right = std::min(a.right(), b.right());
    const double top = std::max(a.top(), b.top());
    const double bottom = std::min(a.bottom(), b.bottom());
    if (right < left || bottom < top)
        return QRectF();
    return QRectF(left, top, right - left, bottom - top);
}

} // namespace

// Cells are tested column by column, top to bottom within each column, and the first cell whose
// overlap reaches the threshold names the region. For example, a 300x300 layout and a 50x50 object
// at 10,10 give a threshold of 500. The Upper-Left cell (0 to 100 on both axes) overlaps it by
// 2500, so that is the answer. A zero-area object has a threshold of 0 and so always matches the
// first cell.
QString SidebarGenerator::layoutRegionName(const QRectF &layout, const QRectF &object)
{
    const QRectF area = layout.normalized();
    const QRectF target = object.normalized();
    // An object with inverted bounds still has to cover a fifth of its size.
    const double threshold = 0.2 * std::abs(object.width() * object.height());

    // Each later span takes half of what the first third leaves, so the three columns, and
    // likewise the three rows, are equal thirds.
    const double columnWidth = area.width() / 3.0;
    const Span columns[] = {
        { area.left(), columnWidth },
        { area.left() + columnWidth, (area.width() - columnWidth) / 2.0 },
        { area.left() + columnWidth + (area.width() - columnWidth) / 2.0, (area.width() - columnWidth) / 2.0 },
    };
    const double rowHeight = area.height() / 3.0;
    const Span rows[] = {
        { area.top(), rowHeight },
        { area.top() + rowHeight, (area.height() - rowHeight) / 2.0 },
        { area.top() + rowHeight + (area.height() - rowHeight) / 2.0, (area.height() - rowHeight) / 2.0 },
    };
    // The names are indexed [column][row], matching the loop order below.
    static const char16_t *const names[3][3] = {
        { u"Upper-Left", u"Middle-Left", u"Lower-Left" },
        { u"Upper-Center", u"Center", u"Lower-Center" },
        { u"Upper-Right", u"Middle-Right", u"Lower-Right" },
    };
    for (int column = 0; column < 3; ++column) {
        for (int row = 0; row < 3; ++row) {
            const QRectF cell(columns[column].start, rows[row].start, columns[column].length, rows[row].length);
            const QRectF common = intersection(target, cell);
            if (common.width() * common.height() >= threshold)
                return QString::fromUtf16(names[column][row]);
        }
    }
    // Reached only when no cell covers a fifth of the object's area, for example when the object
    // lies wholly outside the layout area.
    return u"Offscreen Right"_s;
}

QString SidebarGenerator::locationAndSizeHTML(const BrowserItem &item) const
{
    if (item.xmlNode.isNull())
        return {};
    const XmlNode &object = item.xmlNode;

    QString phantom;
    const std::optional<qint64> flags = parseStrictInteger(attributeValue(object, "flags"));
    // A phantom message is produced only when flags parse and bit 0x80 is set; bit 0x1000 then
    // picks which of the two texts is used.
    if (flags && (*flags & 0x80)) {
        phantom = (*flags & 0x1000) ? u"Phantom Field (Not physically on layout.  Available only in table view)"_s
                                    : u"Phantom Field (Not physically on layout.  SUPPRESSED from the table view)"_s;
    }

    // A width that is not a finite number counts as no width: no region.
    const double layoutWidth = finiteNumber(xpathFirstStringValue(object, "./ancestor::Layout/@width")).value_or(0.0);
    const auto right = finiteNumber(xpathFirstStringValue(object, "./Bounds/@right"));
    const auto left = finiteNumber(xpathFirstStringValue(object, "./Bounds/@left"));
    const auto bottom = finiteNumber(xpathFirstStringValue(object, "./Bounds/@bottom"));
    const auto top = finiteNumber(xpathFirstStringValue(object, "./Bounds/@top"));

    QString rows;
    // Adding 0.0 turns a negative zero into positive zero, so decimalText is never handed -0.
    const double x = left.value_or(0.0) + 0.0;
    const double y = top.value_or(0.0) + 0.0;
    const double width = right.value_or(0.0) - left.value_or(0.0);
    const double height = bottom.value_or(0.0) - top.value_or(0.0);
    // All four edges must parse, and each derived width, height and far edge must stay finite,
    // because subtracting two large finite values can still overflow to infinity.
    const bool readable = right && left && bottom && top && std::isfinite(width) && std::isfinite(height)
        && std::isfinite(x + width) && std::isfinite(y + height);
    if (!readable) {
        rows = htmlRow(labelCell(u"ERROR"_s) + contentCell(u"Object Bounds Indeterminable"_s));
    } else {
        const double layoutHeight = largestBound(object, "./ancestor::Layout//Bounds[number(@bottom) > 0]", "bottom");
        const double layoutRight = largestBound(object, "./ancestor::Layout//Bounds[number(@right) > 0]", "right");
        // The region area is no wider than the smaller of the declared layout width and the
        // rightmost object edge on the layout.
        const double regionWidth = std::min(layoutWidth, layoutRight);
        rows = htmlRow(labelCell(u"Left"_s) + contentCell(decimalText(x)) + labelCell(u"Right"_s)
                   + contentCell(decimalText(x + width)))
            + htmlRow(labelCell(u"Top"_s) + contentCell(decimalText(y)) + labelCell(u"Bottom"_s)
                + contentCell(decimalText(y + height)))
            + htmlRow(labelCell(u"Width"_s) + contentCell(decimalText(width)) + labelCell(u"Height"_s)
                + contentCell(decimalText(height)));
        // The region row appears only when the layout width truncates to a non-zero value, so a
        // missing width, or one below 1 in magnitude, shows no region.
        if (std::trunc(layoutWidth) != 0.0) {
            const QString region = !phantom.isEmpty()
                ? phantom
                : layoutRegionName(QRectF(0.0, 0.0, regionWidth, layoutHeight), QRectF(x, y, width, height));
            rows
                += u"<tr>"_s + labelCell(u"Region"_s) + u"<td colspan=\"3\">"_s + contentSpan(region) + u"</td></tr>"_s;
        }
    }
    return u"<table><tr><th class=\"h2\" colspan=\"4\">"_s + htmlSpanH2(u"Location / Size"_s) + u"</th></tr>"_s + rows
        + u"</table>"_s;
}

} // namespace vantrel

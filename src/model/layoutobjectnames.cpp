/*
 * Builds the one-line display name of a layout object element by running XPath queries on its
 * children, with the wording chosen by the object's query kind. layoutObjectDisplayName dispatches
 * on the kind to helpers that read bounds, local CSS, calculations, text runs, images and sibling
 * positions. A kind without a case of its own falls back to the element's `name` attribute.
 * isLayoutObjectNameKind accepts the kinds from layoutObjectField through layoutObjectWebViewer by
 * numeric value, except layoutObjectExternalObject.
 */
#include "layoutobjectnames.h"

#include "model/nametexts.h"
#include "model/textcompare.h"
#include "model/texthelpers.h"
#include "model/xpathhelpers.h"

#include <QtCore/QLocale>

#include <cmath>
#include <optional>

namespace vantrel {

namespace {

using K = XMLQueryType;
using nametexts::trimmedSpaces;

// The shorthand every helper below uses to read one value from the XML.
QString xpathText(const XmlNode &node, const char *expression)
{
    return xpathFirstStringValue(node, expression);
}

// Puts a calculation on one line: line breaks are stripped first, then the outer spaces are
// trimmed.
QString trimmedLine(const XmlNode &node, const char *expression)
{
    return trimmedSpaces(stripLineBreaks(xpathText(node, expression)));
}

// The number of matching nodes as text, "0" when there are none.
QString count(const XmlNode &node, const char *expression)
{
    return QString::number(xpathNodes(node, expression).size());
}

// Concatenates the Data runs of every style in document order, with no separator between them, so
// a text split into styled runs reads as one string.
QString textData(const XmlNode &object)
{
    QString text;
    for (const XmlNode &data : xpathNodes(object, "./TextObj/CharacterStyleVector/Style/Data"))
        text += data.stringValue();
    return stripLineBreaks(text);
}

// The popover and tab-panel caption, taken from the title calculation.
QString title(const XmlNode &object)
{
    return trimmedLine(object, "./TitleCalc/Calculation");
}

// The text after the first startMarker, white space and line breaks skipped,
// up to the next endMarker or the end; empty when the marker is missing.
// Markers are found regardless of case, as the platform scanner finds them.
QString textBetweenMarkers(const QString &text, const QString &startMarker, const QString &endMarker)
{
    // Only the first occurrence of the start marker is used.
    const qsizetype start = text.indexOf(startMarker, 0, Qt::CaseInsensitive);
    if (start < 0)
        return {};
    // The start marker's own trailing space is matched, and the loop skips any further white
    // space, so "border-top-width:   2pt;" still yields "2".
    qsizetype from = start + startMarker.size();
    while (from < text.size() && text.at(from).isSpace())
        ++from;
    const qsizetype end = text.indexOf(endMarker, from, Qt::CaseInsensitive);
    // When there is no end marker, mid with -1 keeps the rest of the text.
    return text.mid(from, end < 0 ? -1 : end - from);
}

// Example: a LocalCSS holding "border-top-width: 2.5pt;" gives "2.5pt", and a missing width gives
// "1pt".
QString borderWidth(const XmlNode &object)
{
    const QString width = textBetweenMarkers(xpathText(object, "./Styles/LocalCSS"), QStringLiteral("border-top-width: "),
                                             QStringLiteral("pt;"));
    // The marker search strips "pt;", so "pt" is added back here.
    return (width.isEmpty() ? QStringLiteral("1") : width) + QStringLiteral("pt");
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A whole text in the plain decimal grammar: sign, digits with an optional
// fraction, optional exponent. No spaces, no "inf" or "nan".
std::optional<double> strictDouble(const QString &text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    auto digits = [&] {
        const qsizetype from = i;
        while (i < n && isAsciiDigit(text.at(i)))
            ++i;
        return i - from;
    };
    if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ++i;
    qsizetype mantissaDigits = digits();
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        mantissaDigits += digits();
    }
    // The count includes digits on both sides of the point, so a lone "." or a sign with no digits
    // is rejected.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ++i;
        if (i < n && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ++i;
        // An exponent marker must be followed by at least one digit.
        if (digits() == 0)
            return std::nullopt;
    }
    // Trailing characters of any kind reject the whole text.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    // A text that passes the grammar can still fail to convert, and that also gives nullopt.
    return ok ? std::optional<double>(value) : std::nullopt;
}

// The flags attribute as a whole decimal integer; empty reads as 0.
std::optional<qint64> flags(const XmlNode &object, const char *expression)
{
    // Callers that get nullopt either drop the flag-based wording or treat the mask as having no
    // bits set.
    const QString text = xpathText(object, expression);
    return parseStrictInteger(text.isEmpty() ? QStringLiteral("0") : text);
}

// Holds the raw attribute texts. lineName compares these texts, not numbers, so "1" and "1.0"
// count as different.
struct Bounds {
    QString top, left, bottom, right;

    explicit Bounds(const XmlNode &object)
        : top(xpathText(object, "./Bounds/@top"))
        , left(xpathText(object, "./Bounds/@left"))
        , bottom(xpathText(object, "./Bounds/@bottom"))
        , right(xpathText(object, "./Bounds/@right"))
    {
    }

    // If either side does not parse, the span is 0.0, so missing bounds give a width and height of
    // zero.
    static double span(const QString &from, const QString &to)
    {
        const auto a = strictDouble(from);
        const auto b = strictDouble(to);
        return a && b ? *b - *a : 0.0;
    }
    double width() const { return span(left, right); }
    double height() const { return span(top, bottom); }
};

// Example: bounds top 0, left 0, bottom 50, right 100 give width 100 and height 50, so the result
// is "Horizontal". Equal sides, including zero and zero from missing bounds, give the square word.
QString shape(const XmlNode &object, const QString &square)
{
    const Bounds bounds(object);
    const double width = bounds.width();
    const double height = bounds.height();
    if (height == width)
        return square;
    return width < height ? QStringLiteral("Vertical") : QStringLiteral("Horizontal");
}

// Example: "Rectangle-Horizontal (1pt thick )". The space before the closing parenthesis is part
// of the text.
QString shapeName(const XmlNode &object, const char *prefix, const QString &square)
{
    return QString::fromUtf8(prefix) + shape(object, square) + QStringLiteral(" (") + borderWidth(object)
        + QStringLiteral(" thick )");
}

// The shortest text that reads back as the same number, always with a fraction.
QString lengthText(double length)
{
    // Example: 12 gives "12", which becomes "12.0". 14.1 stays "14.1", and a non-finite value is
    // left as formatted.
    QString text = QString::number(length, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')) && std::isfinite(length))
        text += QStringLiteral(".0");
    return text;
}

// Horizontal and vertical lengths are rounded to whole units, and diagonal lengths to one decimal.
// Example: from (0,0) to (10,10) gives 14.142…, rounded to 14.1, so the name is "Line-Diagonal
// (1pt thick & 14.1 long)".
QString lineName(const XmlNode &object)
{
    const Bounds b(object);
    QString orientation;
    double length = 0.0;
    if (b.top == b.bottom) {
        orientation = QStringLiteral("Horizontal");
        length = std::round(b.width());
    } else if (b.left == b.right) {
        orientation = QStringLiteral("Vertical");
        length = std::round(b.height());
    } else {
        orientation = QStringLiteral("Diagonal");
        const auto top = strictDouble(b.top), left = strictDouble(b.left);
        const auto bottom = strictDouble(b.bottom), right = strictDouble(b.right);
        // If any bound does not parse, the length stays 0 and the name reads "0.0 long".
        if (top && left && bottom && right)
            length = std::round(std::hypot(*right - *left, *bottom - *top) * 10.0) / 10.0;
    }
    return QStringLiteral("Line-") + orientation + QStringLiteral(" (") + borderWidth(object)
        + QStringLiteral(" thick & ") + lengthText(length) + QStringLiteral(" long)");
}

QString action(const XmlNode &object, const char *stepTextPath)
{
    // The step text is put on one line before it is shown.
    const QString step = trimmedLine(object, stepTextPath);
    return step.isEmpty() ? QStringLiteral("no action") : QStringLiteral("Action: ") + step;
}

QString portalName(const XmlNode &object)
{
    // Both sides are trimmed before comparing, so surrounding spaces do not stop a match.
    const QString key = xpathText(object, "./PortalObj/TableAliasKey").trimmed();
    const QString layoutTable = xpathText(object, "ancestor::Layout/Table/@name").trimmed();
    // A portal on the layout's own table reads "Current Found Set". Any other portal shows its key
    // in quotes.
    const QString source = key == layoutTable ? QStringLiteral("Current Found Set") : QLatin1Char('"') + key + QLatin1Char('"');
    return QStringLiteral("Portal (") + source + QLatin1Char(')');
}

// "#position of count", or "#[INDETERMINATE] of count" for a node that is not
// among the Object elements of its parent.
QString panelPosition(const XmlNode &object)
{
    // Counts only Object siblings, so other children of the parent do not shift the position.
    // Example: the third of five panels gives "#3 of 5".
    const XmlNodeList siblings = xpathNodes(object, "../Object");
    const qsizetype index = siblings.indexOf(object);
    const QString position = index < 0 ? QStringLiteral("[INDETERMINATE]") : QString::number(index + 1);
    return QLatin1Char('#') + position + QStringLiteral(" of ") + QString::number(siblings.size());
}

QString tabPanelName(const XmlNode &object)
{
    // The title calculation is preferred, and the panel's text runs are used only when it is
    // empty.
    QString caption = title(object);
    if (caption.isEmpty())
        caption = textData(object);
    return QStringLiteral("Tab Panel (") + panelPosition(object) + QStringLiteral(" - ") + caption + QLatin1Char(')');
}

QString slideControlName(const XmlNode &object)
{
    const QString panels = count(object, "./SlideControlObj/Object");
    // An empty attribute reads as 0, which gives "dots shown, swipe enabled". A text that is not
    // an integer gives the panel count alone.
    const auto slideFlags = flags(object, "./SlideControlObj/@slideFlagSet");
    if (!slideFlags)
        return QStringLiteral("Slide Control (") + panels + QStringLiteral(" panels)");
    // Bit 1 set hides the dots and bit 2 set turns off swipe gestures. Example: 3 gives "no dots,
    // no swipe gestures".
    const QString dots = (*slideFlags & 1) ? QStringLiteral("no dots") : QStringLiteral("dots shown");
    const QString swipe = (*slideFlags & 2) ? QStringLiteral("no swipe gestures") : QStringLiteral("swipe enabled");
    return QStringLiteral("Slide Control (") + panels + QStringLiteral(" panels, ") + dots + QStringLiteral(", ") + swipe
        + QLatin1Char(')');
}

QString buttonName(const XmlNode &object)
{
    // The label calculation comes first, and the button's text runs are used only when it is
    // empty.
    QString label = trimmedLine(object, "./ButtonObj/LabelCalc/Calculation");
    if (label.isEmpty())
        label = textData(object);
    const QString icon = xpathText(object, "./ButtonObj/Image/Name");
    QString description;
    // The four label and icon combinations each end with ", " so that the action always follows.
    // Example: label "Save" and no icon give "Button (Label: Save, Action: …)".
    if (label.isEmpty())
        description = icon.isEmpty() ? QStringLiteral("No label or icon, ")
                                     : QStringLiteral("[No label] Icon: ") + icon + QStringLiteral(", ");
    else if (icon.isEmpty())
        description = QStringLiteral("Label: ") + label + QStringLiteral(", ");
    else
        description = QStringLiteral("Label: ") + label + QStringLiteral(", Icon: ") + icon + QStringLiteral(", ");
    return QStringLiteral("Button (") + description + action(object, "./ButtonObj/Step/StepText") + QLatin1Char(')');
}

QString buttonBarName(const XmlNode &object)
{
    // A flags text that is not a number has no orientation bit: horizontal.
    const auto barFlags = flags(object, "./ButtonBarObj/@flags");
    // Only bit 1 marks the bar as vertical.
    const bool vertical = barFlags && (*barFlags & 1);
    return QStringLiteral("Button Bar (") + (vertical ? QStringLiteral("Vertical") : QStringLiteral("Horizontal"))
        + QStringLiteral(" w/ ") + count(object, "./ButtonBarObj/Object") + QStringLiteral(" segments)");
}

QString quoted(const QString &text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

// Relies on the numeric order of XMLQueryType. A kind added inside the range is accepted unless it
// is excluded here.
bool isLayoutObjectNameKind(XMLQueryType kind)
{
    const int value = queryTypeValue(kind);
    return value >= queryTypeValue(K::layoutObjectField) && value <= queryTypeValue(K::layoutObjectWebViewer)
        && kind != K::layoutObjectExternalObject;
}

// Every case builds its text from the element's children alone. Only tabPanelName, slide panels
// and portalName also look at the parent or ancestors.
QString layoutObjectDisplayName(const XmlNode &object, XMLQueryType kind)
{
    switch (kind) {
    case K::layoutObjectField:
        // Example: "Field ("Contacts::Name")", with the table and field names joined by "::"
        // inside one pair of quotes.
        return QStringLiteral("Field (")
            + quoted(xpathText(object, "./FieldObj/DDRInfo/Field/@table") + QStringLiteral("::")
                     + xpathText(object, "./FieldObj/DDRInfo/Field/@name"))
            + QLatin1Char(')');
    case K::layoutObjectGroupButton:
        // Counts only the grouped objects directly inside, not those nested deeper.
        return QStringLiteral("Group/Button (") + count(object, "./GroupButtonObj/Object")
            + QStringLiteral(" grouped objects, ") + action(object, "./GroupButtonObj/Step/StepText") + QLatin1Char(')');
    case K::layoutObjectLine:
        return lineName(object);
    case K::layoutObjectRect:
        return shapeName(object, "Rectangle-", QStringLiteral("Square"));
    case K::layoutObjectRRect:
        return shapeName(object, "Rounded Rectangle-", QStringLiteral("Square"));
    case K::layoutObjectOval:
        return shapeName(object, "Oval-", QStringLiteral("Circle"));
    case K::layoutObjectText:
        return QStringLiteral("Text (") + quoted(textData(object)) + QLatin1Char(')');
    case K::layoutObjectPortal:
        return portalName(object);
    case K::layoutObjectTabControl:
        return QStringLiteral("Tab Control (") + count(object, "./TabControlObj/Object") + QStringLiteral(" tabs)");
    case K::layoutObjectTabPanel:
        return tabPanelName(object);
    case K::layoutObjectSlideControl:
        return slideControlName(object);
    case K::layoutObjectSlidePanel:
        return QStringLiteral("Slide Panel (") + panelPosition(object) + QLatin1Char(')');
    case K::layoutObjectButtonObj:
        return buttonName(object);
    case K::layoutObjectPopover: {
        // Unlike a popover button, an empty popover has no placeholder, so it can read "Popover
        // ()".
        const QString caption = title(object);
        return QStringLiteral("Popover (") + (caption.isEmpty() ? textData(object) : caption) + QLatin1Char(')');
    }
    case K::layoutObjectPopoverButton: {
        const QString text = textData(object);
        // An empty text shows "[UNTITLED]".
        return QStringLiteral("Popover Button (") + (text.isEmpty() ? QStringLiteral("[UNTITLED]") : text)
            + QLatin1Char(')');
    }
    case K::layoutObjectButtonBar:
        return buttonBarName(object);
    case K::layoutObjectGraphic:
        return QStringLiteral("Graphic (") + xpathText(object, "./GraphicObj/Image/@name") + QLatin1Char(')');
    case K::layoutObjectChart:
        return QStringLiteral("Chart (") + trimmedLine(object, "./ExternalObj/Title/Text/Calculation") + QLatin1Char(')');
    case K::layoutObjectWebViewer:
        return QStringLiteral("Web Viewer (") + trimmedLine(object, "./ExternalObj/Calculation") + QLatin1Char(')');
    default:
        // Kinds without a wording of their own, including the external object, show the element's
        // `name` attribute.
        return attributeValue(object, "name");
    }
}

} // namespace vantrel

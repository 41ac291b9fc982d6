/*
 * Turns HTML bytes into plain text. libxml2's HTML parser builds a tree in recovery mode, and
 * TextBuilder walks it depth-first, letting roleOf classify each element. Text collects into a
 * current line whose state persists across the whole walk: the line-start flag, the pending space
 * and a stack of cell counters, one per open row. Block boundaries end lines, row cells are joined
 * by tabs, and finish() joins the collected lines. plainTextFromHTML walks from the document node,
 * frees the document, then calls finish.
 */
#include "export/htmltext.h"

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <QtCore/QSet>

#include <cstring>

namespace vantrel {

namespace {

enum class ElementRole { Inline, Block, Skip, LineBreak, Row, Cell, ListItem, Preformatted };

// Tags are lowered before matching, so case does not matter. Skipped tags are checked first, then
// the single-role tags, then blocks; any other tag, custom elements included, is Inline, and its
// text flows into the current line.
ElementRole roleOf(const char *name)
{
    static const QSet<QByteArray> blocks
        = { "address", "article", "aside", "blockquote", "body", "caption", "center", "dd", "details", "div", "dl",
              "dt", "fieldset", "figcaption", "figure", "footer", "form", "h1", "h2", "h3", "h4", "h5", "h6", "header",
              "hr", "html", "main", "nav", "ol", "p", "section", "summary", "table", "tbody", "tfoot", "thead", "ul" };
    static const QSet<QByteArray> skipped = { "head", "style", "script", "title", "noscript", "template" };
    const QByteArray tag = QByteArray(name).toLower();
    if (skipped.contains(tag))
        return ElementRole::Skip;
    if (tag == "br")
        return ElementRole::LineBreak;
    if (tag == "tr")
        return ElementRole::Row;
    if (tag == "td" || tag == "th")
        return ElementRole::Cell;
    if (tag == "li")
        return ElementRole::ListItem;
    if (tag == "pre" || tag == "textarea" || tag == "listing")
        return ElementRole::Preformatted;
    if (blocks.contains(tag))
        return ElementRole::Block;
    return ElementRole::Inline;
}

// No-break space (U+00A0) is not collapsible, so "a&nbsp;&nbsp;b" keeps both, and appendChar
// writes them as "a  b".
bool isCollapsibleSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

class TextBuilder
{
public:
    // Only the node's children are visited: text and CDATA are appended, elements are dispatched,
    // and comments or other node types are ignored. Recursion runs through element(), so its depth
    // follows the HTML nesting.
    void walk(xmlNodePtr node, bool preformatted)
    {
        for (xmlNodePtr child = node->children; child; child = child->next) {
            switch (child->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                appendText(QString::fromUtf8(reinterpret_cast<const char *>(child->content)), preformatted);
                break;
            case XML_ELEMENT_NODE:
                element(child, preformatted);
                break;
            default:
                break;
            }
        }
    }

    QString finish()
    {
        // Ends the unfinished last line first. Lines ["a", "", "", "b", ""] then give "a\n\nb\n".
        endLine();
        // At most one empty line in a row, none at the start or the end.
        QString text;
        int emptyRun = 0;
        for (const QString &line : std::as_const(m_lines)) {
            if (line.isEmpty()) {
                ++emptyRun;
                continue;
            }
            if (!text.isEmpty() && emptyRun > 0)
                text += QLatin1Char('\n');
            emptyRun = 0;
            text += line;
            text += QLatin1Char('\n');
        }
        return text;
    }

private:
    void element(xmlNodePtr node, bool preformatted)
    {
        switch (roleOf(reinterpret_cast<const char *>(node->name))) {
        case ElementRole::Skip:
            return;
        case ElementRole::LineBreak:
            // A forced break keeps even an empty line, so "a<br><br>b" gives the lines "a", "",
            // "b", which read as "a\n\nb\n".
            endLine(true);
            return;
        case ElementRole::Inline:
            walk(node, preformatted);
            return;
        case ElementRole::Block:
            // breakLine ends only a non-empty line, so nested blocks such as a div inside a div
            // add no empty lines.
            breakLine();
            walk(node, preformatted);
            breakLine();
            return;
        case ElementRole::Preformatted:
            breakLine();
            // The preformatted flag passes down through walk, so whitespace is kept for the whole
            // subtree.
            walk(node, true);
            breakLine();
            return;
        case ElementRole::ListItem:
            breakLine();
            m_line += QStringLiteral("• ");
            m_atLineStart = true; // no blank between the mark and the text
            walk(node, preformatted);
            // The mark makes the line non-empty, so an item with no text still ends a line and
            // leaves a lone "•" once trailing blanks are trimmed.
            breakLine();
            return;
        case ElementRole::Row:
            breakLine();
            // One counter per open row, pushed and popped around the walk, so a table nested
            // inside a cell counts its own cells.
            m_cellsInRow.append(0);
            walk(node, preformatted);
            m_cellsInRow.removeLast();
            breakLine();
            return;
        case ElementRole::Cell:
            if (m_cellsInRow.isEmpty()) { // a cell outside any row reads as a block
                breakLine();
                if (isHiddenCell(node))
                    appendMasked(node);
                else
                    walk(node, preformatted);
                breakLine();
                return;
            }
            // From the second cell on, trailing spaces are trimmed and a tab is added; the
            // line-start flag keeps the cell's leading whitespace out, so "<td>a </td><td> b</td>"
            // gives "a\tb".
            if (m_cellsInRow.last() > 0) {
                trimLineEnd();
                m_line += QLatin1Char('\t');
                m_atLineStart = true;
            }
            ++m_cellsInRow.last();
            // Cleared before and after the cell, so whitespace between cells never reaches the
            // line.
            m_pendingSpace = false;
            if (isHiddenCell(node))
                appendMasked(node);
            else
                walk(node, preformatted);
            m_pendingSpace = false;
            return;
        }
    }

    // A page's password cells (class "security") show their text only while
    // the pointer rests on them; as text they are masked, never written out.
    static bool isHiddenCell(xmlNodePtr node)
    {
        // xmlGetProp returns a copy that must be freed; the class value is split on plain spaces
        // only.
        xmlChar *classes = xmlGetProp(node, reinterpret_cast<const xmlChar *>("class"));
        if (!classes)
            return false;
        const QStringList tokens
            = QString::fromUtf8(reinterpret_cast<const char *>(classes)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        xmlFree(classes);
        return tokens.contains(QLatin1String("security"));
    }

    void appendMasked(xmlNodePtr node)
    {
        // The whole subtree's text counts. Empty or whitespace-only content writes no mask, but
        // the cell's tab separator is added before this point either way.
        xmlChar *content = xmlNodeGetContent(node);
        const bool empty = !content || QString::fromUtf8(reinterpret_cast<const char *>(content)).trimmed().isEmpty();
        xmlFree(content);
        if (!empty)
            appendText(QStringLiteral("********"), false);
    }

    void appendText(const QString &raw, bool preformatted)
    {
        // Preformatted text forces a line end at each line feed and drops carriage returns.
        if (preformatted) {
            for (QChar c : raw) {
                if (c == QLatin1Char('\n'))
                    endLine(true);
                else if (c != QLatin1Char('\r'))
                    appendChar(c);
            }
            return;
        }
        // A whitespace run becomes one pending space, written only before the next visible
        // character and never at a line start, so "  a \n b " gives "a b".
        for (QChar c : raw) {
            if (isCollapsibleSpace(c)) {
                m_pendingSpace = true;
                continue;
            }
            if (m_pendingSpace && !m_atLineStart)
                m_line += QLatin1Char(' ');
            m_pendingSpace = false;
            appendChar(c);
        }
    }

    void appendChar(QChar c)
    {
        m_line += (c == QChar(0x00A0)) ? QLatin1Char(' ') : c;
        m_atLineStart = false;
    }

    // Trims only spaces, so tabs already written between earlier cells remain.
    void trimLineEnd()
    {
        qsizetype end = m_line.size();
        while (end > 0 && m_line.at(end - 1) == QLatin1Char(' '))
            --end;
        m_line.truncate(end);
    }

    // Ends the current line when it holds anything (a block boundary).
    void breakLine()
    {
        if (!m_line.isEmpty())
            endLine();
        m_pendingSpace = false;
    }

    // Ends the current line; a forced break keeps an empty line. Empty
    // cells at the end of a row leave no tabs behind.
    void endLine(bool force = false)
    {
        // Trims spaces and tabs alike, including those of preformatted lines.
        qsizetype end = m_line.size();
        while (end > 0 && (m_line.at(end - 1) == QLatin1Char(' ') || m_line.at(end - 1) == QLatin1Char('\t')))
            --end;
        m_line.truncate(end);
        if (force || !m_line.isEmpty())
            m_lines.append(m_line);
        m_line.clear();
        m_atLineStart = true;
        m_pendingSpace = false;
    }

    // Finished lines, read by finish().
    QStringList m_lines;
    // The line being built.
    QString m_line;
    // True until a visible character is written on the line; it suppresses pending spaces.
    bool m_atLineStart = true;
    // Set by collapsed whitespace; written as one space before the next visible character.
    bool m_pendingSpace = false;
    // Cells seen so far in each open row, innermost last; empty outside any row.
    QList<int> m_cellsInRow;
};

} // namespace

std::optional<QString> plainTextFromHTML(const QByteArray &utf8Html)
{
    // Empty input gives an empty string, not none.
    if (utf8Html.isEmpty())
        return QString();
    // Recovery mode keeps malformed markup readable, messages are suppressed, and network access
    // is off.
    const int options = HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET;
    htmlDocPtr doc = htmlReadMemory(utf8Html.constData(), int(utf8Html.size()), nullptr, "UTF-8", options);
    if (!doc)
        return std::nullopt;
    TextBuilder builder;
    // Starts at the document node so the html element itself is visited as a block.
    builder.walk(reinterpret_cast<xmlNodePtr>(doc), false);
    xmlFreeDoc(doc);
    return builder.finish();
}

} // namespace vantrel

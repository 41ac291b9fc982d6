/*
 * Builds and describes findings. The constructor fixes the node pair and the kind. String keys
 * give read and write access to four of the message texts. description joins the kind name with
 * the id path that nodeIdPath builds from the source node. makeFinding wraps construction in a
 * shared pointer so findings can be collected into lists.
 */
#include "diff/progressive/brokennodematch.h"

#include "model/xpathhelpers.h"

namespace vantrel {

BrokenNodeMatch::BrokenNodeMatch(
    XmlNode sourceNode, XmlNode destinationNode, XMLNodeMismatchType mismatchType, QString messageText)
    : messageText(std::move(messageText))
    , m_sourceNode(std::move(sourceNode))
    , m_destinationNode(std::move(destinationNode))
    , m_mismatchType(mismatchType)
{ }

// messageDebug has no key, so it can only be read or written through the field itself.
QString BrokenNodeMatch::valueForKey(const QString &key) const
{
    if (key == u"messageText")
        return messageText;
    if (key == u"messageFile")
        return messageFile;
    if (key == u"messageInterface")
        return messageInterface;
    if (key == u"messageLocation")
        return messageLocation;
    return {};
}

bool BrokenNodeMatch::setValueForKey(const QString &key, const QString &value)
{
    if (key == u"messageText")
        messageText = value;
    else if (key == u"messageFile")
        messageFile = value;
    else if (key == u"messageInterface")
        messageInterface = value;
    else if (key == u"messageLocation")
        messageLocation = value;
    else
        return false;
    return true;
}

QString BrokenNodeMatch::description() const
{
    QString text = QStringLiteral("ISSUE (") + xmlNodeMismatchTypeName(m_mismatchType);
    // A finding with only a destination node, such as a newly activated window trigger, gets no
    // path.
    if (m_sourceNode.isNull())
        return text + u')';
    return text + QStringLiteral("): ") + nodeIdPath(m_sourceNode);
}

BrokenNodeMatchPtr makeFinding(
    const XmlNode &source, const XmlNode &destination, XMLNodeMismatchType type, const QString &messageText)
{
    return std::make_shared<BrokenNodeMatch>(source, destination, type, messageText);
}

QString nodeIdPath(const XmlNode &node)
{
    QString path;
    // Each element contributes its name and its id value joined by ":::", so elements without an
    // id still appear in the path.
    for (const XmlNode &element : xpathNodes(node, "ancestor-or-self::*"))
        path += u'/' + element.name() + QStringLiteral(":::") + xpathFirstStringValue(element, "./@id");
    return path;
}

} // namespace vantrel

#pragma once

#include "diff/diffvocabulary.h"
#include "model/xmldocument.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <memory>

namespace vantrel {

// One finding of the progressive comparison: a difference between an original
// and a modified file report, or a problem with a pair of files. Its nodes and
// kind are fixed at creation; the texts are worded and labelled afterwards.
// The nodes share ownership of their documents, so a finding keeps its trees
// alive as long as it lives.
class BrokenNodeMatch
{
public:
    BrokenNodeMatch(
        XmlNode sourceNode, XmlNode destinationNode, XMLNodeMismatchType mismatchType, QString messageText = {});

    const XmlNode &sourceNode() const { return m_sourceNode; }
    const XmlNode &destinationNode() const { return m_destinationNode; }
    XMLNodeMismatchType mismatchType() const { return m_mismatchType; }

    QString messageText;
    QString messageFile;
    QString messageInterface;
    QString messageLocation;
    QString messageDebug;

    // The texts by their key names ("messageText", "messageFile",
    // "messageInterface", "messageLocation"); empty text for any other key.
    QString valueForKey(const QString &key) const;
    // False (and nothing written) for any other key.
    bool setValueForKey(const QString &key, const QString &value);

    // "ISSUE (<kind>): <id path of the source>", or "ISSUE (<kind>)" without
    // a source node.
    QString description() const;

private:
    XmlNode m_sourceNode;
    XmlNode m_destinationNode;
    XMLNodeMismatchType m_mismatchType;
};

using BrokenNodeMatchPtr = std::shared_ptr<BrokenNodeMatch>;
using BrokenNodeMatchList = QList<BrokenNodeMatchPtr>;

BrokenNodeMatchPtr makeFinding(
    const XmlNode &source, const XmlNode &destination, XMLNodeMismatchType type, const QString &messageText = {});

// "/FMPReport:::/File:::/BaseTableCatalog:::/BaseTable:::130/..." : every
// element from the root down to the node, with its id attribute.
QString nodeIdPath(const XmlNode &node);

} // namespace vantrel

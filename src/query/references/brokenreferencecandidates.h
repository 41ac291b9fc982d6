#pragma once

#include "model/xmldocument.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel {

// What one walk over a report finds for the broken-reference list, each in
// document order: elements whose first text holds one of the markers, Field
// elements with an empty name, and Layout elements with an empty name below
// /FMPReport/File.
struct BrokenReferenceCandidates {
    XmlNodeList markerTexts;
    XmlNodeList emptyFields;
    XmlNodeList emptyLayouts;
};
BrokenReferenceCandidates brokenReferenceCandidatesByWalk(const XmlNode &fileNode, const QStringList &markers);

// The same three searches as XPath, for comparison with the walk.
BrokenReferenceCandidates brokenReferenceCandidatesByXPath(const XmlNode &fileNode, const QStringList &markers);

} // namespace vantrel

#pragma once

#include "diff/diffvocabulary.h"
#include "model/xmlquerytype.h"

#include <QtCore/QString>

namespace vantrel {

// One entry of one side's script-catalog listing in the side-by-side view.
struct DiffDisplayDatum {
    qint64 line = 0; // position in its listing, from 0 in document order
    QString id;
    QString k_ParentID;
    QString name;
    qint64 indent = 0; // enclosing script folders
    XMLQueryType code = XMLQueryType::reference;
    ChangeType changeType = ChangeType::None;
    QString fileName;
};

// The listing kind of a script-catalog element: script, folder, or undefined.
XMLQueryType diffDisplayCodeForElementName(const QString &elementName);

// One row of the side-by-side view: an original entry on the left and a
// modified entry on the right; a side without an entry keeps its defaults.
struct DiffDisplayItem {
    qint64 line = 0; // from 1
    QString origName;
    qint64 origNewLine = 0;
    XMLQueryType origCode = XMLQueryType::undefined;
    ChangeType origChangeType = ChangeType::None;
    qint64 origIndent = 0;
    QString origComparisonString;
    QString modName;
    qint64 modOldLine = 0;
    XMLQueryType modCode = XMLQueryType::undefined;
    ChangeType modChangeType = ChangeType::None;
    qint64 modIndent = 0;
    QString modComparisonString;

    QString origImageName() const;
    QString modImageName() const;
    QString origImageChangeName() const { return changeTypeImageName(origChangeType); }
    QString modImageChangeName() const { return changeTypeImageName(modChangeType); }
};

} // namespace vantrel

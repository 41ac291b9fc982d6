#pragma once

#include "model/browseritem.h"
#include "model/xmldocument.h"

#include <QtCore/QString>

namespace vantrel {

class QueryController;

// The field-type check of one relationship predicate (an element whose
// LeftField and RightField children each hold a Field reference).
struct PredicateFieldTypeCheck {
    // A side has no field reference, no controller was given, or a field
    // could not be followed to its definition.
    bool unresolved = false;
    // Both fields resolved and their dataType texts differ.
    bool mismatch = false;

    friend bool operator==(const PredicateFieldTypeCheck &, const PredicateFieldTypeCheck &) = default;
};

PredicateFieldTypeCheck predicateFieldTypeMismatch(const XmlNode &predicate, QueryController *queryController);

// The text shown for one extended privilege: its comment, or a fixed text for
// the privileges FileMaker defines, or empty text.
QString extendedPrivilegeDisplayName(const XmlNode &privilege);

// A script's steps as the numbered table of its detail page, each step
// indented 1.5em per block level. "<table></table>" without a controller.
QString scriptStepsHTMLTable(const XmlNode &script, QueryController *queryController);
// The same table for a step list already made (the items' names only).
QString htmlTableForScriptStepItems(const BrowserItemList &steps);

// The indented step texts of the same list, one per line (carriage returns
// between them); empty text without a controller.
QString scriptStepNamesText(const XmlNode &script, QueryController *queryController);

} // namespace vantrel

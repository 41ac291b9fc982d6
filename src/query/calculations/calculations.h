#pragma once

#include "model/browseritem.h"
#include "model/loadedfiles.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QStringList>

namespace vantrel {

class DetailDataGenerator;
class QueryController;

// One field with global storage of a loaded file.
struct GlobalFieldMapLine {
    QString fileName;
    QString tableName; // the base table that defines it
    QString fieldName;

    // "file//table//field".
    QString key() const;
};

struct IndirectionSourceData {
    QString fileName;
    QString category;
    BrowserItemList results;
};

// The calculations of the loaded files (catalog, location labels,
// vocabularies, global fields) and the indirection sources: the places that
// reach an element by a name or a variable computed at run time. Owned by a
// QueryController, which it refers back to without owning; it keeps no
// caches of its own.
class Calculations
{
public:
    // Made by the controller with the view of its files and its detail
    // generator, which live as long as the controller.
    Calculations(QueryController &controller, const LoadedFiles &files, const DetailDataGenerator &detail);
    Calculations(const Calculations &) = delete;
    Calculations &operator=(const Calculations &) = delete;

    // calculationscatalog.cpp: every calculation below the roots, as the item
    // of the element that owns it with its CALC_ facts. byCategory: the ten
    // category items; otherwise the flat list of all of them.
    BrowserItemList buildBrowserItemListForCalculations(const XmlNodeList &roots, bool byCategory);
    // globalfieldmap.cpp: the names and keys of every global field of every
    // loaded file. Reads the file list only.
    struct GlobalFieldMap {
        QSet<QString> names;
        QSet<QString> keys; // GlobalFieldMapLine::key()
    };
    GlobalFieldMap buildGlobalFieldMap() const;
    // indirectionsources.cpp: the 39 indirection categories and "All
    // Indirection Sources" over the files of the given nodes.
    BrowserItemList generateIndirectionSourcesList(const XmlNodeList &nodes);
    // indirectionfinders.cpp: the places of one category in one file, found by
    // XPath. The list above routes one walk per file to the same places.
    BrowserItemList findIndirectionSourcesForCategory(const XmlNode &fileNode, const QString &categoryKey);
    BrowserItemList findFunctionReferencesByNames(const XmlNode &fileNode, const QStringList &names);
    BrowserItemList findEnabledStepsByID(const XmlNode &fileNode, int stepID);
    BrowserItemList findEnabledStepsByIDAndLayoutDestination(
        const XmlNode &fileNode, const QList<int> &stepIDs, const QString &destination);
    BrowserItemList findEnabledStepsByIDWithoutScript(const XmlNode &fileNode, const QList<int> &stepIDs);
    BrowserItemList findFileReferencesDefinedByVariable(const XmlNode &fileNode);
    BrowserItemList findStepsWithVariableUniversalPathList(const XmlNode &fileNode);
    BrowserItemList findReferencesByXPath(const XmlNode &fileNode, const QString &xpath);

private:
    QueryController &m_controller;
    const LoadedFiles &m_files;
    const DetailDataGenerator &m_detail;
};

} // namespace vantrel

#pragma once

#include "model/browseritem.h"
#include "sidebar/htmlblocks.h"

#include <QtCore/QList>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>

#include <memory>
#include <utility>

namespace vantrel {

class QueryController;

// Builds the HTML detail page of any item, chosen by the item's kind and by
// whether it carries its DDR element. Is made with what it reads and keeps
// nothing between calls, so any thread may ask. Pages are built on the
// caller's thread.
class SidebarGenerator
{
public:
    // Without a controller a page reads the engine of its item.
    explicit SidebarGenerator(QueryController *controller = nullptr, QList<QVariantMap> columns = {})
        : myQueryController(controller)
        , tableColumns(std::move(columns))
    { }

    // Not owned: the controller owns the generator.
    QueryController *const myQueryController;
    // The window's column descriptions ("Identifier", "Title", ...).
    const QList<QVariantMap> tableColumns;

    // The HTML fragment (a body, not a document) of the item's page.
    QString sidebarTextForBrowserItem(const BrowserItem &item) const;
    // Metadata, hierarchy and documentation sections; possibly empty.
    QString sidebarFooter(const BrowserItem &item) const;
    // The "Metadata" table of the item's detailData, or the empty text.
    QString metadataTable(const BrowserItem &item) const;

    // The "Hierarchy" table from the file down to the node, or the empty text.
    QString ancestorPathText(const XmlNode &node, const BrowserItem &item) const;

    // Field pages.
    QString fieldDefinitionHTML(const XmlNode &field) const;
    // A "WARNING!" section naming every loaded file that lacks one of the
    // catalogs; the empty text when none is missing.
    QString sidebarWarningForMissingElements(const BrowserItem &item, const QStringList &kinds) const;

    // Layouts and layout objects.
    QString scriptTriggersHTML(const BrowserItem &item) const;
    QString triggerRowHTML(const XmlNode &trigger) const;
    QString locationAndSizeHTML(const BrowserItem &item) const;
    static QString layoutRegionName(const QRectF &layout, const QRectF &object);
    QString localCSSHTML(const BrowserItem &item) const;
    QString placeholderTextHTML(const BrowserItem &item) const;
    QString accessibilityHTML(const BrowserItem &item) const;
    QString conditionalFormattingHTML(const BrowserItem &item) const;

    // Scripts and plug-ins.
    QString scriptStepOptionsHTML(const BrowserItem &item) const;
    QString pluginInformationHTML(const XmlNode &node) const;

    // Relationships and privileges.
    QString sortListText(const XmlNode &sort, bool fieldNameOnly) const;
    QString recordAccessHTML(const XmlNode &rule) const;

    // The engine to hand to the operations that need one: the generator's
    // own (not owned by the pointer returned), else the item's while it lives.
    std::shared_ptr<QueryController> engineFor(const BrowserItem &item) const;
};

} // namespace vantrel

#pragma once

#include "model/xmldocument.h"
#include "model/xmlquerytype.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace vantrel {

class QueryController;
class TextSearchController;
class BrowserItem;

// The facts of an item: a key is an element kind in capitals, an underscore
// and a camel-case field ("TABLE_RecordCount"); values are always text.
using DetailData = QMap<QString, QString>;
using BrowserItemPtr = std::shared_ptr<BrowserItem>;
using BrowserItemList = QList<BrowserItemPtr>;

// One node of the browser tree and one row of the table. Items are shared
// between the tree, the table and the window's selection, so they are held by
// shared_ptr. The engine that made an item is referred to weakly: it reads as
// none once a refresh has replaced that engine.
class BrowserItem
{
public:
    BrowserItem();
    ~BrowserItem();

    static BrowserItemPtr create();
    static BrowserItemPtr create(const QString &name, XMLQueryType code, const XmlNode &xmlNode,
                                 const std::weak_ptr<QueryController> &queryController);
    // With children given (even an empty list) the item counts as pulled, so
    // the window never asks the engine for them.
    static BrowserItemPtr create(const QString &name, const QString &idManual, XMLQueryType code,
                                 const XmlNode &xmlNode, const std::weak_ptr<QueryController> &queryController,
                                 std::optional<BrowserItemList> children);

    QString name = QStringLiteral("Loading...");
    XMLQueryType code = XMLQueryType::loadingplaceholder;
    XmlNode xmlNode; // a null node stands for none
    bool isLeaf = false;
    DetailData detailData;
    QString detailText;
    BrowserItemList children;
    bool detailsPulled = false;
    QString idManual;
    QString tooltip;
    std::unique_ptr<TextSearchController> textSearchController;
    std::weak_ptr<QueryController> queryController;
    QString filterText;
    QString filterSetting = QStringLiteral("Name");
    QString freeformSearchText;
    QString resultsJSONContent;

    // Writers that announce the change ("detailData", "children") to the
    // item's observer, when one is set.
    void setDetailData(DetailData data);
    void setChildren(BrowserItemList list);
    std::function<void(BrowserItem *, const char *key)> changeObserver;

    // idManual when set, otherwise nodeIdentifier(xmlNode, code, name).
    QString identifier() const;
    // The number of children; 0 when the only child is "No Found Items".
    int childCount() const;
    // The icon name of the item's kind, or empty text for kinds without one.
    QString imageName() const;
    QString description() const { return name; }

    BrowserItem(const BrowserItem &) = delete;
    BrowserItem &operator=(const BrowserItem &) = delete;
};

// The stable identifier the window keys its selection memory by. For a file
// item "file:" and its name; otherwise one "/Element:name:id" segment per
// ancestor-or-self element ("key" instead of "id" for Object), then "/" and
// the kind's case name. An element whose id does not tell it apart from its
// same-named siblings gets "#" and its position among them, so two steps of
// one type in one script never share an identifier.
QString nodeIdentifier(const XmlNode &node, XMLQueryType code, const QString &name);

// The identifier of every item, in the items' order. A long list is spread
// over the cores: each identifier walks its own part of the tree, and on
// lists of hundreds of thousands the walk waits on memory.
QStringList identifiersOf(const BrowserItemList &items);

// The single child of an empty list.
BrowserItemPtr noFoundItemsBrowserItem();
// The single child of a kind that has no list builder.
BrowserItemPtr toBeImplementedBrowserItem(const XmlNode &node, const QString &name);

} // namespace vantrel

#include "query/references/references.h"

#include "query/querycontroller.h"

#include "model/elementkinds.h"
#include "model/elementlocations.h"
#include "model/elementnames.h"
#include "model/xpathhelpers.h"
#include "platform/logging.h"

namespace vantrel {

namespace {

// The catalogs whose steps may call for an index: layout buttons, scripts and
// custom menu items all carry script steps.
constexpr const char *kStepCatalogs[] = { "LayoutCatalog", "ScriptCatalog", "CustomMenuCatalog" };

QString stepsOf(const char *catalog)
{
    return QStringLiteral("/FMPReport/File/") + QLatin1String(catalog) + QStringLiteral("//Step[@enable='True' and ");
}

// The five expressions whose Field nodes are the uses of the occurrence's
// fields that want an index. `literal` is the occurrence name as an XPath
// literal, never the raw name.
QStringList indexingReferenceExpressions(const QString &literal)
{
    const QString union_ = QStringLiteral(" | ");
    QStringList expressions;

    // Steps naming the field (id 11) and import match fields (id 35) whose
    // target table is the occurrence.
    QStringList steps;
    for (const char *catalog : kStepCatalogs) {
        steps.append(stepsOf(catalog) + QStringLiteral("@id='11']/Field[@table=") + literal + QLatin1Char(']'));
        steps.append(stepsOf(catalog) + QStringLiteral("@id='35' and Table/@name=") + literal
            + QStringLiteral("]/TargetFields/Field[@map='Match']"));
    }
    expressions.append(steps.join(union_));

    // Stored find requests of steps that restore them, and steps with id 155.
    const QString findSteps = QStringLiteral("(@id='28' or @id='126' or @id='121' or @id='22')");
    QStringList finds;
    for (const char *catalog : kStepCatalogs) {
        finds.append(stepsOf(catalog) + findSteps + QStringLiteral(" and Restore/@state='True']/Query//Field[@table=")
            + literal + QLatin1Char(']'));
    }
    for (const char *catalog : kStepCatalogs)
        finds.append(stepsOf(catalog) + QStringLiteral("@id='155']/Field[@table=") + literal + QLatin1Char(']'));
    expressions.append(finds.join(union_));

    expressions.append(QStringLiteral("/FMPReport/File/RelationshipGraph/RelationshipList/Relationship/"
                                      "JoinPredicateList/JoinPredicate//Field[@table=")
        + literal + QLatin1Char(']'));
    expressions.append(QStringLiteral("/FMPReport/File/ValueListCatalog//Field[@table=") + literal + QLatin1Char(']'));
    // Field objects with flag bit 2048 set shown as plain edit boxes.
    expressions.append(
        QStringLiteral("/FMPReport/File/LayoutCatalog//FieldObj[floor(number(@flags) div 2048) mod 2 = 1 "
                       "and @displayType='0']//Field[@table=")
        + literal + QLatin1Char(']'));
    return expressions;
}

} // namespace

QMap<QString, BrowserItemList> References::locateReferencesIndicatingIndexingShouldBeOn(
    const XMLFileDataPtr &currentFile, const QString &toName, const QString &baseTableName,
    const QMap<QString, BrowserItemList> &indexedFieldDictionarySource)
{
    qCDebug(lcQuery).noquote() << QStringLiteral("locateReferencesIndicatingIndexingShouldBeOn(currentFile: , toName:'")
            + toName + QStringLiteral("', baseTableName:'") + baseTableName
            + QStringLiteral("', indexedFieldDictionarySource: )");

    QMap<QString, BrowserItemList> result = indexedFieldDictionarySource;
    if (!currentFile || !currentFile->xmlDocument || currentFile->xmlDocument->isNull())
        return result;

    const XmlNode document = currentFile->xmlDocument->node();
    const std::weak_ptr<QueryController> self = m_controller.weak_from_this();
    for (const QString &expression : indexingReferenceExpressions(xpathLiteral(toName))) {
        for (const XmlNode &field : xpathNodes(document, expression)) {
            BrowserItemList &list = result[baseTableName + QStringLiteral("::") + attributeValue(field, "name")];
            const XmlNode owner = objectLocationNode(field, false);
            if (owner.isNull())
                continue;
            const XMLQueryType kind = queryTypeForNode(owner);
            list.append(BrowserItem::create(buildBrowserItemNameForNode(owner, kind), kind, owner, self));
        }
    }
    return result;
}

} // namespace vantrel

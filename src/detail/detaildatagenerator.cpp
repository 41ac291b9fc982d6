/*
 * Dispatches a browser item to the detail-data family of its kind and keeps the relationship
 * crawler's file list in step with the loaded files. Both constructors end in filesChanged, so the
 * crawler has the current list before the first request. detailDataForBrowserItem reads only the
 * item's code and element. It returns an empty dictionary for a null element or an unhandled kind,
 * and otherwise returns whatever the chosen family builds.
 */
#include "detail/detaildatagenerator.h"

#include "graph/relationshipcrawler.h"

namespace vantrel {

// Delegates with a null controller and LoadedFiles::none(), so this generator has no
// back-reference and the empty file view.
DetailDataGenerator::DetailDataGenerator()
    : DetailDataGenerator(nullptr, LoadedFiles::none())
{ }

DetailDataGenerator::DetailDataGenerator(QueryController *controller, const LoadedFiles &files)
    : myQueryController(controller)
    , m_files(files)
    , m_relationshipCrawler(RelationshipCrawler::create())
{
    // Without this call the crawler would have no file list until the owner's first filesChanged.
    filesChanged();
}

DetailDataGenerator::~DetailDataGenerator() = default;

// Hands the crawler the array the view returns at this moment; the crawler sees later changes of
// the files only after another call.
void DetailDataGenerator::filesChanged() { m_relationshipCrawler->xmlFileDataArray = m_files.xmlFileDataArray(); }

DetailData DetailDataGenerator::detailDataForBrowserItem(const BrowserItem &item) const
{
    const XmlNode &node = item.xmlNode;
    // Checked once here, so no family is ever handed a null element.
    if (node.isNull())
        return {};

    switch (item.code) {
    case XMLQueryType::table:
        return tableDetailData(node);
    case XMLQueryType::tableField:
    case XMLQueryType::tableFieldText:
    case XMLQueryType::tableFieldNumber:
    case XMLQueryType::tableFieldDate:
    case XMLQueryType::tableFieldTime:
    case XMLQueryType::tableFieldTimeStamp:
    case XMLQueryType::tableFieldCalculation:
    case XMLQueryType::tableFieldSummary:
    case XMLQueryType::tableFieldContainer:
    case XMLQueryType::tableFieldTextSHADOW:
    case XMLQueryType::tableFieldNumberSHADOW:
    case XMLQueryType::tableFieldDateSHADOW:
    case XMLQueryType::tableFieldTimeSHADOW:
    case XMLQueryType::tableFieldTimeStampSHADOW:
    case XMLQueryType::tableFieldCalculationSHADOW:
    case XMLQueryType::tableFieldSummarySHADOW:
    case XMLQueryType::tableFieldContainerSHADOW:
    case XMLQueryType::tableFieldSHADOW:
        return fieldDetailData(node);
    case XMLQueryType::serializedField:
        return serializedFieldDetailData(node);
    case XMLQueryType::tableField_Reference:
        return fieldReferenceDetailData(node);
    case XMLQueryType::reference:
        return generalReferenceDetailData(node);

    case XMLQueryType::script:
    case XMLQueryType::scriptSeparator:
        return scriptDetailData(node);
    case XMLQueryType::scriptGroup:
        return scriptGroupDetailData(node);
    case XMLQueryType::step:
        return stepDetailData(node);

    case XMLQueryType::layout:
    case XMLQueryType::layoutSeparator:
        return layoutDetailData(node);
    case XMLQueryType::layoutGroup:
        return layoutGroupDetailData(node);
    case XMLQueryType::theme:
        return themeDetailData(node);

    case XMLQueryType::account:
        return accountDetailData(node);
    case XMLQueryType::privilegeSet:
        return privilegeSetDetailData(node);
    case XMLQueryType::extendedPrivilege:
        return extendedPrivilegeDetailData(node);
    case XMLQueryType::customMenuSet:
        return customMenuSetDetailData(node);
    case XMLQueryType::customMenu:
        return customMenuDetailData(node);
    case XMLQueryType::menuItem:
        return menuItemDetailData(node);

    case XMLQueryType::valueList:
    case XMLQueryType::valueListField:
    case XMLQueryType::valueListRemote:
        return valueListDetailData(node);
    // relationship and relationshipA share the name-ordered form; only relationshipB asks for the
    // mirrored one.
    case XMLQueryType::relationship:
    case XMLQueryType::relationshipA:
        return relationshipDetailData(node, false);
    case XMLQueryType::relationshipB:
        return relationshipDetailData(node, true);
    case XMLQueryType::predicate:
        return predicateDetailData(node);
    case XMLQueryType::fileReference:
        return fileReferenceDetailData(node);
    case XMLQueryType::inboundAuthorization:
    case XMLQueryType::outboundAuthorization:
        return authFilesDetailData(node);

    default:
        // Category lists, aggregates, markers, report card, TopCallStats and
        // calculation kinds, custom styles, custom functions and layout
        // objects: their facts come from elsewhere.
        return {};
    }
}

} // namespace vantrel

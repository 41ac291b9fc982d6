/*
 * Builds the program's file records from a DDR summary. Each File element yields one record
 * holding its name, link and path, the fourteen count attributes read through kCountKeys, and its
 * position among the File elements. detailDataTotal then sums one count over many records,
 * skipping values that are absent or are not strict integers.
 */
#include "model/xmlfiledata.h"

#include "model/textcompare.h"
#include "model/xpathhelpers.h"

#include <array>
#include <limits>

namespace vantrel {

namespace {

struct CountKey {
    const char *key;
    const char *xpath;
};

// Each XPath is relative to the File element. A missing element or attribute reads as a null
// string, and that string is still stored under its key.
constexpr std::array<CountKey, 14> kCountKeys = {{
    {"FILE_BaseTablesCount", "./BaseTables/@count"},
    {"FILE_TablesCount", "./Tables/@count"},
    {"FILE_RelationshipsCount", "./Relationships/@count"},
    {"FILE_AccountsCount", "./Accounts/@count"},
    {"FILE_PrivilegesCount", "./Privileges/@count"},
    {"FILE_ExtendedPrivilegesCount", "./ExtendedPrivileges/@count"},
    {"FILE_FileAccessCount", "./FileAccess/@count"},
    {"FILE_LayoutsCount", "./Layouts/@count"},
    {"FILE_ScriptsCount", "./Scripts/@count"},
    {"FILE_ValueListsCount", "./ValueLists/@count"},
    {"FILE_CustomFunctionsCount", "./CustomFunctions/@count"},
    {"FILE_FileReferencesCount", "./FileReferences/@count"},
    {"FILE_CustomMenuSetsCount", "./CustomMenuSets/@count"},
    {"FILE_CustomMenusCount", "./CustomMenus/@count"},
}};

} // namespace

XMLFileDataList xmlFileDataListFromSummary(const XmlNode &summary)
{
    XMLFileDataList files;
    // ".//File" spelt with the descendant axis: libxml2 answers the short
    // form with its streaming matcher, which silently skips elements nested
    // about 10,000 levels deep.
    for (const XmlNode &fileNode : xpathNodes(summary, "./descendant::File")) {
        DetailData counts;
        for (const CountKey &count : kCountKeys)
            counts.insert(QString::fromLatin1(count.key), xpathFirstStringValue(fileNode, count.xpath));
        auto file = XMLFileData::create();
        file->fileName = attributeValue(fileNode, "name");
        file->fileLink = attributeValue(fileNode, "link");
        file->filePath = attributeValue(fileNode, "path");
        file->detailData = std::move(counts);
        // Taken before the append, so the first record gets 0 and each later one gets the number
        // of records before it.
        file->summaryOrdinal = int(files.size());
        files.append(std::move(file));
    }
    return files;
}

qint64 detailDataTotal(const XMLFileDataList &files, const QString &key)
{
    qint64 total = 0;
    for (const XMLFileDataPtr &file : files) {
        const auto found = file->detailData.constFind(key);
        if (found == file->detailData.constEnd())
            continue;
        // A value that is absent or fails parsing adds nothing. __builtin_add_overflow stores the
        // wrapped sum and reports overflow, so total is then pinned to the limit on the side the
        // value pushed toward. For example, max - 1 plus 5 becomes max.
        const std::optional<qint64> value = parseStrictInteger(found.value());
        // The sum saturates rather than wrapping on absurd counts.
        if (value && __builtin_add_overflow(total, *value, &total))
            total = *value > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return total;
}

} // namespace vantrel

#include "model/xmlfiledata.h"

#include "model/xpathhelpers.h"

#include <array>
#include <limits>
#include <optional>

namespace vantrel {

namespace {

struct CountKey {
    const char *key;
    const char *xpath;
};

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

// Optional sign, then base-10 digits only; out of range is not a number.
std::optional<qint64> strictInteger(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulate towards the negative side, whose range is one larger.
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10)
            return std::nullopt;
        value = value * 10 - digit;
    }
    if (!negative) {
        if (value == std::numeric_limits<qint64>::min())
            return std::nullopt;
        value = -value;
    }
    return value;
}

} // namespace

XMLFileDataList xmlFileDataListFromSummary(const XmlNode &summary)
{
    XMLFileDataList files;
    for (const XmlNode &fileNode : xpathNodes(summary, ".//File")) {
        DetailData counts;
        for (const CountKey &count : kCountKeys)
            counts.insert(QString::fromLatin1(count.key), xpathFirstStringValue(fileNode, count.xpath));
        auto file = XMLFileData::create();
        file->fileName = attributeValue(fileNode, "name");
        file->fileLink = attributeValue(fileNode, "link");
        file->filePath = attributeValue(fileNode, "path");
        file->detailData = std::move(counts);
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
        const std::optional<qint64> value = strictInteger(found.value());
        // The sum saturates rather than wrapping on absurd counts.
        if (value && __builtin_add_overflow(total, *value, &total))
            total = *value > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return total;
}

} // namespace vantrel

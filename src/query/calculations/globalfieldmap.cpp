/*
 * Collects the global fields of every loaded file into two sets: bare field names, and
 * file//table//field keys. Files are scanned in parallel, each into its own slot. The slots are
 * then merged in file order on the calling thread.
 */
#include "query/calculations/calculations.h"

#include "query/querycontroller.h"

#include "model/xpathhelpers.h"
#include "platform/dispatch.h"

namespace vantrel {

QString GlobalFieldMapLine::key() const
{
    // Example: file "Sales", table "Orders" and field "Total" give "Sales//Orders//Total".
    return fileName + QStringLiteral("//") + tableName + QStringLiteral("//") + fieldName;
}

Calculations::GlobalFieldMap Calculations::buildGlobalFieldMap() const
{
    const XMLFileDataList files = m_files.xmlFileDataArray();
    // One slot per file, so each worker writes only its own list and no locking is needed.
    QList<QList<GlobalFieldMapLine>> slots(files.size());
    Dispatch::concurrentForEach(static_cast<std::size_t>(files.size()), [&files, &slots](std::size_t i) {
        const XMLFileDataPtr &file = files.at(static_cast<qsizetype>(i));
        // A file without a parsed document adds no lines.
        if (!file || !file->xmlDocument || file->xmlDocument->isNull())
            return;
        const XmlNodeList fields = xpathNodes(file->xmlDocument->node(),
            "/FMPReport/File/BaseTableCatalog/BaseTable/FieldCatalog/Field[Storage/@global = 'True']");
        QList<GlobalFieldMapLine> &lines = slots[static_cast<qsizetype>(i)];
        lines.reserve(fields.size());
        for (const XmlNode &field : fields)
            lines.append(
                { file->fileName, xpathFirstStringValue(field, "./../../@name"), attributeValue(field, "name") });
    });

    GlobalFieldMap map;
    for (const QList<GlobalFieldMapLine> &lines : std::as_const(slots)) {
        for (const GlobalFieldMapLine &line : lines) {
            map.names.insert(line.fieldName);
            map.keys.insert(line.key());
        }
    }
    return map;
}

} // namespace vantrel

/*
 * Loads SVG icons from the program's resources by name and caches each result, null icons for
 * missing files included, so each name is looked up in the resources only once.
 */
#include "window/common/icons.h"

#include "model/querytypepresentation.h"

#include <QtCore/QFile>
#include <QtCore/QHash>

namespace vantrel {

QIcon namedImage(const QString &name)
{
    static QHash<QString, QIcon> cache;
    if (name.isEmpty())
        return {};
    const auto it = cache.constFind(name);
    if (it != cache.constEnd())
        return *it;
    const QString path = QStringLiteral(":/icons/") + name + QStringLiteral(".svg");
    const QIcon icon = QFile::exists(path) ? QIcon(path) : QIcon();
    cache.insert(name, icon);
    return icon;
}

QIcon kindIcon(XMLQueryType kind) { return namedImage(queryTypeImageName(kind)); }

} // namespace vantrel

/*
 * Turns DDR text into path components and keeps the folders made from them inside a chosen root.
 * sanitizePathComponent cleans one name and UniqueNames settles collisions within one folder.
 * makeConfinedFolder applies isPathInside before and after making a folder, with links resolved,
 * and accepts the folder only when it lies inside the root.
 */
#include "export/exportpaths.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

#include <algorithm>

namespace vantrel {

QString sanitizePathComponent(const QString &name)
{
    QString safe;
    safe.reserve(name.size());
    // True while only dots have been seen: "..x" becomes "__x", and ".a.b" becomes "_a.b".
    bool leading = true;
    for (QChar c : name) {
        const bool control = c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F);
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || control || (leading && c == QLatin1Char('.')))
            safe += QLatin1Char('_');
        else
            safe += c;
        leading = leading && (c == QLatin1Char('.'));
    }
    // Cut at a character boundary: never between the halves of a surrogate pair.
    qsizetype bytes = 0;
    qsizetype keep = 0;
    while (keep < safe.size()) {
        const bool pair
            = safe.at(keep).isHighSurrogate() && keep + 1 < safe.size() && safe.at(keep + 1).isLowSurrogate();
        const qsizetype units = pair ? 2 : 1;
        // Each character's UTF-8 size is counted, so a name of 200 ASCII letters keeps 150, and
        // one of 100 three-byte characters keeps 50.
        const qsizetype size = QStringView(safe).mid(keep, units).toUtf8().size();
        if (bytes + size > kMaxComponentBytes)
            break;
        bytes += size;
        keep += units;
    }
    safe.truncate(keep);
    return safe.isEmpty() ? kUnnamedComponent : safe;
}

bool UniqueNames::take(const QString &name)
{
    // Case-folded, so "Name.txt" and "NAME.TXT" count as one name.
    const QString key = name.toCaseFolded();
    if (m_taken.contains(key))
        return false;
    m_taken.insert(key);
    return true;
}

QString UniqueNames::claim(const QString &base, const QString &suffix, const QString &id)
{
    if (take(base + suffix))
        return base + suffix;
    if (!id.isEmpty()) {
        // The id is sanitised and cut to 24 characters. Example: a second "Name.txt" with id "12"
        // becomes "Name~12.txt".
        const QString withId = base + QLatin1Char('~') + sanitizePathComponent(id).left(24) + suffix;
        if (take(withId))
            return withId;
    }
    // Numbering goes on where the last claim of this name stopped: trying
    // "~2", "~3"... afresh for each of thousands of twins is quadratic.
    int &next = m_nextNumber[QString(base + suffix).toCaseFolded()];
    // Starts at 2 on the first numbered collision; once "Name~2.txt" is given, the next twin
    // starts trying at 3.
    for (int n = std::max(next, 2);; ++n) {
        const QString numbered = base + QLatin1Char('~') + QString::number(n) + suffix;
        if (take(numbered)) {
            next = n + 1;
            return numbered;
        }
    }
}

bool isPathInside(const QString &root, const QString &path)
{
    const QString cleanRoot = QDir::cleanPath(QDir(root).absolutePath());
    const QString cleanPath = QDir::cleanPath(QDir(root).absoluteFilePath(path));
    const QString prefix = cleanRoot.endsWith(QLatin1Char('/')) ? cleanRoot : cleanRoot + QLatin1Char('/');
    // The prefix ends with "/", so "/a/bc" is not inside "/a/b", and the root itself never counts
    // as inside.
    return cleanPath.startsWith(prefix) && cleanPath.size() > prefix.size();
}

std::optional<QString> makeConfinedFolder(const QString &canonicalRoot, const QString &relative, QString &reason)
{
    const QString path = QDir::cleanPath(canonicalRoot + QLatin1Char('/') + relative);
    // Catches ".." components in `relative` once the path is cleaned.
    if (!isPathInside(canonicalRoot, path)) {
        reason = QStringLiteral("outside the chosen folder: ") + relative;
        return std::nullopt;
    }
    // The parent must already resolve inside the root, or the new folder
    // would be made wherever a link there points.
    const QString parent = QFileInfo(path).absolutePath();
    const QString resolvedParent = QFileInfo(parent).canonicalFilePath();
    if (resolvedParent.isEmpty() || (resolvedParent != canonicalRoot && !isPathInside(canonicalRoot, resolvedParent))) {
        reason = QStringLiteral("its parent is not inside the chosen folder: ") + path;
        return std::nullopt;
    }
    QFileInfo info(path);
    // A dangling link is not replaced by a new folder; it fails the folder check below instead.
    if (!info.exists() && !info.isSymLink() && !QDir().mkdir(path)) {
        reason = QStringLiteral("could not make the folder ") + path;
        return std::nullopt;
    }
    info.refresh();
    const QString resolved = info.canonicalFilePath();
    if (!info.isDir() || resolved.isEmpty()) {
        reason = QStringLiteral("not a folder: ") + path;
        return std::nullopt;
    }
    // Checked again after making, so an existing folder reached through a link that points
    // elsewhere is refused.
    if (!isPathInside(canonicalRoot, resolved)) {
        reason = QStringLiteral("leads outside the chosen folder: ") + path;
        return std::nullopt;
    }
    return path;
}

} // namespace vantrel

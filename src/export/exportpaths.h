#pragma once

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

namespace vantrel {

// Path components made from DDR text. A DDR is outside input: its names may
// hold separators, "..", control characters or thousands of characters.

// The longest component, in UTF-8 bytes, before a ".txt" or a uniqueness
// suffix is added; leaves ample room below the usual 255-byte limit.
inline constexpr int kMaxComponentBytes = 150;
// The name of a component whose text is empty.
inline const QString kUnnamedComponent = QStringLiteral("_unnamed");

// A single safe component: "/", "\", NUL and control characters become "_",
// leading dots become "_", the text is cut to kMaxComponentBytes at a
// character boundary, and the empty text becomes kUnnamedComponent.
QString sanitizePathComponent(const QString &name);

// The names already given inside one folder. Names compare case-folded, so
// the tree means the same on case-insensitive file systems.
class UniqueNames
{
public:
    // A free name for base + suffix (base already sanitised). The first
    // claim gets the name as it is; a colliding one gets "~" and the
    // element's id (ids are stable between versions of a solution, which
    // keeps two exports comparable), then "~2", "~3"... until free.
    QString claim(const QString &base, const QString &suffix, const QString &id = {});

private:
    bool take(const QString &name);
    QSet<QString> m_taken;
    // Per base name (case folded): the number its next "~n" starts from.
    QHash<QString, int> m_nextNumber;
};

// True when `path`, made absolute and cleaned, lies strictly inside `root`.
bool isPathInside(const QString &root, const QString &path);

// Makes the folder `relative` (components joined by "/") below `root`, one
// level only (its parent must stand, checked the same way before), and checks that what stands there, symbolic links
// resolved, is a folder inside the root. On failure: none and a reason.
std::optional<QString> makeConfinedFolder(const QString &canonicalRoot, const QString &relative, QString &reason);

} // namespace vantrel

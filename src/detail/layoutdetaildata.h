#pragma once

#include "model/xmldocument.h"

#include <QtCore/QLatin1StringView>
#include <QtCore/QMap>
#include <QtCore/QString>

#include <optional>
#include <utility>

namespace vantrel::detail {

// The style name under which the theme-style index files the layout objects
// that use their theme's default styles.
inline constexpr QLatin1StringView kDefaultThemeStyleMarker("XYZ_Qel_DEFAULT_ZYX");

// A theme id as the DDR writes it ("01", "1A", "0000000000000A2F") read as an
// unsigned 64-bit hexadecimal number: hexadecimal digits only, no sign, no
// prefix, no blanks; none when it does not read or does not fit.
std::optional<quint64> parseThemeId(const QString &id);

// How many layout objects of a theme use its default style (the key
// file + "//" + id + "//" + kDefaultThemeStyleMarker) and how many use one of its
// custom styles (every other key starting with file + "//" + id + "//").
std::pair<qsizetype, qsizetype> themeStyleObjectCounts(const QMap<QString, XmlNodeList> &themeStyleIndex,
                                                       const QString &fileName, const QString &themeId);

} // namespace vantrel::detail

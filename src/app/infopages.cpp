/*
 * Builds the HTML for the credits and privacy pages. page() wraps each one with a single shared
 * style sheet.
 */
#include "app/infopages.h"

namespace vantrel {

namespace {

// These rules style the small headings, the paragraphs and the two-column library table, and
// .muted greys the secondary text.
const char *const kStyle = R"(<style>
body { font-size: 12px; }
h3 { margin: 0 0 6px 0; }
p { margin: 0 0 8px 0; }
td { padding: 2px 10px 2px 0; vertical-align: top; }
.muted { color: #5b6670; }
</style>)";

// Both the style and the body are read as UTF-8 and wrapped in a minimal html, head and body.
QString page(const char *body)
{
    return QStringLiteral("<html><head>") + QString::fromUtf8(kStyle) + QStringLiteral("</head><body>")
           + QString::fromUtf8(body) + QStringLiteral("</body></html>");
}

} // namespace

// Lists the libraries with their licences in a table, each name given as a link.
QString iconLicensingDisplayHtml()
{
    return page(R"(
<h3>Credits</h3>
<p>Vantrel opens the Database Design Report of a FileMaker Pro solution and lets you browse, search and
analyse every file of it offline.</p>
<p>The browser icons were drawn for Vantrel.</p>
<p>Vantrel is built on these libraries:</p>
<table>
<tr><td><a href="https://www.qt.io/licensing/">Qt 6</a></td><td class="muted">GNU LGPL version 3</td></tr>
<tr><td><a href="https://gitlab.gnome.org/GNOME/libxml2">libxml2</a></td><td class="muted">MIT License</td></tr>
<tr><td><a href="https://www.sqlite.org/copyright.html">SQLite</a></td><td class="muted">Public domain</td></tr>
</table>
<p class="muted">FileMaker is a trademark of its owner. Vantrel is not affiliated with it.</p>
)");
}

// A fixed page that states what the program writes and what it does not send. It does not read the
// current settings.
QString privacyPolicyDisplayHtml()
{
    return page(R"(
<h3>Your data stays with you</h3>
<p>Vantrel reads the DDR files you open and writes only what you ask it to: the clipboard,
exported tables, pages and text folders. It keeps no copy of your solution.</p>
<p><b>Crash reports</b> and <b>update information</b> would be sent only while these boxes are
checked. This edition has no reporting or update service and never connects anywhere on its own;
the settings are kept so that they travel with your preferences.</p>
<p><b>Usage information</b> is never collected.</p>
<p class="muted">Links on this page open in your web browser.</p>
)");
}

} // namespace vantrel

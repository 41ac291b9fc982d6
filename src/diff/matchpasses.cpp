/*
 * Pairs the elements of the Original table with those of the Modified table in passes, then labels
 * whatever is left as deleted or created. Each pass lists the originals still unpaired, looks each
 * one up with the statement lookupStatement builds for that pass's rule, and links the pair
 * through both tables' K_ID columns. The original also gets the pass's label as its Resolution. A
 * look-up only sees modified rows whose K_ID is null, so a claimed element is out of reach of
 * later originals and later passes. markDeleted and markCreated depend on that linking and so run
 * after the passes.
 */
#include "diff/diffcomparator.h"

#include "platform/dispatch.h"
#include "platform/logging.h"

#include <sqlite3.h>

#include <algorithm>
#include <vector>

namespace vantrel {

namespace {

// Parameters of a partner look-up: ?1 the original's file, ?2 category, ?3 id,
// ?4 parent id, ?5 name, ?6 second name (relationships), ?7 hash. The partner
// must be of the paired modified file and not yet claimed; among several the
// first in catalog order is taken.
const char *const kLookupHead
    = "SELECT m.rowid, m.P_ID FROM FileMap f, Modified m WHERE f.OriginalFile = ?1 AND m.SourceFile = f.ModifiedFile "
      "AND m.Category = ?2 AND m.FMP_ID_Parent = ?4 AND m.K_ID IS NULL AND ";
// The order makes the choice fixed. With unclaimed candidates of Ordinal 3 and 1, the one of
// Ordinal 1 is taken, and a tie falls to the lower rowid.
const char *const kLookupTail = " ORDER BY m.Ordinal, m.rowid LIMIT 1;";

// Relationships pair by their two table occurrences, in the same order or
// crossed.
const char *const kBothSides = "((m.Name = ?5 AND m.Name2 = ?6) OR (m.Name = ?6 AND m.Name2 = ?5))";

// Joins the shared head, a condition for the rule, a split between relationships and other
// elements, and the tail. An exact match also needs equal EntireHash values. A name-and-id match
// needs the same id and name. A name match needs the same name under another id. Every other rule,
// IDMatch among them, needs only the same id.
QString lookupStatement(MatchType match, bool relationship)
{
    QString condition;
    switch (match) {
    case MatchType::ExactMatch:
        condition = relationship
            ? QStringLiteral("m.FMP_ID = ?3 AND m.EntireHash = ?7 AND ") + QLatin1String(kBothSides)
            : QStringLiteral("m.FMP_ID = ?3 AND m.Name = ?5 AND m.EntireHash = ?7");
        break;
    case MatchType::NameAndIDMatch:
        condition = relationship ? QStringLiteral("m.FMP_ID = ?3 AND ") + QLatin1String(kBothSides)
                                 : QStringLiteral("m.FMP_ID = ?3 AND m.Name = ?5");
        break;
    case MatchType::NameMatch:
        // The name index serves the crossed form through the IN list.
        condition = relationship
            ? QStringLiteral("m.Name IN (?5, ?6) AND m.FMP_ID != ?3 AND ") + QLatin1String(kBothSides)
            : QStringLiteral("m.Name = ?5 AND m.FMP_ID != ?3");
        break;
    default:
        condition = QStringLiteral("m.FMP_ID = ?3");
        break;
    }
    condition += relationship ? QStringLiteral(" AND m.Category = 'Relationship'")
                              : QStringLiteral(" AND m.Category != 'Relationship'");
    return QLatin1String(kLookupHead) + condition + QLatin1String(kLookupTail);
}

// One original awaiting a partner. It holds the rowid and P_ID for the two updates, the seven
// look-up values in ?1 to ?7 order, and whether it is a relationship, which selects the statement.
struct UnpairedOriginal {
    qint64 rowid = 0;
    QByteArray pid;
    SqlValues lookupValues;
    bool relationship = false;
};

} // namespace

// Returns eight statements, the plain and then the relationship form of each rule, in the order
// ExactMatch, NameAndIDMatch, NameMatch, IDMatch.
QStringList DiffComparator::matchPassStatements()
{
    QStringList statements;
    for (MatchType match :
        { MatchType::ExactMatch, MatchType::NameAndIDMatch, MatchType::NameMatch, MatchType::IDMatch }) {
        statements.append(lookupStatement(match, false));
        statements.append(lookupStatement(match, true));
    }
    return statements;
}

// Each unpaired original, in catalog order (lowest Ordinal first, then the
// order of extraction), claims the first unclaimed modified element that the
// pass's rule allows. So a modified element has at most one partner, and
// which one does not depend on the database's choice of plan.
void DiffComparator::runMatchPass(MatchType match)
{
    if (!m_db.isOpen())
        return;
    std::vector<UnpairedOriginal> originals;
    bool listed = m_db.forEachRow(
        QStringLiteral("SELECT rowid, P_ID, SourceFile, Category, FMP_ID, FMP_ID_Parent, Name, Name2, EntireHash "
                       "FROM Original WHERE K_ID IS NULL ORDER BY Ordinal, rowid;"),
        {}, [&originals](sqlite3_stmt *s) {
            UnpairedOriginal o;
            // The texts go back to the database as they came, as UTF-8.
            o.rowid = DiffDatabase::columnInteger(s, 0);
            o.pid = DiffDatabase::columnUtf8(s, 1);
            const QByteArray category = DiffDatabase::columnUtf8(s, 3);
            o.relationship = category == "Relationship";
            o.lookupValues = { DiffDatabase::columnUtf8(s, 2), category, DiffDatabase::columnUtf8(s, 4),
                DiffDatabase::columnUtf8(s, 5), DiffDatabase::columnUtf8(s, 6),
                DiffDatabase::columnIsNull(s, 7) ? SqlValue() : SqlValue(DiffDatabase::columnUtf8(s, 7)),
                DiffDatabase::columnUtf8(s, 8) };
            originals.push_back(std::move(o));
            return true;
        });

    const SqlValue label = matchTypeLabel(match);
    const QString plain = lookupStatement(match, false);
    const QString relationship = lookupStatement(match, true);
    // A failed listing means no original is looked up. A failed look-up or update ends the loop at
    // the next original, and the pass logs a warning.
    bool ok = listed;
    for (const UnpairedOriginal &o : originals) {
        if (!ok)
            break;
        qint64 partnerRowid = -1;
        QByteArray partnerPid;
        // The callback returns false after the first row, so at most one partner is read.
        // partnerRowid stays -1 when none qualifies.
        ok = m_db.forEachRow(o.relationship ? relationship : plain, o.lookupValues, [&](sqlite3_stmt *s) {
            partnerRowid = DiffDatabase::columnInteger(s, 0);
            partnerPid = DiffDatabase::columnUtf8(s, 1);
            return false;
        });
        if (!ok || partnerRowid < 0)
            continue;
        // The modified row takes the original's P_ID. That keeps it out of later look-ups and out
        // of markCreated.
        ok = m_db.execute(QStringLiteral("UPDATE Original SET K_ID = ?, Resolution = ? WHERE rowid = ?;"),
                 { partnerPid, label, o.rowid })
            && m_db.execute(QStringLiteral("UPDATE Modified SET K_ID = ? WHERE rowid = ?;"), { o.pid, partnerRowid });
    }
    if (!ok)
        qCWarning(lcDiff).noquote() << "Update Error in the pass" << matchTypeLabel(match);
    qCDebug(lcDiff).noquote() << matchTypeLabel(match) << "=" << resolutionCount(DiffTable::Original, match);
}

void DiffComparator::markDeleted()
{
    if (!m_db.isOpen())
        return;
    // Only an original with neither a partner nor a resolution is labelled; any existing
    // resolution is kept.
    if (!m_db.execute(QStringLiteral("UPDATE Original SET Resolution = ? WHERE (Resolution IS NULL or Resolution = '') "
                                     "AND (K_ID IS NULL);"),
            { matchTypeLabel(MatchType::Deleted) }))
        qCWarning(lcDiff) << "Update Error while marking deleted elements";
    qCDebug(lcDiff) << "DELETED =" << resolutionCount(DiffTable::Original, MatchType::Deleted);
}

void DiffComparator::markCreated()
{
    if (!m_db.isOpen())
        return;
    // The passes link both sides as they pair, so what is left unlinked on
    // the modified side was created.
    if (!m_db.execute(QStringLiteral("UPDATE Modified SET Resolution = ? WHERE (Resolution IS NULL or Resolution = '') "
                                     "AND (K_ID IS NULL);"),
            { matchTypeLabel(MatchType::Created) }))
        qCWarning(lcDiff) << "Update Error while marking created elements";
    qCDebug(lcDiff) << "CREATED =" << resolutionCount(DiffTable::Modified, MatchType::Created);
}

// Each entry of the fixed table whose section is in diffSections is returned, in table order. A
// section with two categories gives both, for example ScriptGroup before Script.
QList<QPair<QString, XMLQueryType>> DiffComparator::reportList() const
{
    struct Entry {
        DiffSection section;
        const char *category;
        XMLQueryType code;
    };
    static constexpr Entry kEntries[] = {
        { DiffSection::tablesFields, "Table", XMLQueryType::table },
        { DiffSection::scripts, "ScriptGroup", XMLQueryType::scriptGroup },
        { DiffSection::scripts, "Script", XMLQueryType::script },
        { DiffSection::layouts, "Layout", XMLQueryType::layout },
        { DiffSection::customFunctions, "CustomFunction", XMLQueryType::customFunction },
        { DiffSection::relationshipGraph, "TableOccurrence", XMLQueryType::tableOccurrence },
        { DiffSection::relationshipGraph, "Relationship", XMLQueryType::relationship },
        { DiffSection::accounts, "Account", XMLQueryType::account },
        { DiffSection::privilegeSets, "PrivilegeSet", XMLQueryType::privilegeSet },
        { DiffSection::extendedPrivileges, "ExtendedPrivilege", XMLQueryType::extendedPrivilege },
        { DiffSection::customMenuSets, "CustomMenuSet", XMLQueryType::customMenuSet },
        { DiffSection::customMenus, "CustomMenu", XMLQueryType::customMenu },
        { DiffSection::customMenuItems, "CustomMenuItem", XMLQueryType::menuItem },
        { DiffSection::valueLists, "ValueList", XMLQueryType::valueList },
        { DiffSection::fileAccess, "InboundAuthorization", XMLQueryType::inboundAuthorization },
        { DiffSection::fileAccess, "OutboundAuthorization", XMLQueryType::outboundAuthorization },
        { DiffSection::externalDataSource, "ExternalDataSource", XMLQueryType::fileReference },
        { DiffSection::themes, "Theme", XMLQueryType::theme },
    };
    QList<QPair<QString, XMLQueryType>> list;
    for (const Entry &e : kEntries) {
        if (diffSections.contains(e.section))
            list.append({ QString::fromLatin1(e.category), e.code });
    }
    return list;
}

} // namespace vantrel

#pragma once

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace vantrel {

// A fixed set of calculation names read from one of the engine's resource
// lists. Names match as Unicode text: case-sensitive, untrimmed, with composed
// and decomposed accented letters equal (the set is keyed by NFC).
class CalculationNameSet
{
public:
    explicit CalculationNameSet(const QStringList &storedEntries);

    bool contains(const QString &name) const;
    qsizetype size() const { return m_names.size(); }
    // The entries of the stored list, repeats included.
    qsizetype storedEntryCount() const { return m_storedEntryCount; }

private:
    QSet<QString> m_names;
    qsizetype m_storedEntryCount = 0;
};

// The four vocabularies behind the function-usage list, each built once per
// process on first use and shared read-only afterwards.
const CalculationNameSet &allStandardFunctionNames();
const CalculationNameSet &frenchGetParameterNames();
const CalculationNameSet &germanGetParameterNames();
const CalculationNameSet &getParameterNames();

// The entries of a one-name-per-line resource list in stored order; lines
// starting with "# " are comments. Empty when the resource is missing.
QStringList calculationNameResourceEntries(const QString &resourcePath);

// The missing-object placeholders of one FileMaker interface language.
struct MissingReferenceLanguage {
    QString language;
    // The localised name of privilege set 1, the built-in full access set.
    QString fullAccessName;
    // Function, field, file, table, unknown item, and the opening of the
    // text of a script step whose plug-in is missing.
    QStringList markers;
};

// The eleven languages, in the order they are tried; English first.
const QList<MissingReferenceLanguage> &missingReferenceLanguages();

// The names an indirection category of a calculation function searches for,
// in every interface language, in stored order; empty for an unknown key.
QStringList indirectionFunctionNames(const QString &categoryKey);

} // namespace vantrel

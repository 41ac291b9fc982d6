/*
 * Implements the table's column value transformers and the registry the table model looks them up
 * in by name. The base transformedValue screens the input, so each subclass's transformText only
 * ever sees text. A mutex guards the registry, so registration and lookup can happen from
 * different threads.
 */
#include "window/browser/valuetransformers.h"

#include "model/texthelpers.h"

namespace vantrel {

TransformedValue QelValueTransformer::transformedValue(const QVariant &value) const
{
    // A number QVariant gives nothing, not its text; only string values reach transformText.
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return TransformedValue::nothing();
    return transformText(value.toString());
}

TransformedValue QelStoplightImageValueTransformer::transformText(const QString &text) const
{
    // Exact and case-sensitive: "red" gives nothing.
    if (text == QLatin1String("Red"))
        return TransformedValue::image(QStringLiteral("redStoplight"));
    if (text == QLatin1String("Yellow"))
        return TransformedValue::image(QStringLiteral("yellowStoplight"));
    if (text == QLatin1String("Green"))
        return TransformedValue::image(QStringLiteral("greenStoplight"));
    return TransformedValue::nothing();
}

TransformedValue QelBooleanPresenceImageValueTransformer::transformText(const QString &text) const
{
    // Any non-empty text, even "False", shows the marker.
    return text.isEmpty() ? TransformedValue::nothing() : TransformedValue::image(kMagentaCircleImage);
}

TransformedValue QelBooleanImageValueTransformer::transformText(const QString &text) const
{
    // "true" and "TRUE" give nothing.
    return text == QLatin1String("True") ? TransformedValue::image(kMagentaCircleImage) : TransformedValue::nothing();
}

TransformedValue QelNoReturnsStringValueTransformer::transformText(const QString &text) const
{
    return TransformedValue::text(stripLineBreaks(text));
}

TransformedValue QelNoReturnsCommaSepStringValueTransformer::transformText(const QString &text) const
{
    QString result = text;
    // CR is replaced before LF, so a CRLF pair becomes two separators: "a\r\nb" gives "a, , b".
    result.replace(QLatin1Char('\r'), QStringLiteral(", "));
    result.replace(QLatin1Char('\n'), QStringLiteral(", "));
    return TransformedValue::text(result);
}

ValueTransformerRegistry &ValueTransformerRegistry::shared()
{
    // A function-local static, created on the first call; C++ makes that first creation
    // thread-safe.
    static ValueTransformerRegistry registry;
    return registry;
}

void ValueTransformerRegistry::setValueTransformer(
    const QString &name, std::shared_ptr<const QelValueTransformer> transformer)
{
    const QMutexLocker locker(&m_mutex);
    // insert replaces an existing transformer of the same name; anyone still holding the old
    // shared_ptr keeps it alive.
    m_transformers.insert(name, std::move(transformer));
}

std::shared_ptr<const QelValueTransformer> ValueTransformerRegistry::valueTransformer(const QString &name) const
{
    const QMutexLocker locker(&m_mutex);
    // Gives a null pointer for an unknown name, which cellValue turns into an empty cell.
    return m_transformers.value(name);
}

void registerValueTransformers()
{
    ValueTransformerRegistry &registry = ValueTransformerRegistry::shared();
    registry.setValueTransformer(
        QStringLiteral("QelBooleanImageValueTransformer"), std::make_shared<QelBooleanImageValueTransformer>());
    registry.setValueTransformer(
        QStringLiteral("QelNoReturnsStringValueTransformer"), std::make_shared<QelNoReturnsStringValueTransformer>());
    registry.setValueTransformer(QStringLiteral("QelNoReturnsCommaSepStringValueTransformer"),
        std::make_shared<QelNoReturnsCommaSepStringValueTransformer>());
    registry.setValueTransformer(QStringLiteral("QelBooleanPresenceImageValueTransformer"),
        std::make_shared<QelBooleanPresenceImageValueTransformer>());
    registry.setValueTransformer(
        QStringLiteral("QelStoplightImageValueTransformer"), std::make_shared<QelStoplightImageValueTransformer>());
}

} // namespace vantrel

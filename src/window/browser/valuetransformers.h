#pragma once

#include <QtCore/QHash>
#include <QtCore/QMutex>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <memory>

namespace vantrel {

// What a table cell shows for a transformed value: nothing, a text, or a
// named image of the program's resources.
struct TransformedValue {
    enum class Kind { Nothing, Text, Image };
    Kind kind = Kind::Nothing;
    QString value; // the text, or the image name

    static TransformedValue nothing() { return {}; }
    static TransformedValue text(const QString &text) { return { Kind::Text, text }; }
    static TransformedValue image(const QString &name) { return { Kind::Image, name }; }
    bool operator==(const TransformedValue &other) const = default;
};

// A named, one-way value transformer of the table's columns. Input that is
// absent or not a text gives nothing.
class QelValueTransformer
{
public:
    enum class ValueClass { Image, String };

    virtual ~QelValueTransformer() = default;
    virtual ValueClass transformedValueClass() const = 0;
    bool allowsReverseTransformation() const { return false; }
    TransformedValue transformedValue(const QVariant &value) const;

protected:
    virtual TransformedValue transformText(const QString &text) const = 0;
};

// "Red", "Yellow", "Green" exactly give the three stoplight images.
class QelStoplightImageValueTransformer : public QelValueTransformer
{
public:
    ValueClass transformedValueClass() const override { return ValueClass::Image; }

protected:
    TransformedValue transformText(const QString &text) const override;
};

// Any non-empty text shows the marker: the column marks presence, not truth.
class QelBooleanPresenceImageValueTransformer : public QelValueTransformer
{
public:
    ValueClass transformedValueClass() const override { return ValueClass::Image; }

protected:
    TransformedValue transformText(const QString &text) const override;
};

// Only exactly "True" shows the marker.
class QelBooleanImageValueTransformer : public QelValueTransformer
{
public:
    ValueClass transformedValueClass() const override { return ValueClass::Image; }

protected:
    TransformedValue transformText(const QString &text) const override;
};

// CR, then LF, each become one space.
class QelNoReturnsStringValueTransformer : public QelValueTransformer
{
public:
    ValueClass transformedValueClass() const override { return ValueClass::String; }

protected:
    TransformedValue transformText(const QString &text) const override;
};

// CR, then LF, each become ", ".
class QelNoReturnsCommaSepStringValueTransformer : public QelValueTransformer
{
public:
    ValueClass transformedValueClass() const override { return ValueClass::String; }

protected:
    TransformedValue transformText(const QString &text) const override;
};

// The process-wide registry of named transformers.
class ValueTransformerRegistry
{
public:
    static ValueTransformerRegistry &shared();

    void setValueTransformer(const QString &name, std::shared_ptr<const QelValueTransformer> transformer);
    // None when nothing is registered under the name.
    std::shared_ptr<const QelValueTransformer> valueTransformer(const QString &name) const;

private:
    mutable QMutex m_mutex;
    QHash<QString, std::shared_ptr<const QelValueTransformer>> m_transformers;
};

// Registers a new instance of each of the five transformers under its class
// name; a later registration replaces the earlier instances.
void registerValueTransformers();

// The image names the transformers give.
inline const QString kMagentaCircleImage = QStringLiteral("MagentaCircle");

} // namespace vantrel

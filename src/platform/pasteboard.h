#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>

#include <optional>

namespace vantrel {

// What one copy puts on the general pasteboard: bytes under named flavours,
// in writing order, then optionally a plain string (the platform's string
// type). Writing replaces everything the pasteboard held before.
struct PasteboardContents {
    struct Flavour {
        QString type;
        QByteArray bytes;
        friend bool operator==(const Flavour &, const Flavour &) = default;
    };
    QList<Flavour> flavours;
    std::optional<QString> string;

    friend bool operator==(const PasteboardContents &, const PasteboardContents &) = default;
};

// The general pasteboard. Windows write through systemPasteboard()
// (window/common/qtpasteboard): the system clipboard, flavour names becoming
// MIME types, unless a test has installed a recorder here.
class Pasteboard
{
public:
    virtual ~Pasteboard() = default;
    virtual void writeContents(const PasteboardContents &contents) = 0;

    static Pasteboard *instance();
    static void setInstance(Pasteboard *pasteboard);
};

// Keeps every write, in order.
class RecordingPasteboard : public Pasteboard
{
public:
    void writeContents(const PasteboardContents &contents) override { writes.append(contents); }
    QList<PasteboardContents> writes;
};

} // namespace vantrel

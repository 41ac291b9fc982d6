"""Chunked UTF-16LE output: text is gathered in memory and encoded a few
megabytes at a time, which keeps the per-element cost at a list append."""

_ESCAPES = str.maketrans({"&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;"})

FLUSH_CHARS = 1 << 22


def esc(text):
    """Escapes text for an attribute value or element content."""
    return text.translate(_ESCAPES)


def cdata(text):
    return "<![CDATA[" + text.replace("]]>", "]]]]><![CDATA[>") + "]]>"


class Writer:
    """Writes a report as UTF-16LE with a byte-order mark. Only characters of
    the Basic Multilingual Plane are ever written, so every character costs
    exactly two bytes and `size()` is exact without encoding anything."""

    def __init__(self, path):
        self._file = open(path, "wb")
        self._file.write(b"\xff\xfe")
        self._parts = []
        self._pending = 0
        self.chars = 0

    def w(self, text):
        self._parts.append(text)
        n = len(text)
        self._pending += n
        self.chars += n
        if self._pending > FLUSH_CHARS:
            self.flush()

    def size(self):
        return 2 + 2 * self.chars

    def flush(self):
        if self._parts:
            self._file.write("".join(self._parts).encode("utf-16-le"))
            self._parts = []
            self._pending = 0

    def close(self):
        self.flush()
        self._file.close()

"""ThemeCatalog: large style sheets with embedded images. It is written last
in a report, so it takes exactly the characters the report has left."""

import base64

from . import words

_PROPS = [
    "background-color: rgba(%s%%,%s%%,%s%%,1);", "color: rgba(%s%%,%s%%,%s%%,1);",
    "border-top-color: rgba(%s%%,%s%%,%s%%,1);", "border-bottom-color: rgba(%s%%,%s%%,%s%%,1);",
    "box-shadow: 0pt 0pt 2pt 1pt rgba(%s%%,%s%%,%s%%,0.5);",
]
_FIXED = [
    "border-top-style: solid;", "border-right-style: solid;", "border-bottom-style: solid;",
    "border-left-style: solid;", "border-top-width: 1pt;", "border-right-width: 1pt;",
    "border-bottom-width: 1pt;", "border-left-width: 1pt;", "box-sizing: border-box;",
    "font-family: -fm-font-family(arial,sans-serif,ArialMT;sans-serif);", "font-style: normal;",
    "font-size: 12pt;", "line-height: 1line;", "text-align: left;", "padding-top: 0.5em;",
    "padding-right: 0.5em;", "padding-bottom: 0.5em;", "padding-left: 0.5em;",
    "-fm-text-vertical-align: center;", "-fm-use-body-current-row-style: false;",
]


def _pct(rng):
    return "%.4f" % (rng.random() * 100)


def _block(rng):
    sel = "%s:%s .%s" % (rng.choice(words.CSS_SELECTORS), rng.choice(words.CSS_STATES),
                         rng.choice(words.CSS_PARTS))
    lines = [sel, "{"]
    for _ in range(rng.randint(1, 8)):
        if rng.random() < 0.4:
            lines.append("\t" + rng.choice(_PROPS) % (_pct(rng), _pct(rng), _pct(rng)))
        else:
            lines.append("\t" + rng.choice(_FIXED))
    lines.append("}\n")
    return "\n".join(lines)


def _image(rng, chars):
    raw = rng.randbytes(max(3, chars * 3 // 4))
    data = base64.b64encode(raw).decode("ascii")
    name = rng.choice(["graphic.jpg", "photo.jpg", "default.png", "logo.png", "texture.png"])
    kind = "jpg" if name.endswith("jpg") else "png"
    return ("layout_background.%s:normal .self\n{\n\tbackground-image: -fm-image-data(%s;data:image/%s;base64,%s);\n"
            "\tbackground-size: cover;\n}\n\n" % (name.split(".")[0], name, kind, data))


class _Css:
    def __init__(self, rng):
        self.rng = rng
        self.pool = [_block(rng) for _ in range(400)]

    def text(self, chars):
        """Style sheet text of exactly `chars` characters (at least a few)."""
        rng = self.rng
        parts = []
        n = 0
        while n < chars - 600:
            if chars - n > 200_000 and rng.random() < 0.02:
                img = _image(rng, min(600_000, (chars - n) // 3))
                parts.append(img)
                n += len(img)
                continue
            # Whole batches while far from the end, single blocks near it.
            k = 64 if chars - n > 40_000 else 1
            for b in rng.choices(self.pool, k=k):
                parts.append(b)
                n += len(b)
        pad = chars - n
        if pad >= 6:
            parts.append("/*" + "-" * (pad - 5) + "*/\n")
        elif pad > 0:
            parts.append("\n" * pad)
        return "".join(parts)


def write(w, rng, fp, end_chars):
    """Writes the catalog so that it ends exactly at end_chars when room is
    left; otherwise writes a minimal catalog."""
    css = _Css(rng)
    w.w("<ThemeCatalog>\n")
    closing = "</ThemeCatalog>\n"
    weights = [rng.lognormvariate(0.0, 0.7) for _ in fp.themes]
    left = sum(weights)
    for k, th in enumerate(fp.themes):
        head = ('\t<Theme group="%s" name="%s" locale="en" version="1" internalName="%s" id="%s">\n'
                '\t\t<CustomStyles>\n' % (th.x, th.x, th.internal, th.id))
        w.w(head)
        room = max(0, end_chars - w.chars - len(closing)) * weights[k] / left
        left -= weights[k]
        n_styles = max(2, min(300, int(room / 3000)))
        custom_share = room * 0.35 / n_styles
        for i in range(n_styles):
            name = "%s %s %d" % (rng.choice(words.CSS_SELECTORS).replace("_", " ").title(),
                                 rng.choice(["Primary", "Secondary", "Header", "Muted", "Accent"]), i + 1)
            w.w('\t\t\t<Style name="%s">\n%s\n</Style>\n' % (name, css.text(max(200, int(custom_share) - 60))))
        w.w("\t\t</CustomStyles>\n\t\t<DefaultStyles>\n")
        tail = "\n</DefaultStyles>\n\t</Theme>\n"
        if k == len(fp.themes) - 1:
            room = end_chars - w.chars - len(tail) - len(closing)
        else:
            room = room * 0.65
        w.w(css.text(max(200, int(room))))
        w.w(tail)
    w.w(closing)

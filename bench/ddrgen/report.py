"""One file report, catalog by catalog in the order the exports use."""

import random

from . import catalogs, layouts, scripts, tables, themes
from .writer import Writer

VERSION = "19.6.3"

# Catalogs whose size follows the budget they are given, in file order.
_ADAPTIVE = ["layouts", "valuelists", "scripts", "security", "cfs", "menus", "themes"]


def _shares(fp):
    frac = dict(fp.fractions())
    frac["themes"] = max(0.02, 1.0 - sum(frac.values()))
    return frac


def write_report(sol, fp, path):
    rng = random.Random("ddr-file:" + fp.seed)
    w = Writer(path)
    closing = "</File>\n</FMPReport>\n"
    total = (fp.target_bytes - 2) // 2 - len(closing)
    date, time = sol.creation
    w.w('<?xml version="1.0" encoding="UTF-16"?>\n'
        '<FMPReport link="Summary.xml" creationTime="%s" creationDate="%s" type="Report" version="%s">\n'
        '<File name="%s" path="/Volumes/Server/Solutions/%s/">\n' % (time, date, VERSION, fp.x, sol.folder_x))
    tables.write_base_tables(w, rng, sol, fp)
    tables.write_base_directories(w, rng, fp)
    tables.write_graph(w, rng, fp)

    frac = _shares(fp)

    def budget(key):
        i = _ADAPTIVE.index(key)
        rest = sum(frac[k] for k in _ADAPTIVE[i:])
        return max(0, total - w.chars) * frac[key] / rest

    layouts.write(w, rng, sol, fp, budget("layouts"))
    catalogs.write_valuelists(w, rng, fp)
    scripts.write(w, rng, sol, fp, budget("scripts"))
    catalogs.write_accounts(w, rng, fp)
    catalogs.write_privileges(w, rng, sol, fp)
    catalogs.write_extended_privileges(w, rng, fp)
    catalogs.write_auth(w, rng, fp)
    catalogs.write_custom_functions(w, rng, sol, fp, budget("cfs"))
    catalogs.write_external_sources(w, rng, fp)
    catalogs.write_menu_sets(w, rng, fp)
    catalogs.write_menus(w, rng, sol, fp, budget("menus"))
    catalogs.write_options(w, rng, fp)
    themes.write(w, rng, fp, total)
    w.w(closing)
    w.close()
    return w.size()

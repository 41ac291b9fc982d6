"""Summary.xml and TopCallStats.log."""

import random

from . import words
from .report import VERSION
from .writer import Writer, esc


def write_summary(sol, path):
    date, time = sol.creation
    w = Writer(path)
    w.w('<?xml version="1.0" encoding="UTF-16"?>\n'
        '<FMPReport creationTime="%s" creationDate="%s" type="Summary" version="%s">\n' % (time, date, VERSION))
    for fp in sol.files:
        counts = [
            ("BaseTables", len(fp.tables)), ("Tables", len(fp.tos)), ("Relationships", len(fp.rels)),
            ("Accounts", len(fp.accounts)), ("Privileges", len(fp.privsets)),
            ("ExtendedPrivileges", len(fp.extprivs)), ("FileAccess", len(fp.inbound) + len(fp.outbound)),
            ("Layouts", len(fp.layouts)), ("Scripts", len(fp.scripts)), ("ValueLists", len(fp.valuelists)),
            ("CustomFunctions", len(fp.cfs)), ("FileReferences", len(fp.filerefs)),
            ("CustomMenuSets", len(fp.menusets)), ("CustomMenus", len(fp.menus)),
        ]
        w.w('\t<File link=".//%s" name="%s" path="/Volumes/Server/Solutions/%s/">\n'
            % (esc(fp.report), fp.x, sol.folder_x))
        for tag, n in counts:
            w.w('\t\t<%s count="%d"/>\n' % (tag, n))
        w.w("\t</File>\n")
    w.w("</FMPReport>\n")
    w.close()
    return w.size()


TCS_HEADER = ("Timestamp\tStart Time\tEnd Time\tTotal Elapsed\tOperation\tTarget\tNetwork Bytes In\t"
              "Network Bytes Out\tElapsed Time\tWait Time\tI/O Time\tClient name")


def _target(rng, fp):
    """A call target naming elements of one file by id, as the server logs
    them; a few name elements that no longer exist."""
    stem = fp.stem
    r = rng.random()
    if r < 0.3 and fp.tables:
        t = rng.choice(fp.tables)
        f = rng.choice(t.fields)
        if rng.random() < 0.1:
            return "%s::tabella(%d)::definizioni campi(%d)" % (stem, t.id, f.id), "Query"
        return "%s::table(%d)::field definitions(%d)" % (stem, t.id, f.id), rng.choice(["Query", "Find", "Sort"])
    if r < 0.45 and fp.tables:
        return "%s::table(%d)::records" % (stem, rng.choice(fp.tables).id), \
            rng.choice(["Get Record", "Commit Records", "Lock Record", "Unlock Record"])
    if r < 0.58 and fp.layouts:
        lid = rng.choice(fp.layouts).id if rng.random() < 0.97 else 99999
        return "%s::layout(%d)" % (stem, lid), "Open"
    if r < 0.7 and fp.scripts:
        return "%s::script(%d)" % (stem, rng.choice(fp.scripts).id), "Perform Script"
    if r < 0.75 and fp.valuelists:
        return "%s::value list(%d)" % (stem, rng.choice(fp.valuelists).id), "Query"
    if r < 0.78 and fp.themes:
        return "%s::theme(%d)" % (stem, int(rng.choice(fp.themes).id, 16)), "Download Thumbnails"
    if r < 0.8 and fp.filerefs:
        return "%s::file reference(%d)" % (stem, rng.choice(fp.filerefs).id), "Open"
    if r < 0.97:
        word = rng.choice(["records", "globals", "privileges", "field index", "master record list",
                           "base directory(0)", "custom menu(%d)" % rng.randint(1, 20), "file status",
                           "containers", "library"])
        return "%s::%s" % (stem, word), rng.choice(words.TCS_OPERATIONS)
    return "", "Remote Call"


def _client(rng):
    r = rng.random()
    person = rng.choice(words.PEOPLE[1:])
    ip = "[192.168.%d.%d]" % (rng.randint(0, 3), rng.randint(2, 250))
    if r < 0.8:
        return "%s (%s-PC) %s" % (person, person.split()[0].upper(), ip)
    if r < 0.9:
        return "%s - Server Side Script" % rng.choice(["Nightly Sync", "Import Queue", "Reports"])
    if r < 0.95:
        return "WebDirect %s (Chrome) %s" % (person, ip)
    return " (Admin Console) [127.0.0.1]"


def _tcs_lines(sol):
    """The data lines of a log over the solution, endlessly: sampling periods
    of 5 to 25 calls, one minute apart."""
    rng = random.Random("ddr-tcs:%d" % sol.seed)
    clock = 3600.0 + rng.random() * 1000
    minute = 0
    while True:
        minute += 1
        stamp = "2024-05-%02d %02d:%02d:%02d.%03d +0200" % (
            1 + minute // 1440 % 28, minute // 60 % 24, minute % 60, rng.randint(0, 59), rng.randint(0, 999))
        for _ in range(rng.randint(5, 25)):
            fp = rng.choice(sol.files)
            target, op = _target(rng, fp)
            elapsed = int(rng.lognormvariate(8, 2))
            start = clock + rng.random() * 60
            yield "%s\t%.6f\t%.6f\t%d\t%s\t%s\t%d\t%d\t%d\t%d\t%d\t%s" % (
                stamp, start, start + elapsed / 1e6, elapsed, op, target, rng.randint(0, 50000),
                rng.randint(0, 500000), elapsed, int(elapsed * rng.random() * 0.3),
                int(elapsed * rng.random() * 0.2), _client(rng))
        clock += 60


def write_topcallstats(sol, path, target_bytes):
    lines = [TCS_HEADER]
    size = len(TCS_HEADER) + 1
    source = _tcs_lines(sol)
    # Whole sampling periods, as the server writes them.
    while size < target_bytes:
        line = next(source)
        lines.append(line)
        size += len(line.encode("utf-8")) + 1
        if size >= target_bytes:
            stamp = line.split("\t", 1)[0]
            for line in source:
                if not line.startswith(stamp):
                    break
                lines.append(line)
                size += len(line.encode("utf-8")) + 1
            break
    data = ("\n".join(lines) + "\n").encode("utf-8")
    with open(path, "wb") as f:
        f.write(data)
    return len(data)


def write_topcallstats_lines(sol, path, count):
    """A log of exactly `count` data lines over the solution."""
    source = _tcs_lines(sol)
    size = 0
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(TCS_HEADER + "\n")
        for _ in range(count):
            line = next(source) + "\n"
            f.write(line)
            size += len(line)
    return size

"""make-ddr: writes a deterministic, realistic DDR of a chosen size."""

import argparse
import json
import multiprocessing
import os
import sys
import time
from concurrent.futures import ProcessPoolExecutor

from . import mutate, plan, report, summary

MB = 1 << 20
MARKER = ".make-ddr.json"
# Part of the marker's arguments, so that a benchmark does not reuse a DDR
# written by an older generator; raise it whenever the output changes.
GENERATOR_VERSION = 1

_SOLUTION = None   # the plan, inherited by forked workers instead of pickled


def _write_one(index, path):
    return report.write_report(_SOLUTION, _SOLUTION.files[index], path)


def parse_args(argv):
    p = argparse.ArgumentParser(prog="make-ddr", description=__doc__)
    p.add_argument("--files", type=int, default=10, help="number of database files (default 10)")
    p.add_argument("--size", type=float, default=200, help="total size on disk in MiB (default 200)")
    p.add_argument("--seed", type=int, default=1, help="random seed (default 1)")
    p.add_argument("--jobs", type=int, default=0, help="worker processes (default: one per core)")
    p.add_argument("--mutate", type=int, default=0, metavar="N",
                   help="make a later version of the same DDR with N changes (renames, deletes, creates, "
                        "moves, changed calculations); default 0")
    p.add_argument("--quiet", action="store_true")
    p.add_argument("outdir")
    args = p.parse_args(argv)
    if args.files < 1 or args.size <= 0 or args.mutate < 0:
        p.error("--files must be at least 1, --size positive and --mutate not negative")
    return args


def _prepare(outdir):
    """Refuses a non-empty folder that this tool did not make; clears the
    files of an earlier run in one that it did."""
    os.makedirs(outdir, exist_ok=True)
    marker = os.path.join(outdir, MARKER)
    entries = [e for e in os.listdir(outdir) if e != MARKER]
    if not entries:
        return
    if not os.path.exists(marker):
        sys.exit("make-ddr: %s is not empty and was not made by make-ddr" % outdir)
    with open(marker) as f:
        previous = json.load(f)
    for name in previous.get("files", []):
        path = os.path.join(outdir, name)
        if os.path.exists(path):
            os.remove(path)


def marker_args(files, size_mb, seed, mutate=0):
    args = {"files": files, "size": size_mb, "seed": seed, "generator": GENERATOR_VERSION}
    if mutate:
        args["mutate"] = mutate
    return args


def _mutate(sol, outdir, count, seed, log):
    paths = {fp.report: os.path.join(outdir, fp.report) for fp in sol.files}
    texts = {}
    for name, path in paths.items():
        with open(path, "rb") as f:
            texts[name] = f.read()[2:].decode("utf-16-le")
    changed, tally = mutate.mutate_reports(texts, count, seed)
    sizes = {}
    for name, text in changed.items():
        data = b"\xff\xfe" + text.encode("utf-16-le")
        with open(paths[name], "wb") as f:
            f.write(data)
        sizes[name] = len(data)
    if log:
        log("make-ddr: mutated %s" % ", ".join("%d %s" % (n, k) for k, n in tally.items()))
    return sizes


def generate(files, size_mb, seed, outdir, jobs=0, log=print, mutations=0):
    global _SOLUTION
    started = time.monotonic()
    _prepare(outdir)
    total = int(size_mb * MB)
    sol = plan.build(seed, files, total)
    _SOLUTION = sol
    names = ["Summary.xml", "TopCallStats.log"] + [fp.report for fp in sol.files]
    sizes = {}
    order = sorted(range(files), key=lambda i: -sol.files[i].target_bytes)
    jobs = jobs or min(files, os.cpu_count() or 1)
    if jobs > 1:
        ctx = multiprocessing.get_context("fork")
        with ProcessPoolExecutor(max_workers=jobs, mp_context=ctx) as pool:
            futures = {i: pool.submit(_write_one, i, os.path.join(outdir, sol.files[i].report)) for i in order}
            for i in order:
                sizes[sol.files[i].report] = futures[i].result()
    else:
        for i in order:
            sizes[sol.files[i].report] = _write_one(i, os.path.join(outdir, sol.files[i].report))
    if mutations:
        sizes.update(_mutate(sol, outdir, mutations, seed, log))
    sizes["Summary.xml"] = summary.write_summary(sol, os.path.join(outdir, "Summary.xml"))
    log_target = total - sum(sizes.values())
    sizes["TopCallStats.log"] = summary.write_topcallstats(sol, os.path.join(outdir, "TopCallStats.log"),
                                                           max(2000, log_target))
    with open(os.path.join(outdir, MARKER), "w") as f:
        json.dump({"files": names, "args": marker_args(files, size_mb, seed, mutations)}, f)
    elapsed = time.monotonic() - started
    written = sum(sizes.values())
    if log:
        for fp in sorted(sol.files, key=lambda fp: -fp.target_bytes):
            log("  %-28s %-5s %9.1f MiB  %5d tables %6d fields %5d TOs %5d layouts %6d scripts"
                % (fp.report, fp.profile, sizes[fp.report] / MB, len(fp.tables),
                   sum(len(t.fields) for t in fp.tables), len(fp.tos), len(fp.layouts), len(fp.scripts)))
        log("make-ddr: %d files, %.1f MiB (asked %.1f) in %.1f s, %.1f MiB/s"
            % (files, written / MB, size_mb, elapsed, written / MB / max(elapsed, 1e-6)))
    return sizes


def main(argv=None):
    args = parse_args(sys.argv[1:] if argv is None else argv)
    generate(args.files, args.size, args.seed, args.outdir, args.jobs, None if args.quiet else print, args.mutate)
    return 0

"""TopCallStats.log as FileMaker Server writes it: tab-separated, a 12-field header, one row per call."""

HEADER = ["Timestamp", "Start Time", "End Time", "Total Elapsed", "Operation", "Target", "Network Bytes In",
          "Network Bytes Out", "Elapsed Time", "Wait Time", "I/O Time", "Client name"]

COUNTER = "counter (FRONT-COUNTER) [192.168.10.21]"
WORKSHOP = "workshop (Bench-Laptop-2) [192.168.10.34]"
ADMIN = "Admin (Office-Desktop) [192.168.10.5]"
WAREHOUSE = "warehouse (Stockroom-Tablet) [192.168.10.60]"
SERVER_SCRIPT = "Admin - Nightly Totals"

# Each sampling period lists its top calls; the targets name elements by id.
PERIODS = [
    ("2025-11-04 09:15:00.108 -0500", [
        ("Query", "Orders::table(129)::field definitions(9)", 2048, 16384, 130211, 0, 4410, COUNTER),
        ("Get Records", "Orders::table(130)::records", 1820, 88064, 90120, 120, 2380, WORKSHOP),
        ("Open", "Orders::layout(3)", 512, 24576, 41200, 0, 910, COUNTER),
        ("Lock", "Orders::table(129)::records", 296, 180, 3120, 2890, 0, WORKSHOP),
    ]),
    ("2025-11-04 09:15:30.112 -0500", [
        ("Query", "Customers::table(129)::field definitions(2)", 1024, 4096, 22040, 0, 1310, COUNTER),
        ("Open", "Customers::layout(1)", 480, 20480, 18100, 0, 640, COUNTER),
        ("Perform Script", "Orders::script(13)", 4096, 65536, 210450, 3100, 15900, WORKSHOP),
        ("Get Records", "Orders::value list(1)", 260, 900, 1120, 0, 40, WORKSHOP),
        ("Get Records", "Orders::layout(6)", 320, 31744, 51200, 0, 1200, ADMIN),
    ]),
    ("2025-11-04 09:16:00.109 -0500", [
        ("Query", "Products::table(129)::field definitions(6)", 2304, 12288, 98230, 410, 5120, WAREHOUSE),
        ("Perform Script", "Products::script(1)", 900, 2048, 61200, 0, 2210, WORKSHOP),
        ("Get Records", "Orders::theme(1)", 210, 40960, 9020, 0, 0, ADMIN),
        ("Get Records", "Orders::file reference(2)", 180, 220, 1010, 0, 0, WORKSHOP),
        ("Get Records", "Orders::custom menu(25)", 150, 3072, 2200, 0, 0, COUNTER),
        ("Commit Records", "Orders::table(131)::records", 640, 256, 14200, 1800, 3300, COUNTER),
    ]),
    ("2025-11-04 09:16:30.110 -0500", [
        ("Perform Script on Server", "Orders::script(26)", 120, 64, 1804200, 0, 92000, SERVER_SCRIPT),
        ("Query", "Orders::table(129)::field definitions(6)", 1536, 8192, 402300, 22000, 31000, SERVER_SCRIPT),
        ("Unlock", "Orders::table(129)::records", 96, 64, 800, 0, 0, WORKSHOP),
        ("Close", "", 0, 0, 450, 0, 0, ""),
    ]),
]


def log():
    rows = ["\t".join(HEADER)]
    start = 33300.101207
    for timestamp, calls in PERIODS:
        for operation, target, bytes_in, bytes_out, elapsed, wait, io, client in calls:
            end = start + elapsed / 1_000_000
            total = elapsed + wait
            rows.append("\t".join([timestamp, f"{start:.6f}", f"{end:.6f}", str(total), operation, target,
                                   str(bytes_in), str(bytes_out), str(elapsed), str(wait), str(io), client]))
            start += 0.013411
        start += 29.5
    return "\n".join(rows) + "\n"

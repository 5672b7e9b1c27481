#!/usr/bin/python3
"""The preview benchmark's table (scripts/benchmark.sh): native, x86_64 and i686 under Wine.

benchmark-table.py --native R1.json ... --x86_64 R1.txt ... --i686 R1.txt ...
One file a round: Google Benchmark's JSON output with aggregates (native), the output of
om_preview_driver.exe (one line a case: case layout points median-ns ...); wall time. Per
case the fastest round's median, the median of the rounds' medians, and how far the rounds
lay apart.
"""
import argparse
import json
import statistics
import sys

POINTS = (1, 10, 25, 50)
CASES = [("motion", layout, points) for layout in ("scattered", "one-line") for points in POINTS]
CASES += [("floor", "-", points) for points in POINTS]
BUILDS = (("native", "native"), ("x86_64", "x86_64 Wine"), ("i686", "i686 Wine"))
# The target (docs/performance.md): one motion at 50 points under 5 µs, in either layout and
# every build, the machine at full speed (the fastest round).
TARGET_POINTS = 50
TARGET_NS = 5000.0


def fail(message):
    sys.exit("benchmark-table.py: " + message)


def read_native(path):
    with open(path, encoding="utf-8") as file:
        report = json.load(file)
    medians = {}
    for entry in report["benchmarks"]:
        if entry.get("error_occurred"):
            fail(f"{path}: {entry['name']}: {entry.get('error_message', 'failed')}")
        # One repetition has no aggregates: its run is the median.
        if entry.get("aggregate_name", "median") != "median":
            continue
        if entry["time_unit"] != "ns":
            fail(f"{path}: {entry['name']} is not in ns")
        parts = entry["run_name"].split("/")
        key = ("motion", parts[1], int(parts[2])) if parts[0] == "motion" else ("floor", "-", int(parts[1]))
        medians[key] = entry["real_time"]
    return medians


def read_driver(path):
    medians = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            if line.startswith("#") or not line.strip():
                continue
            fields = line.split()
            medians[(fields[0], fields[1], int(fields[2]))] = float(fields[3])
    return medians


def read_rounds(paths, reader):
    rounds = [reader(path) for path in paths]
    for medians, path in zip(rounds, paths):
        missing = [case for case in CASES if case not in medians]
        if missing:
            fail(f"{path}: no result for {missing[0]}")
    return rounds


def time_text(ns):
    return f"{ns:.3g}" if ns < 1000 else f"{ns:.0f}"


def case_name(case):
    kind, layout, _ = case
    if kind == "floor":
        return "floor"
    return "one vertical line" if layout == "one-line" else "scattered"


def print_table(time, with_floor):
    keys = [key for key, _ in BUILDS]
    head = "| case | points | " + " | ".join(f"{name} ns" for _, name in BUILDS) + " | "
    if with_floor:
        head += " | ".join(f"{name} ÷ floor" for _, name in BUILDS) + " | "
    print(head + "x86_64 ÷ native | i686 ÷ native |")
    print("|---|---:|" + "---:|" * (8 if with_floor else 5))
    for case in CASES:
        _, _, points = case
        floor = ("floor", "-", points)
        cells = [time_text(time[key][case]) for key in keys]
        if with_floor:
            cells += ["" if case == floor else f"{time[key][case] / time[key][floor]:.1f}" for key in keys]
        cells += [f"{time[key][case] / time['native'][case]:.2f}" for key in keys[1:]]
        print(f"| {case_name(case)} | {points} | " + " | ".join(cells) + " |")


def print_verdict(fastest, rounds):
    """One line for a newcomer: each build's slower layout at the target's point count, as a share of the target."""
    shares = []
    for key, name in BUILDS:
        worst = max(
            (case for case in CASES if case[0] == "motion" and case[2] == TARGET_POINTS), key=lambda c: fastest[key][c]
        )
        shares.append((name, fastest[key][worst] / TARGET_NS))
    beyond = [name for name, share in shares if share >= 1]
    figures = ", ".join(f"{share:.2f} ({name})" for name, share in shares)
    line = (
        f"Verdict: {'beyond target' if beyond else 'within target'}: one cursor motion at {TARGET_POINTS} points "
        f"takes {figures} of the {TARGET_NS / 1000:g} µs target (the slower layout, the fastest round; "
        f"1.00 is the target itself)"
    )
    if beyond and rounds < 15:
        line += f"; with {rounds} round{'s' if rounds > 1 else ''} a slow spell of the machine counts: run the default 15"
    print(line)


def main():
    parser = argparse.ArgumentParser()
    for key, _ in BUILDS:
        parser.add_argument("--" + key, nargs="+", required=True, metavar="FILE")
    args = parser.parse_args()
    rounds = {
        key: read_rounds(getattr(args, key), read_native if key == "native" else read_driver)
        for key, _ in BUILDS
    }
    fastest = {key: {case: min(r[case] for r in rounds[key]) for case in CASES} for key, _ in BUILDS}
    typical = {key: {case: statistics.median(r[case] for r in rounds[key]) for case in CASES} for key, _ in BUILDS}

    print("The fastest round of each case (the machine at full speed):")
    print()
    print_table(fastest, with_floor=True)
    print()
    print("The median of the rounds (the machine as it was):")
    print()
    print_table(typical, with_floor=False)
    print()
    for key, name in BUILDS:
        spreads = {case: max(r[case] for r in rounds[key]) / min(r[case] for r in rounds[key]) for case in CASES}
        widest = max(spreads, key=spreads.get)
        print(f"{name}: {len(rounds[key])} rounds; their medians of a case lay at most {spreads[widest]:.2f} times "
              f"apart ({case_name(widest)}, {widest[2]} points), half the cases within "
              f"{statistics.median(spreads.values()):.2f} times")
    print()
    print_verdict(fastest, min(len(rounds[key]) for key, _ in BUILDS))


main()

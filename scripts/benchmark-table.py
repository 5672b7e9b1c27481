#!/usr/bin/python3
"""The preview benchmark's table (scripts/benchmark.sh): native, x86_64 and i686 under Wine.

benchmark-table.py NATIVE.json X86_64.txt I686.txt
NATIVE.json is Google Benchmark's JSON output with aggregates; each .txt is the output of
om_preview_driver.exe (one line a case: case layout points median-ns ...). Medians, real time.
"""
import json
import sys

CASES = [("motion", layout, points) for layout in ("scattered", "one-line") for points in (1, 10, 25, 50)]
CASES += [("floor", "-", points) for points in (1, 10, 25, 50)]


def fail(message):
    sys.exit("benchmark-table.py: " + message)


def read_native(path):
    with open(path, encoding="utf-8") as file:
        report = json.load(file)
    medians = {}
    for entry in report["benchmarks"]:
        if entry.get("error_occurred"):
            fail(f"{path}: {entry['name']}: {entry.get('error_message', 'failed')}")
        if entry.get("aggregate_name") != "median":
            continue
        if entry["time_unit"] != "ns":
            fail(f"{path}: {entry['name']} is not in ns")
        parts = entry["run_name"].split("/")
        if parts[0] == "motion":
            key = ("motion", parts[1], int(parts[2]))
        else:
            key = ("floor", "-", int(parts[1]))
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


def time_text(ns):
    return f"{ns:.3g}" if ns < 1000 else f"{ns:.0f}"


def main():
    if len(sys.argv) != 4:
        fail("usage: benchmark-table.py NATIVE.json X86_64.txt I686.txt")
    builds = [read_native(sys.argv[1]), read_driver(sys.argv[2]), read_driver(sys.argv[3])]
    for build, path in zip(builds, sys.argv[1:]):
        missing = [case for case in CASES if case not in build]
        if missing:
            fail(f"{path}: no result for {missing[0]}")
    names = ["native", "x86_64 Wine", "i686 Wine"]
    print("| case | points | " + " | ".join(f"{name} ns" for name in names) + " | "
          + " | ".join(f"{name} ÷ floor" for name in names) + " | x86_64 ÷ native | i686 ÷ native |")
    print("|---|---:|" + "---:|" * 8)
    for case in CASES:
        kind, layout, points = case
        times = [build[case] for build in builds]
        if kind == "floor":
            to_floor = ["" for _ in builds]
            name = "floor"
        else:
            to_floor = [f"{build[case] / build[('floor', '-', points)]:.1f}" for build in builds]
            name = "one vertical line" if layout == "one-line" else "scattered"
        to_native = [f"{times[1] / times[0]:.2f}", f"{times[2] / times[0]:.2f}"]
        print(f"| {name} | {points} | " + " | ".join(time_text(t) for t in times) + " | "
              + " | ".join(to_floor) + " | " + " | ".join(to_native) + " |")


main()

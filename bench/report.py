#!/usr/bin/env python3
"""Prints the converter benchmark as one table: median time, peak memory and
the ratio of each tool's time to tabvane-convert's on the same table."""
import json
import sys


def main():
    rows = [line.rstrip("\n").split("\t") for line in open(sys.argv[1]) if line.strip()]
    medians = {}
    for size, tool, path, peak in rows:
        medians[(size, tool)] = json.load(open(path))["results"][0]["median"]
    print(f"{'rows':>9}  {'tool':<16} {'median s':>9} {'peak MB':>9} {'time / tabvane':>15}")
    for size, tool, path, peak in rows:
        median = medians[(size, tool)]
        ratio = median / medians[(size, "tabvane-convert")]
        print(f"{int(size):>9}  {tool:<16} {median:>9.3f} {int(peak) / 1024:>9.1f} {ratio:>15.2f}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""tabvane-convert beside its floor, in interleaved rounds: each command in
turn, the order rotating from round to round, a new output file for every
run (the old one removed first, outside the time), so that a busy machine
slows all alike. Prints for each command the median wall time, its ratio to
cat of the page and to the probe (bench/floor_probe, checked first to write
the converter's page byte for byte, classic and modern, from a file and
from a pipe), and the median user time. Then the
start-up: a table of one row, probe and converter.

    floor_rounds.py BUILD DATA OUT ROUNDS SIZE...
"""
import filecmp
import os
import resource
import statistics
import subprocess
import sys
import time


def run(command):
    """Wall and user seconds of one run of a shell command."""
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    subprocess.run(["sh", "-c", command], check=True)
    wall = time.perf_counter() - start
    after = resource.getrusage(resource.RUSAGE_CHILDREN)
    return wall, after.ru_utime - before.ru_utime


def rounds(commands, count, target):
    times = {name: ([], []) for name, _ in commands}
    for r in range(count + 1):
        turn = r % len(commands)
        for name, command in commands[turn:] + commands[:turn]:
            if os.path.exists(target):
                os.remove(target)
            wall, user = run(command)
            if r > 0:  # the first round warms the caches
                times[name][0].append(wall)
                times[name][1].append(user)
    return {name: (statistics.median(w), statistics.median(u)) for name, (w, u) in times.items()}


def main():
    build, data, out, count, sizes = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5:]
    convert = f"{build}/cli/tabvane-convert"
    probe = f"{build}/bench/floor_probe"
    os.makedirs(out, exist_ok=True)
    target = f"{out}/floor-out.htm"
    for size in sizes:
        skv, txt, csv = (f"{data}/table-{size}.{kind}" for kind in ("skv", "txt", "csv"))
        page, modern, probed = f"{out}/floor-{size}.htm", f"{out}/floor-modern-{size}.htm", f"{out}/floor-probe.htm"
        subprocess.run([convert, skv, "-o", page], check=True)
        subprocess.run([convert, skv, "--format", "modern", "--lang", "en", "-o", modern], check=True)
        subprocess.run([probe, skv, probed], check=True)
        if not filecmp.cmp(page, probed, shallow=False):
            sys.exit(f"the probe's page of {skv} is not the converter's")
        subprocess.run([probe, skv, probed, "modern"], check=True)
        if not filecmp.cmp(modern, probed, shallow=False):
            sys.exit(f"the probe's modern page of {skv} is not the converter's")
        piped_page = f"{out}/floor-piped-{size}.htm"
        subprocess.run(f"cat {skv} | {convert} - --delimiter semicolon -o {piped_page}", shell=True, check=True)
        subprocess.run(f"cat {skv} | {probe} - {probed}", shell=True, check=True)
        if not filecmp.cmp(piped_page, probed, shallow=False):
            sys.exit(f"the probe's page of {skv} from a pipe is not the converter's")
        commands = [
            ("cat of the page", f"cat {page} > {target}"),
            ("cp of the page", f"cp {page} {target}"),
            ("dd bs=256K", f"dd if={page} of={target} bs=256K status=none"),
            ("probe ; file", f"{probe} {skv} {target}"),
            ("tabvane ; file", f"{convert} {skv} -o {target}"),
            ("tabvane TAB file", f"{convert} {txt} -o {target}"),
            ("tabvane CSV file", f"{convert} {csv} -o {target}"),
            ("probe ; pipe", f"cat {skv} | {probe} - {target}"),
            ("tabvane ; pipe", f"cat {skv} | {convert} - --delimiter semicolon -o {target}"),
            ("cat of the modern page", f"cat {modern} > {target}"),
            ("probe modern ; file", f"{probe} {skv} {target} modern"),
            ("tabvane modern ; file", f"{convert} {skv} --format modern --lang en -o {target}"),
        ]
        medians = rounds(commands, count, target)
        cat, floor = medians["cat of the page"][0], medians["probe ; file"][0]
        modern_cat = medians["cat of the modern page"][0]
        print(f"{size} rows ({os.path.getsize(skv)} bytes in, {os.path.getsize(page)} bytes out), "
              f"medians of {count} interleaved rounds:")
        print(f"  {'command':<24} {'wall ms':>9} {'/cat':>6} {'/probe':>7} {'user ms':>8}")
        for name, _ in commands:
            wall, user = medians[name]
            against = modern_cat if "modern" in name else cat
            probe_of = (medians["probe ; pipe"][0] if "pipe" in name else
                        medians["probe modern ; file"][0] if "modern" in name else floor)
            print(f"  {name:<24} {wall * 1000:9.1f} {wall / against:6.2f} {wall / probe_of:7.2f} {user * 1000:8.1f}")
        print("  (a modern page's ratios are to cat of the modern page and to the probe's modern page,")
        print("  a pipe's to the probe is to the probe reading a pipe)")
    one = f"{out}/floor-one.skv"
    with open(one, "w", newline="") as f:
        f.write("a;b\r\n")
    start = rounds([("probe", f"{probe} {one} {target}"), ("tabvane", f"{convert} {one} -o {target}")],
                   max(count, 20), target)
    print(f"A table of one row: probe {start['probe'][0] * 1000:.1f} ms, tabvane-convert "
          f"{start['tabvane'][0] * 1000:.1f} ms ({start['tabvane'][0] / start['probe'][0]:.2f}x)")


if __name__ == "__main__":
    main()

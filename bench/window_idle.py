#!/usr/bin/env python3
"""Runs the window driver and watches it from outside until the window is
idle again: no CPU time for IDLE seconds after the driver's steps are done.
Prints the driver's own step times, the CPU seconds spent until idle, the
wall time until idle and the peak memory; the preview's browser engine runs
in processes of its own, counted with the window's in the CPU time, the
idle and the second peak (the sum of all of them at once).

    window_idle.py [--idle 2] DRIVER ARGS...   (the driver gets --stay)
"""
import os
import subprocess
import sys
import time

TICK = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def family(pid):
    """The process and all it started, those still running."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as stat:
                    parent = int(stat.read().rsplit(")", 1)[1].split()[1])
            except OSError:
                continue
            children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        found.append(current)
        todo.extend(children.get(current, []))
    return found


def total(read, pids):
    amount = 0
    for pid in pids:
        try:
            amount += read(pid)
        except OSError:
            pass
    return amount


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def peak_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def main():
    args = sys.argv[1:]
    idle = 2.0
    if args[:1] == ["--idle"]:
        idle = float(args[1])
        args = args[2:]
    start = time.monotonic()
    driver = subprocess.Popen(args + ["--stay"], stderr=subprocess.PIPE, text=True)
    steps = []
    for line in driver.stderr:
        if line.strip() == "ready":
            break
        steps.append(line.rstrip())
    def sample():
        """The window's processes, their CPU time, the window's peak and all of them at once."""
        pids = family(driver.pid)
        return pids, total(cpu_seconds, pids), peak_kb(driver.pid), total(rss_kb, pids)

    pids, last_cpu, peak, peak_all = sample()
    last_change = time.monotonic()
    while time.monotonic() - last_change < idle:
        time.sleep(0.05)
        pids, cpu, window, together = sample()
        peak, peak_all = max(peak, window), max(peak_all, together)
        if cpu != last_cpu:
            last_cpu, last_change = cpu, time.monotonic()
    driver.terminate()
    driver.wait()
    for step in steps:
        print("  " + step)
    engine = f", {peak_all / 1024:.0f} MB with the browser engine's processes" if len(pids) > 1 else ""
    print(f"  idle after {last_change - start:.2f} s wall, {last_cpu:.2f} CPU-s, peak {peak / 1024:.0f} MB{engine}")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Runs the window driver and watches it from outside until the window is
idle again: no CPU time for IDLE seconds after the driver's steps are done.
Prints the driver's own step times, the CPU seconds spent until idle, the
wall time until idle and the peak memory.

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
    last_cpu, last_change = cpu_seconds(driver.pid), time.monotonic()
    peak = peak_kb(driver.pid)
    while time.monotonic() - last_change < idle:
        time.sleep(0.05)
        cpu = cpu_seconds(driver.pid)
        peak = max(peak, peak_kb(driver.pid))
        if cpu != last_cpu:
            last_cpu, last_change = cpu, time.monotonic()
    driver.terminate()
    driver.wait()
    for step in steps:
        print("  " + step)
    print(f"  idle after {last_change - start:.2f} s wall, {last_cpu:.2f} CPU-s, peak {peak / 1024:.0f} MB")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""SORTLONG through the vblibs package of 1,000,000 random Long values in an array('i'),
against list.sort() of the same values as a Python list, timed in the same run (the median of
repeated sorts of fresh copies); prints both and the ratio, whose goal is at most 0.5:

    PYTHONPATH=build/python LD_LIBRARY_PATH=build/lib python3 bench/python_sort_bench.py
"""
import array
import platform
import random
import statistics
import sys
import time

from vblibs import listlib

COUNT = 1_000_000
REPEATS = 7


def median_seconds(make, sort):
    """The median time of sort(make()) over REPEATS fresh copies, make() untimed."""
    times = []
    for _ in range(REPEATS):
        values = make()
        start = time.perf_counter()
        sort(values)
        times.append(time.perf_counter() - start)
    return statistics.median(times), values


def main():
    generator = random.Random(20270105)
    values = [generator.randint(-2**31, 2**31 - 1) for _ in range(COUNT)]
    ours, sorted_array = median_seconds(lambda: array.array("i", values), listlib.SORTLONG)
    reference, sorted_list = median_seconds(lambda: list(values), list.sort)
    if sorted_array.tolist() != sorted_list:
        sys.exit("SORTLONG and list.sort() disagree")
    with open("/proc/cpuinfo") as info:
        model = next((line.split(":", 1)[1].strip() for line in info
                      if line.startswith("model name")), platform.processor())
    print(f"{model}, Python {platform.python_version()}")
    print(f"SORTLONG of {COUNT} values in array('i'): {ours * 1e3:.1f} ms")
    print(f"list.sort() of the same values:         {reference * 1e3:.1f} ms")
    print(f"ratio: {ours / reference:.3f} (goal: at most 0.5)")


if __name__ == "__main__":
    main()

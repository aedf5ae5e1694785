#!/usr/bin/env python3
"""Runs a tour example and checks every answer it prints against vbcall making the same calls.

    check_tour.py VBCALL COMMAND...

A call line is "LIBRARY CALL -> ANSWER": CALL goes to vbcall's standard input unchanged and
ANSWER must be what vbcall prints (a sorted array on one line). The drive mapping, the entry
count of the mapped folder and the CMOS clock are checked against vbcall and the host.
"""
import os
import re
import struct
import subprocess
import sys
import time

CALL = re.compile(r"(CALCLIB|DRIVELIB|MEMIOLIB|LISTLIB) (\S+)(.*) -> (.*)")
DRIVE = re.compile(r"VDM VdmMapDrive ([A-Z]) (.+) -> (\S+)")
ENTRIES = re.compile(r'([A-Z]):\\\*\.\* holds (\d+) entries '
                     r'\(EXIST, then EXIST "" until it answers 0\)')
CLOCK = re.compile(r"CMOS clock (\d\d):(\d\d):(\d\d)")
TOKEN = re.compile(r'"([^"]*)"|(\S+)')
SORTS = {"SORTSTRING", "SORTINTEGER", "SORTLONG", "SORTSINGLE", "SORTCURRENCY"}
# What every tour shows: CALCLIB's factorial, a conversion, ARCSIN and LOGN, a PEEK, and
# LISTLIB sorting a numeric and a string array through the host's own services.
REQUIRED = {"FACTORIAL", "FAHRTOCELSIUS", "ARCSIN", "LOGN", "PEEK", "SORTLONG", "SORTSTRING"}

failures = []


def check(ok, what):
    print(("ok      " if ok else "FAILED  ") + what)
    if not ok:
        failures.append(what)


def tokens(text):
    return [m[1] if m[1] is not None else m[2] for m in TOKEN.finditer(text)]


def same(answer, expected):
    """Equal as text, or as the same Single (Gambas prints 1E-20 where vbcall prints 1e-20)."""
    if answer == expected:
        return True
    try:
        return struct.pack("f", float(answer)) == struct.pack("f", float(expected))
    except ValueError:
        return False


def vbcall(vbcall_path, options, library, lines):
    result = subprocess.run([vbcall_path, *options, library], input="\n".join(lines) + "\n",
                            capture_output=True, text=True, timeout=60)
    check(result.returncode == 0 and not result.stderr,
          f"vbcall {library} runs the same calls {result.stderr.strip()}")
    return result.stdout.splitlines()


def main():
    vbcall_path, command = sys.argv[1], sys.argv[2:]
    run = subprocess.run(command, capture_output=True, text=True, timeout=120)
    print(run.stdout, end="")
    # gbs3 reports a runtime error on standard error and still exits with 0.
    check(run.returncode == 0 and not run.stderr,
          f"the example exits 0 with nothing on standard error {run.stderr.strip()}")

    calls = {}  # library -> [(call, answer)]
    drives, counts, clocks = {}, [], []
    for line in run.stdout.splitlines():
        if m := CALL.fullmatch(line):
            calls.setdefault(m[1], []).append((m[2] + m[3], m[4]))
        elif m := DRIVE.fullmatch(line):
            check(m[3] == "1", f"VdmMapDrive {m[1]} answers 1")
            drives[m[1]] = m[2]
        elif m := ENTRIES.fullmatch(line):
            counts.append((m[1], int(m[2])))
        elif m := CLOCK.fullmatch(line):
            clocks.append(int(m[1]) * 3600 + int(m[2]) * 60 + int(m[3]))
        else:
            check(False, f"unexpected line: {line}")
    shown = {call.split()[0] for entries in calls.values() for call, _ in entries}
    check(REQUIRED <= shown, f"the tour calls {', '.join(sorted(REQUIRED))}")
    check(bool(counts) and bool(clocks), "the tour counts a folder's entries and reads the clock")

    options = [option for letter, folder in drives.items()
               for option in ("--drive", f"{letter}:={folder}")]
    for library, entries in calls.items():
        output = iter(vbcall(vbcall_path, options, library, [call for call, _ in entries]))
        for call, answer in entries:
            expected = tokens(answer)
            got = [next(output, "<nothing>") for _ in expected]
            one = call.split()[0] in SORTS or len(expected) == 1
            check(one and all(map(same, expected, got)),
                  f"{library} {call} -> {answer}  (vbcall: {' '.join(got)})")
        check(next(output, None) is None, f"vbcall {library} prints no more than the answers")

    for letter, count in counts:
        lines = [f"EXIST {letter}:\\*.*"] + ['EXIST ""'] * count
        answers = vbcall(vbcall_path, options, "DRIVELIB", lines)
        check(answers == ["-1"] * count + ["0"], f"vbcall finds {count} entries on {letter}:")
        folder = drives.get(letter)
        check(folder is not None, f"{letter}: is a mapped folder")
        visible = [name for name in os.listdir(folder or ".") if not name.startswith(".")]
        check(len(visible) == count, f"{folder} holds {count} entries that are not dot files")

    now = time.localtime()
    host = now.tm_hour * 3600 + now.tm_min * 60 + now.tm_sec
    for clock in clocks:
        apart = min((host - clock) % 86400, (clock - host) % 86400)
        check(apart <= 120, f"the CMOS clock is within two minutes of the host's, {apart} s apart")

    if failures:
        print(f"{len(failures)} check(s) failed")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())

#!/usr/bin/env python3
"""Checks from a 32-bit CALCLIB's disassembly that its fast paths compute off the x87 unit.

Usage: check_x87_use.py <objdump> <library> <export>...

Of each export, and of every function it calls, the code reachable from the entry without
passing the x87 guard (its fnstcw) runs in the caller's x87 environment. There an x87
instruction can raise flags that leak to the caller, or trap on an exception the caller
unmasked, so none may be there but the export's load of its result into st(0) right before
returning, which the calling convention requires. The calclib::fast:: functions are checked
the same way.
"""
import re
import subprocess
import sys

X87 = re.compile(r"f[a-z0-9]*$")
BRANCH = re.compile(r"(j[a-z]+)\s+([0-9a-f]+) <")
CALL = re.compile(r"call\s+[0-9a-f]+ <([^>+]*)>")


def functions(objdump, library):
    text = subprocess.run([objdump, "-d", "-C", "--no-show-raw-insn", library], check=True,
                          capture_output=True, text=True).stdout
    found, current = {}, None
    for line in text.splitlines():
        head = re.match(r"[0-9a-f]+ <(.*)>:$", line)
        if head:
            current = found.setdefault(head.group(1), [])
            continue
        ins = re.match(r"\s*([0-9a-f]+):\s+(\S.*)$", line)
        if ins and current is not None:
            current.append((int(ins.group(1), 16), ins.group(2).split("#")[0].strip()))
    return found


def unguarded(code, result_load):
    """(x87 instructions, callees, unfollowed jumps) of the code reachable from the entry
    without passing fnstcw; result_load allows a flds that a return follows."""
    where = {address: i for i, (address, _) in enumerate(code)}
    seen, todo = set(), [0]
    x87, callees, unfollowed = [], set(), []
    while todo:
        i = todo.pop()
        if i in seen or i >= len(code):
            continue
        seen.add(i)
        text = code[i][1]
        op = text.split()[0]
        if op == "fnstcw":
            continue
        if X87.match(op):
            rest = [t.split()[0] for _, t in code[i + 1:i + 4]]
            returns = next((t for t in rest if not t.startswith(("mov", "pop", "add", "lea"))),
                           "")
            if not (result_load and op == "flds" and returns in ("leave", "ret")):
                x87.append(text)
        call = CALL.match(text)
        if call:
            callees.add(call.group(1))
        elif op == "call" or (op.startswith("j") and "*" in text):
            unfollowed.append(text)
        if op.startswith("ret"):
            continue
        branch = BRANCH.match(text)
        if branch:
            target = int(branch.group(2), 16)
            if target in where:
                todo.append(where[target])
            if branch.group(1) == "jmp":
                continue
        todo.append(i + 1)
    return x87, callees, unfollowed


def check(found, name, result_load, seen):
    """What is wrong in the unguarded code of name and of the functions it calls there, once
    for each function."""
    if name in seen:
        return []
    seen.add(name)
    if name not in found:
        return [f"{name}: not in the disassembly"]
    x87, callees, unfollowed = unguarded(found[name], result_load)
    problems = [f"{name}: x87 outside the guard: {t}" for t in x87]
    problems += [f"{name}: a jump or call not followed: {t}" for t in unfollowed]
    for callee in sorted(callees):
        problems += check(found, callee, False, seen)
    return problems


def main():
    objdump, library, exports = sys.argv[1], sys.argv[2], sys.argv[3:]
    found = functions(objdump, library)
    problems, seen = [], set()
    for export in exports:
        name = next((n for n in found if re.fullmatch(re.escape(export) + r"(@\d+)?", n)), None)
        problems += check(found, name or export, True, seen)
    fast = [n for n in found if n.startswith("calclib::fast::")]
    if not fast:
        problems.append("no calclib::fast:: function in the disassembly")
    for name in fast:
        problems += check(found, name, False, seen)
    for p in problems:
        print(p)
    print(f"{len(exports)} exports, {len(fast)} fast paths: "
          f"{'x87 used' if problems else 'no x87 but the result loads'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())

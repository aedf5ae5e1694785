"""Every export of CALCLIB, DRIVELIB, MEMIOLIB and LISTLIB called through the package on a table
of arguments, each answer the one vbcall gives for the same call."""
import decimal
import math
import re

import pytest

from conftest import single, single_bits, vbcall, vbcall_one
from vblibs import calclib, drivelib, listlib, memiolib, vdm

MODULES = {"CALCLIB": calclib, "DRIVELIB": drivelib, "MEMIOLIB": memiolib, "LISTLIB": listlib}
DECLARE = re.compile(r"@\d+ (\w+)  (Declare .*)")


# Singles across every function's domain and beyond it, exactly held: repr() gives vbcall the
# same value.
SINGLES = [single(x) for x in (0.0, -0.0, 0.5, -0.5, 1.0, -1.0, 2.0, 98.6, 180.0, -273.15,
                               1e-20, 1e-40, 3.4e38, 10.0, 0.999, math.inf, -math.inf, math.nan)]
PAIRS = [(a, b) for a in (8.0, 0.5, 2.0, -1.0, 0.0, math.inf) for b in (2.0, 10.0, 0.5, 1.0, -3.0)]
INTEGERS = [-32768, -1, 0, 1, 7, 8, 32767]


@pytest.mark.parametrize("library", MODULES)
def test_the_package_declares_every_export_as_the_table_does(library):
    lines = vbcall_one("--exports", library, [])[2:]
    exports = dict(DECLARE.fullmatch(line).groups() for line in lines)
    module = MODULES[library]
    for name, declare in exports.items():
        assert getattr(module, name).__doc__.endswith(declare), name
    assert module.__all__ == list(exports)


def calclib_calls():
    for name in calclib.__all__:
        if name == "FACTORIAL":
            yield from ((name, (n,)) for n in INTEGERS)
        elif name == "LOGN":
            yield from ((name, pair) for pair in PAIRS)
        else:
            yield from ((name, (x,)) for x in SINGLES)


def test_calclib_answers_as_vbcall():
    calls = list(calclib_calls())
    expected = vbcall("CALCLIB", [f"{name} {' '.join(map(repr, args))}" for name, args in calls])
    for (name, args), text in zip(calls, expected, strict=True):
        answer = getattr(calclib, name)(*args)
        if name == "FACTORIAL":
            assert answer == int(text), (name, args)
        else:
            assert isinstance(answer, float), name
            assert single_bits(answer) == single_bits(text), (name, args, text)


def test_drivelib_answers_as_vbcall(tmp_path):
    (tmp_path / "README.TXT").write_text("x")
    (tmp_path / "Long name.text").write_text("x")
    (tmp_path / "FOLDER").mkdir()
    calls = [("DOSVERSION", ()), ("DISKSERIAL", (4,)), ("DISKSERIAL", (1,)), ("DISKSIZE", (1,)),
             ("DISKFREE", (1,)), ("DISKFREE", (26,)), ("DISKSIZE", (0,)),
             ("EXIST", (r"D:\README.TXT",)), ("EXIST", (r"D:\readme.txt",)),
             ("EXIST", (r"D:\NONE",)), ("EXIST", (r"D:\Long name.text",)), ("EXIST", (r"D:\*.*",)),
             ("EXIST", ("",)), ("EXIST", ("",)), ("EXIST", ("",)), ("EXIST", ("",)),
             ("EXIST", (r"Q:\*.*",))]
    lines = [" ".join([name, *(str(a) if isinstance(a, int) else f'"{a}"' for a in args)])
             for name, args in calls]
    expected = vbcall("DRIVELIB", lines, ["--drive", f"D:={tmp_path}"])
    assert vdm.VdmMapDrive("D", tmp_path) == 1
    for (name, args), text in zip(calls, expected, strict=True):
        assert getattr(drivelib, name)(*args) == int(text), (name, args)


def test_memiolib_answers_as_vbcall():
    # Each call in order, in one process: what a POKE or an OUT leaves, the next call reads.
    calls = [("PEEK", (0xF000, 0xFFFE)), ("PEEK", (0x40, 0x10)), ("PEEK", (0xB800, 0)),
             ("PEEK", (0xFFFF, 0xFFFF)), ("POKE", (0x2000, 0x10, 0x1A5)), ("PEEK", (0x2000, 0x10)),
             ("POKE", (-1, -1, 7)), ("PEEK", (0xFFFF, 0xFFFF)), ("OUT", (0x378, 0x5A)),
             ("INP", (0x378,)), ("INP", (0x379,)), ("OUT", (0x3FF, 0x33)), ("INP", (0x3FF,)),
             ("INP", (0x1234,)), ("INP", (-1,))]
    # A Sub prints nothing: each of its lines is followed by a PEEK whose answer stands for it.
    lines = []
    for name, args in calls:
        lines.append(" ".join([name, *(f"&H{a & 0xFFFF:X}" for a in args)]))
        if name in ("POKE", "OUT"):
            lines.append("PEEK &HF000 &HFFFE")
    expected = iter(vbcall("MEMIOLIB", lines))
    for name, args in calls:
        answer = getattr(memiolib, name)(*args)
        if name in ("POKE", "OUT"):
            assert answer is None and memiolib.PEEK(0xF000, 0xFFFE) == int(next(expected))
        else:
            assert answer == int(next(expected)), (name, args)


def currency_counts(text):
    return int(decimal.Decimal(text).scaleb(4))


# Each array export on arrays of its element type: what vbcall prints for the same elements,
# a sorted array one element a line, a sum its Single.
LISTS = {
    "Integer": [[], [5], [3, -32768, 32767, 0, -1, 3], list(range(40, -40, -3))],
    "Long": [[], [2147483647, -2147483648, 0, 16777216, 1, 1], [1, 1, 16777216]],
    "Single": [[], [0.5, -0.0, 0.0, 1e-40, -1e-40, math.nan, -1.0, math.inf, -math.inf, 2.5]],
    "Currency": [[], [15000, -1, 30000, -922337203685477, 0]],
    "String": [[], ["pear", "Apple", "apple", "", "Äpfel", "Banana", "pear"]],
}
ARRAY_EXPORTS = [("SORTSTRING", "String"), ("SORTINTEGER", "Integer"), ("SORTLONG", "Long"),
                 ("SORTSINGLE", "Single"), ("SORTCURRENCY", "Currency"), ("SUMINTEGER", "Integer"),
                 ("SUMLONG", "Long"), ("SUMSINGLE", "Single")]


def vbcall_arguments(element, values):
    if element == "Currency":
        return [str(decimal.Decimal(v).scaleb(-4)) for v in values]
    if element == "String":
        return [f"{v}" for v in values]
    return [repr(single(v)) if element == "Single" else str(v) for v in values]


def comparable(element, value):
    """A Single as its bits (NaNs as one), any other element as it is."""
    return single_bits(value) if element == "Single" else value


@pytest.mark.parametrize("name,element", ARRAY_EXPORTS)
def test_listlib_answers_as_vbcall(name, element):
    assert {name for name, _ in ARRAY_EXPORTS} == set(listlib.__all__)
    for values in LISTS[element]:
        expected = vbcall_one("LISTLIB", name, vbcall_arguments(element, values), ["--first", "-3"])
        held = list(values)
        answer = getattr(listlib, name)(held)
        if name.startswith("SUM"):
            assert single_bits(answer) == single_bits(expected[0]), (name, values)
            continue
        assert answer is None
        if element == "Currency":
            expected = [currency_counts(text) for text in expected]
        elif element == "Integer" or element == "Long":
            expected = [int(text) for text in expected]
        assert [comparable(element, v) for v in held] == [comparable(element, v) for v in expected]

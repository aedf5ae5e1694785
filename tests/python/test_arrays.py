"""LISTLIB on Python's own arrays: lists, array.array, memoryviews, NumPy arrays and strings,
sorted in place; the sums' answers; and the arguments refused before anything is called."""
import array
import math
import os
import random

import numpy
import pytest

from conftest import single
from vblibs import calclib, drivelib, listlib, memiolib, vdm

RANDOM = random.Random(30)
LONGS = [RANDOM.randint(-2**31, 2**31 - 1) for _ in range(5000)]
# Each sort's element type: array type code, NumPy dtype, values in range.
KINDS = {
    "SORTINTEGER": ("h", numpy.int16, [RANDOM.randint(-32768, 32767) for _ in range(3000)]),
    "SORTLONG": ("i", numpy.int32, LONGS),
    "SORTCURRENCY": ("q", numpy.int64, [RANDOM.randint(-2**63, 2**63 - 1) for _ in range(3000)]),
    "SORTSINGLE": ("f", numpy.float32, [single(RANDOM.uniform(-1e6, 1e6)) for _ in range(3000)]),
}
FORMS = {
    "list": list,
    "array": lambda code, values: array.array(code, values),
    "memoryview": lambda code, values: memoryview(array.array(code, values)),
    "numpy": lambda dtype, values: numpy.array(values, dtype=dtype),
}


def make(form, kind):
    code, dtype, values = KINDS[kind]
    if form == "list":
        return list(values)
    return FORMS[form](dtype if form == "numpy" else code, values)


@pytest.mark.parametrize("form", FORMS)
@pytest.mark.parametrize("kind", KINDS)
def test_each_sort_sorts_each_form_in_place(form, kind):
    held = make(form, kind)
    getattr(listlib, kind)(held)
    assert list(held) == sorted(KINDS[kind][2])


@pytest.mark.parametrize("form", FORMS)
def test_the_sums_answer_the_number(form):
    sums = (("SUMINTEGER", "SORTINTEGER"), ("SUMLONG", "SORTLONG"), ("SUMSINGLE", "SORTSINGLE"))
    for name, kind in sums:
        expected = 0.0
        for value in KINDS[kind][2]:
            expected = single(expected + value)
        held = make(form, kind)
        assert getattr(listlib, name)(held) == expected, name
        assert list(held) == KINDS[kind][2], "a sum leaves the array as it is"
    read_only = numpy.array([1, 2, 3], dtype=numpy.int32)
    read_only.flags.writeable = False
    assert listlib.SUMLONG(read_only) == 6.0


def test_strings_sort_as_utf8_bytes_or_as_bytes():
    texts = ["pear", "Apple", "", "Äpfel", "apple", "Z", "ä", "a" * 32750]
    held = list(texts)
    listlib.SORTSTRING(held)
    assert held == sorted(texts, key=lambda text: text.encode())
    data = [b"\xff", b"\x00a", b"", b"abc", b"ab"]
    listlib.SORTSTRING(data)
    assert data == [b"", b"\x00a", b"ab", b"abc", b"\xff"]


def test_a_string_over_32750_bytes_leaves_the_list_as_it_was():
    held = ["b", "a" * 32751, "a"]
    listlib.SORTSTRING(held)
    assert held == ["b", "a" * 32751, "a"]


def test_more_elements_than_one_host_array_holds():
    # Integer, Long and Currency keep their order sorted in runs; the others are refused.
    values = [RANDOM.randint(-2**31, 2**31 - 1) for _ in range(200_001)]
    held = array.array("i", values)
    listlib.SORTLONG(held)
    assert held.tolist() == sorted(values)
    held = numpy.array(values, dtype=numpy.int64)
    listlib.SORTCURRENCY(held)
    assert held.tolist() == sorted(values)
    limit = 65536
    listlib.SORTSINGLE(array.array("f", range(limit)))
    for call, too_many in ((listlib.SORTSINGLE, array.array("f", range(limit + 1))),
                           (listlib.SUMLONG, array.array("i", range(limit + 1))),
                           (listlib.SORTSTRING, ["a"] * (limit + 1))):
        before = list(too_many)
        with pytest.raises(ValueError, match=f"{call.__name__} takes at most {limit} elements"):
            call(too_many)
        assert list(too_many) == before


REFUSED = [
    (listlib.SORTLONG, array.array("h", [2, 1]), "SORTLONG takes array\\('i'\\)"),
    (listlib.SORTLONG, array.array("l", [2, 1]), "SORTLONG takes array\\('i'\\)"),
    (listlib.SORTLONG, numpy.array([2, 1], dtype=numpy.uint32), "SORTLONG takes"),
    (listlib.SORTLONG, numpy.array([[2, 1], [0, 3]], dtype=numpy.int32), "SORTLONG takes"),
    (listlib.SORTLONG, numpy.array([4, 3, 2, 1], dtype=numpy.int32)[::2], "SORTLONG takes"),
    (listlib.SORTLONG, [2, 1.5], "SORTLONG takes .* not a list of float, int"),
    (listlib.SORTLONG, (2, 1), "SORTLONG takes .* not tuple"),
    (listlib.SORTLONG, b"\x02\x01", "SORTLONG takes .* format 'B'"),
    (listlib.SORTINTEGER, "21", "SORTINTEGER takes .* not str"),
    (listlib.SORTSINGLE, numpy.array([2, 1], dtype=numpy.float64),
     "SORTSINGLE takes array\\('f'\\)"),
    (listlib.SORTSINGLE, ["2", "1"], "SORTSINGLE takes .* not a list of str"),
    (listlib.SORTCURRENCY, numpy.array([2, 1], dtype=numpy.int32),
     "SORTCURRENCY takes array\\('q'\\)"),
    (listlib.SUMINTEGER, {1: 2}, "SUMINTEGER takes .* not dict"),
    (listlib.SORTSTRING, ["b", b"a"], "SORTSTRING takes a list of str .* not a list of bytes, str"),
    (listlib.SORTSTRING, ["b", None],
     "SORTSTRING takes a list of str .* not a list of NoneType, str"),
    (listlib.SORTSTRING, ("b", "a"), "SORTSTRING takes a list of str .* not tuple"),
]


@pytest.mark.parametrize("call,argument,message", REFUSED)
def test_a_wrong_type_is_refused_naming_the_export(call, argument, message):
    def contents():
        return argument.tolist() if isinstance(argument, numpy.ndarray) else list(argument)
    before = contents()
    with pytest.raises(TypeError, match=message):
        call(argument)
    assert contents() == before, "nothing was called"


def test_a_number_beyond_the_element_type_is_refused():
    held = [1, 32768]
    with pytest.raises(OverflowError, match="SORTINTEGER"):
        listlib.SORTINTEGER(held)
    assert held == [1, 32768]


def test_a_writable_buffer_is_needed_to_sort():
    held = numpy.array([2, 1], dtype=numpy.int32)
    held.flags.writeable = False
    with pytest.raises(TypeError, match="SORTLONG takes a writable buffer"):
        listlib.SORTLONG(held)
    assert held.tolist() == [2, 1]


def test_strings_over_65535_bytes_are_refused():
    held = ["a", "é" * 32768]
    with pytest.raises(ValueError, match="SORTSTRING takes strings of at most 65535 bytes"):
        listlib.SORTSTRING(held)
    assert held == ["a", "é" * 32768]
    with pytest.raises(ValueError, match="EXIST takes a String of at most 65535 bytes"):
        drivelib.EXIST("C:\\" + "a" * 65533)


def test_map_drive_takes_str_and_path_like_and_reset_unmaps(tmp_path):
    (tmp_path / "FOUND.TXT").write_text("x")
    for folder in (str(tmp_path), tmp_path, os.fsencode(tmp_path)):
        assert vdm.VdmMapDrive("D", folder) == 1
        assert drivelib.EXIST(r"D:\FOUND.TXT") == -1
        vdm.VdmReset()
        assert drivelib.EXIST(r"D:\FOUND.TXT") == 0
    assert vdm.VdmMapDrive(ord("E"), tmp_path) == 1
    assert drivelib.EXIST(r"E:\FOUND.TXT") == -1
    with pytest.raises(TypeError, match="VdmMapDrive takes"):
        vdm.VdmMapDrive("D", 3)
    with pytest.raises(TypeError, match="VdmMapDrive takes"):
        vdm.VdmMapDrive(["D"], tmp_path)


def test_scalars_take_their_types():
    assert calclib.ARCSIN(0.5) == 0.5235987901687622
    assert calclib.ARCSIN(numpy.float32(0.5)) == calclib.ARCSIN(1 / 2)
    assert calclib.FACTORIAL(numpy.int16(7)) == 5040
    assert memiolib.PEEK(0xF000, 0xFFFE) == memiolib.PEEK(-4096, -2) == 0xFC
    for call, arguments in ((calclib.FACTORIAL, (7.0,)), (calclib.ARCSIN, ("0.5",)),
                            (calclib.LOGN, (8, None)), (memiolib.PEEK, ("F000", 0))):
        with pytest.raises(TypeError, match=f"{call.__name__} takes"):
            call(*arguments)
    with pytest.raises(OverflowError, match="PEEK"):
        memiolib.PEEK(0x10000, 0)
    assert calclib.FACTORIAL.__annotations__ == {"N": "int", "return": "int"}
    assert math.isnan(calclib.ARCSIN(math.nan))

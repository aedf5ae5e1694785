"""LISTLIB's exports on Python's own arrays: the elements go to libvbhost, the reference
host, in one call per export, and LISTLIB reaches them through its services there."""
from __future__ import annotations

import array
import ctypes
from typing import Any, Callable

from . import _native

# The elements one host array holds: its bounds are 16-bit indices.
ARRAY_LIMIT = 65536

_host = _native.load("vbhost")
_sort = _host.VbHostSortNumbers
_sort.restype = ctypes.c_int
_sort.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_size_t]
_sum = _host.VbHostSumNumbers
_sum.restype = ctypes.c_float
_sum.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_void_p, ctypes.c_size_t]
_sort_strings = _host.VbHostSortStrings
_sort_strings.restype = ctypes.c_int
_sort_strings.argtypes = [ctypes.c_void_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_char_p),
                          ctypes.POINTER(ctypes.c_uint16), ctypes.c_char_p,
                          ctypes.POINTER(ctypes.c_uint16)]

_SIGNED, _FLOAT = "bhilqn", "f"


class _Element:
    """A numeric element type: its number in vbhost.h, the array type code holding it, the
    buffer formats and size that hold it, and whether a sort beyond one host array keeps its
    order (equal elements identical)."""

    def __init__(self, number: int, code: str, formats: str, runs: bool, takes: str):
        self.number, self.code, self.formats, self.runs = number, code, formats, runs
        self.size = array.array(code).itemsize
        self.takes = takes


_ELEMENTS = {
    "Integer": _Element(2, "h", _SIGNED, True, "array('h'), a buffer of int16 or a list of int"),
    "Long": _Element(3, "i", _SIGNED, True, "array('i'), a buffer of int32 or a list of int"),
    "Single": _Element(4, "f", _FLOAT, False, "array('f'), a buffer of float32 or a list of float"),
    "Currency": _Element(6, "q", _SIGNED, True,
                         "array('q'), a buffer of int64 or a list of int (counts of 1/10000)"),
}


def _refuse(name: str, takes: str, values: Any) -> TypeError:
    return TypeError(f"{name} takes {takes}, not {type(values).__name__}")


def _view(name: str, element: _Element, values: Any, writable: bool) -> memoryview:
    """The values' memory, checked to be one dimension of the element's type."""
    try:
        view = memoryview(values)
    except TypeError:
        raise _refuse(name, element.takes, values) from None
    code = view.format.lstrip("@=<")
    if (view.ndim != 1 or not view.c_contiguous or code not in element.formats or
            len(code) != 1 or view.itemsize != element.size):
        raise TypeError(f"{name} takes {element.takes}, not a buffer of format "
                        f"{view.format!r}, {view.ndim} dimension(s)")
    if writable and view.readonly:
        raise TypeError(f"{name} takes a writable buffer, not a read-only one")
    return view


def _from_list(name: str, element: _Element, values: list) -> array.array:
    try:
        return array.array(element.code, values)
    except TypeError:
        kinds = sorted({type(value).__name__ for value in values})
        raise TypeError(f"{name} takes {element.takes}, not a list of {', '.join(kinds)}") from None
    except OverflowError as error:
        raise OverflowError(f"{name}: {error}") from None


def _too_many(name: str, count: int) -> ValueError:
    return ValueError(f"{name} takes at most {ARRAY_LIMIT} elements, not {count}")


def _sorter(address: int, name: str, element: _Element) -> Callable[[Any], None]:
    def sort(values: Any) -> None:
        held = _from_list(name, element, values) if isinstance(values, list) else values
        view = _view(name, element, held, writable=True)
        if len(view) > ARRAY_LIMIT and not element.runs:
            raise _too_many(name, len(view))
        memory = (ctypes.c_char * view.nbytes).from_buffer(view)
        _sort(address, element.number, memory, len(view))
        del memory
        view.release()
        if held is not values:
            values[:] = held.tolist()
    return sort


def _summer(address: int, name: str, element: _Element) -> Callable[[Any], float]:
    def total(values: Any) -> float:
        held = _from_list(name, element, values) if isinstance(values, list) else values
        view = _view(name, element, held, writable=False)
        if len(view) > ARRAY_LIMIT:
            raise _too_many(name, len(view))
        memory = (ctypes.c_char * view.nbytes).from_buffer_copy(view)
        return _sum(address, element.number, memory, len(view))
    return total


def _string_sorter(address: int, name: str) -> Callable[[Any], None]:
    takes = "a list of str (as UTF-8) or a list of bytes"

    def sort(values: Any) -> None:
        if not isinstance(values, list):
            raise _refuse(name, takes, values)
        texts = all(isinstance(value, str) for value in values)
        if not texts and not all(isinstance(value, bytes) for value in values):
            kinds = sorted({type(value).__name__ for value in values})
            raise TypeError(f"{name} takes {takes}, not a list of {', '.join(kinds)}")
        data = [value.encode() for value in values] if texts else list(values)
        if len(data) > ARRAY_LIMIT:
            raise _too_many(name, len(data))
        longest = max(map(len, data), default=0)
        if longest > _native.STRING_LIMIT:
            raise ValueError(f"{name} takes strings of at most {_native.STRING_LIMIT} bytes, "
                             f"not {longest}")
        count = len(data)
        lengths = (ctypes.c_uint16 * count)(*map(len, data))
        room = ctypes.create_string_buffer(max(sum(lengths), 1))
        sorted_lengths = (ctypes.c_uint16 * count)()
        if not _sort_strings(address, count, (ctypes.c_char_p * count)(*data), lengths, room,
                             sorted_lengths):
            raise MemoryError(f"{name}: the host could not hold the strings")
        raw, start, result = room.raw, 0, []
        for length in sorted_lengths:
            result.append(raw[start:start + length])
            start += length
        values[:] = [text.decode() for text in result] if texts else result
    return sort


def export(function: Any, name: str, element: str, result: str) -> Callable[[Any], Any]:
    """The call of a LISTLIB export of one array parameter of the element type: a sort, or a
    sum where it has a result."""
    address = ctypes.cast(function, ctypes.c_void_p).value
    if element == "String":
        return _string_sorter(address, name)
    if result:
        return _summer(address, name, _ELEMENTS[element])
    return _sorter(address, name, _ELEMENTS[element])

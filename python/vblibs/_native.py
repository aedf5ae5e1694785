"""What the generated modules stand on: each library loaded once, and each export's
arguments converted to its Visual Basic types and checked before it is called."""
from __future__ import annotations

import array  # noqa: F401 (the element types' hints name array.array)
import ctypes
import numbers
import operator
import os
from typing import Any, Callable, List, Union

Text = Union[str, bytes, "os.PathLike[str]", "os.PathLike[bytes]"]
Buffer = Union[bytearray, memoryview, ctypes.Array, ctypes.Structure]
IntegerArray = Union["array.array[int]", memoryview, List[int]]
LongArray = IntegerArray
# Currency elements are counts of 1/10000, as a 64-bit integer holds them.
CurrencyArray = IntegerArray
SingleArray = Union["array.array[float]", memoryview, List[float]]
StringArray = Union[List[str], List[bytes]]

# The longest String a Visual Basic host holds, in bytes.
STRING_LIMIT = 65535

_FOLDER = os.path.dirname(os.path.abspath(__file__))


def load(name: str) -> ctypes.CDLL:
    """lib<name>.so.1 from the package's own lib folder (a wheel's), else as the dynamic
    loader finds it (the installed libraries, LD_LIBRARY_PATH)."""
    bundled = os.path.join(_FOLDER, "lib", f"lib{name}.so.1")
    return ctypes.CDLL(bundled if os.path.exists(bundled) else f"lib{name}.so.1")


def _integer(bits: int) -> Callable[[str, Any], int]:
    """An int of the type's bits, read as signed or unsigned: &HF000 is 0xF000 or -4096."""
    low, high = -(1 << (bits - 1)), (1 << bits) - 1

    def convert(name: str, value: Any) -> int:
        number = operator.index(value)
        if not low <= number <= high:
            raise OverflowError(f"{name}: {number} does not fit {bits} bits")
        return number
    return convert


def _single(name: str, value: Any) -> float:
    if not isinstance(value, numbers.Real):
        raise TypeError
    return float(value)


def _byte(name: str, value: Any) -> int:
    """A character (a drive letter, "D") or its code."""
    if isinstance(value, str) and len(value) == 1:
        value = ord(value)
    number = operator.index(value)
    if not 0 <= number <= 0xFF:
        raise OverflowError(f"{name}: {value!r} is no byte")
    return number


_address = _integer(64)


def _pointer(name: str, value: Any) -> int:
    """An address as an int, None as 0."""
    return 0 if value is None else _address(name, value) & ((1 << 64) - 1)


def _string(name: str, value: Any) -> bytes:
    """str and paths in the file system's encoding (UTF-8), bytes as they are."""
    data = os.fsencode(value)
    if len(data) > STRING_LIMIT:
        raise ValueError(f"{name} takes a String of at most {STRING_LIMIT} bytes, not {len(data)}")
    if b"\0" in data:
        raise ValueError(f"{name} takes a String without NUL bytes")
    return data


def _buffer(name: str, value: Any) -> Any:
    """What a parameter As Any reaches: a ctypes object, or the memory of a writable buffer."""
    if isinstance(value, (ctypes.Array, ctypes.Structure, ctypes.Union, ctypes._SimpleCData)):
        return ctypes.byref(value)
    view = memoryview(value)
    if view.readonly or not view.contiguous:
        raise TypeError
    return (ctypes.c_char * view.nbytes).from_buffer(view)


# Each Visual Basic type: its ctypes type, its conversion and what it takes, for errors.
_TYPES = {
    "Integer": (ctypes.c_int16, _integer(16), "an int of 16 bits"),
    "Long": (ctypes.c_int32, _integer(32), "an int of 32 bits"),
    "Byte": (ctypes.c_uint8, _byte, "a character or an int of 8 bits"),
    "LongPtr": (ctypes.c_size_t, _pointer, "an address as an int"),
    "Single": (ctypes.c_float, _single, "a float"),
    "String": (ctypes.c_char_p, _string, "a str, bytes or os.PathLike"),
    "Any": (ctypes.c_void_p, _buffer, "a ctypes object or a writable buffer"),
}


def missing(library: ctypes.CDLL, name: str) -> Callable:
    """An export of the table that this system's build leaves out (VbUseSafeArrays and
    VbSafeArrayBlock reach Visual Basic's own arrays on Windows alone)."""
    def call(*arguments: Any) -> Any:
        raise NotImplementedError(f"{name}: {library._name} has no such export on this system")
    return call


def export(function: Callable, name: str, result: str, parameters: tuple) -> Callable:
    """The call of export name, whose result and parameters (no arrays) have these Visual
    Basic types ("" for a Sub's result): every argument is converted and checked first, and a
    wrong one raises TypeError naming the export and what it takes."""
    function.restype = _TYPES[result][0] if result else None
    function.argtypes = [_TYPES[parameter][0] for parameter in parameters]
    converters = [_TYPES[parameter][1] for parameter in parameters]
    takes = ", ".join(_TYPES[parameter][2] for parameter in parameters)

    def call(*arguments: Any) -> Any:
        try:
            converted = [convert(name, value) for convert, value in zip(converters, arguments)]
        except TypeError:
            given = ", ".join(type(argument).__name__ for argument in arguments)
            raise TypeError(f"{name} takes ({takes}), not ({given})") from None
        return function(*converted)
    return call

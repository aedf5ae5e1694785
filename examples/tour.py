#!/usr/bin/env python3
"""A tour of the four libraries from Python with ctypes: run with

    LD_LIBRARY_PATH=build/lib python3 examples/tour.py

Each call prints one line as vbcall takes it on standard input, then "->" and the answer
(Singles as the shortest decimal that reads back), so that build/bin/vbcall can check it.
"""
import ctypes
import os
import struct
from ctypes import CFUNCTYPE, POINTER, c_char, c_float, c_int, c_int16, c_size_t, c_uint16
from ctypes import c_uint32, c_void_p


def load(name, exports):
    """Loads lib<name>.so.1 from the library path and declares exports {name: (result, args)}."""
    library = ctypes.CDLL(f"lib{name}.so.1")
    for export, (result, arguments) in exports.items():
        function = getattr(library, export)
        function.restype, function.argtypes = result, arguments
    return library


# An array reference is pointer-wide; LISTLIB hands it back to the services unchanged.
VbArrayRef = c_size_t
# The five services of include/vbhost.h, in the table's order.
BOUNDS = CFUNCTYPE(c_uint32, VbArrayRef, c_int16)
ELEMENT = CFUNCTYPE(c_void_p, VbArrayRef, c_int16, POINTER(c_int16))
READ = CFUNCTYPE(c_void_p, c_void_p, POINTER(c_uint16))
RESIZE = CFUNCTYPE(c_uint16, c_void_p, c_uint16)
TEXT = CFUNCTYPE(c_void_p, c_void_p)


class VbHostServices(ctypes.Structure):
    _fields_ = [("HOSTARRAYBOUNDS", BOUNDS), ("HOSTARRAYELEMENT", ELEMENT),
                ("HOSTSTRINGREAD", READ), ("HOSTSTRINGRESIZE", RESIZE),
                ("HOSTSTRINGTEXT", TEXT)]


calclib = load("calclib", {"FACTORIAL": (c_int16, [c_int16]),
                           "FAHRTOCELSIUS": (c_float, [c_float]),
                           "ARCSIN": (c_float, [c_float]),
                           "LOGN": (c_float, [c_float, c_float])})
drivelib = load("drivelib", {"EXIST": (c_int16, [ctypes.c_char_p])})
memiolib = load("memiolib", {"PEEK": (c_int16, [c_uint16, c_uint16]),
                             "OUT": (None, [c_uint16, c_uint16]),
                             "INP": (c_int16, [c_uint16])})
listlib = load("listlib", {"SORTLONG": (None, [VbArrayRef]), "SORTSTRING": (None, [VbArrayRef])})
# The platform: drives and the host-service table (include/vdm.h, include/vbhost.h).
vdm = load("vdm", {"VdmMapDrive": (c_int, [c_char, ctypes.c_char_p]),
                   "VbSetHostServices": (c_void_p, [POINTER(VbHostServices)])})


def single(value):
    """A Single as vbcall prints it: the shortest decimal that reads back to the same value."""
    for digits in range(1, 10):
        text = "%.*g" % (digits, value)
        if struct.unpack("f", struct.pack("f", float(text)))[0] == value:
            return text
    return repr(value)


def cmos_clock():
    """The CMOS clock's registers 4, 2 and 0 (hours, minutes, seconds), which hold BCD."""
    def register(number):
        memiolib.OUT(0x70, number)
        return "%02X" % memiolib.INP(0x71)
    return ":".join(register(number) for number in (4, 2, 0))


def quoted(strings):
    return " ".join(f'"{text}"' for text in strings)


class Host:
    """Two arrays, indexed from first, behind the five services. A string is a buffer of its
    own and a length; the element address LISTLIB gets is the element's number from 1, which
    only the string services read."""
    LONGS, STRINGS = 1, 2

    def __init__(self, first):
        self.first = first
        self.longs = (ctypes.c_int32 * 0)()
        self.texts = []
        # The callbacks and the table must live as long as the table is published.
        self.services = VbHostServices(BOUNDS(self.bounds), ELEMENT(self.element),
                                       READ(self.read), RESIZE(self.resize), TEXT(self.text))

    def count(self, array):
        return len(self.longs) if array == self.LONGS else len(self.texts)

    def bounds(self, array, dimension):
        last = self.first + self.count(array) - 1
        return (self.first & 0xFFFF) | (last & 0xFFFF) << 16 if dimension == 1 else 0

    def element(self, array, count, indices):
        index = indices[0] - self.first
        if count != 1 or not 0 <= index < self.count(array):
            return None
        if array == self.LONGS:
            return ctypes.addressof(self.longs) + index * ctypes.sizeof(ctypes.c_int32)
        return index + 1

    def read(self, element, length):
        buffer, length[0] = self.texts[element - 1]
        return ctypes.addressof(buffer)

    def resize(self, element, length):
        # The string gets the new length, its first bytes kept.
        old, old_length = self.texts[element - 1]
        new = ctypes.create_string_buffer(max(length, 1))
        ctypes.memmove(new, old, min(old_length, length))
        self.texts[element - 1] = (new, length)
        return length

    def text(self, element):
        return ctypes.addressof(self.texts[element - 1][0])

    def sort_long(self, values):
        self.longs = (ctypes.c_int32 * len(values))(*values)
        listlib.SORTLONG(self.LONGS)
        return list(self.longs)

    def sort_string(self, strings):
        self.texts = [(ctypes.create_string_buffer(data, max(len(data), 1)), len(data))
                      for data in (text.encode() for text in strings)]
        listlib.SORTSTRING(self.STRINGS)
        return [buffer.raw[:length].decode() for buffer, length in self.texts]


def main():
    print("CALCLIB FACTORIAL 7 ->", calclib.FACTORIAL(7))
    print("CALCLIB FAHRTOCELSIUS 98.6 ->", single(calclib.FAHRTOCELSIUS(98.6)))
    print("CALCLIB ARCSIN 0.5 ->", single(calclib.ARCSIN(0.5)))
    print("CALCLIB LOGN 8 2 ->", single(calclib.LOGN(8, 2)))

    # C: is the current folder, wherever the program was started; the script's own folder
    # gets a drive letter of its own.
    folder = os.path.dirname(os.path.abspath(__file__))
    print("VDM VdmMapDrive D", folder, "->", vdm.VdmMapDrive(b"D", folder.encode()))
    entries = 0
    found = drivelib.EXIST(b"D:\\*.*")
    while found:
        entries += 1
        found = drivelib.EXIST(b"")
    print(f'D:\\*.* holds {entries} entries (EXIST, then EXIST "" until it answers 0)')

    print("MEMIOLIB PEEK &HF000 &HFFFE ->", memiolib.PEEK(0xF000, 0xFFFE))
    # The clock ticks between its registers' reads: read it until two readings agree.
    clock, previous = cmos_clock(), None
    while clock != previous:
        clock, previous = cmos_clock(), clock
    print("CMOS clock", clock)

    host = Host(first=-2)
    vdm.VbSetHostServices(ctypes.byref(host.services))
    longs = [30, -7, 12, 0, -2147483648]
    print("LISTLIB SORTLONG", *longs, "->", *host.sort_long(longs))
    host.first = 0
    strings = ["pear", "Apple", "watermelon-and-mint", "apple", "", "Äpfel", "Banana"]
    print("LISTLIB SORTSTRING", quoted(strings), "->", quoted(host.sort_string(strings)))
    vdm.VbSetHostServices(None)


if __name__ == "__main__":
    main()

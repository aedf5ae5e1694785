"""What the package's tests share: vbcall making the same calls, and a fresh machine for each
test (VdmReset), since the platform is one per process."""
import os
import struct
import subprocess

import pytest

from vblibs import vdm

VBCALL = os.environ["VBCALL"]


def vbcall(library, lines, options=()):
    """vbcall's output lines for calls made one a line on its standard input, in one process."""
    result = subprocess.run([VBCALL, *options, library],
                            input="".join(f"{line}\n" for line in lines),
                            capture_output=True, text=True, timeout=60, check=False)
    assert result.returncode == 0 and not result.stderr, result.stderr
    return result.stdout.splitlines()


def vbcall_one(library, function, arguments, options=()):
    """vbcall's output lines for one call given as its command-line arguments."""
    result = subprocess.run([VBCALL, *options, library, function, *map(str, arguments)],
                            capture_output=True, text=True, timeout=60, check=False)
    assert result.returncode == 0 and not result.stderr, result.stderr
    return result.stdout.splitlines()


def single(value):
    """value rounded to a Single, as a float."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def single_bits(value):
    """A Single's bits, any NaN as one: vbcall prints every NaN as nan."""
    value = float(value)
    return "nan" if value != value else struct.pack("<f", value)


@pytest.fixture(autouse=True)
def fresh_machine():
    vdm.VdmReset()
    yield
    vdm.VdmReset()

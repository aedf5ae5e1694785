"""One export of a library as a Python function: an array parameter's through the host
(_arrays), any other's converted and checked (_native)."""
from __future__ import annotations

import ctypes
from typing import Callable

from . import _arrays, _native


def export(library: ctypes.CDLL, name: str, result: str, parameters: tuple) -> Callable:
    """The call of export name, whose result and parameters have these Visual Basic types
    ("" for a Sub's result, "Long()" for an array)."""
    try:
        function = getattr(library, name)
    except AttributeError:
        return _native.missing(library, name)
    if parameters and parameters[0].endswith("()"):
        return _arrays.export(function, name, parameters[0][:-2], result)
    return _native.export(function, name, result, parameters)

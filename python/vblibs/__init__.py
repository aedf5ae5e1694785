"""The Visual Basic utility libraries LISTLIB, CALCLIB, DRIVELIB and MEMIOLIB and their
platform VDM, each export under its own name:

    from vblibs import calclib, listlib, drivelib, memiolib, vdm
    calclib.ARCSIN(0.5)        # 0.5235987901687622, the Single as a float
    listlib.SORTLONG(values)   # an array('i'), an int32 buffer or a list of int, in place
"""
__all__ = ["calclib", "listlib", "drivelib", "memiolib", "vdm"]

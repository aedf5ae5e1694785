' VDM.DLL's exports that no Visual Basic program calls, with their Visual Basic types for what
' the build makes of every export (the 32-bit export names, the Python and Gambas bindings).
' vdm.bas, which Visual Basic programs import, leaves them out; this file is not installed.

' LISTLIB's own way in to a Visual Basic program's arrays (vbhost.h).
Declare Function VbSafeArrayBlock Lib "VDM.DLL" (ByVal Reference As LongPtr, ByVal ElementType As Long, Block As Any) As Long

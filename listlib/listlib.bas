' LISTLIB sorts and sums a Visual Basic program's own one-dimensional arrays of any bounds: declare
' and call, nothing else (VDM.DLL beside LISTLIB.DLL). With the DLLs in a folder that is not on
' PATH, write the full path into each Lib clause: Lib "C:\vblibs\LISTLIB.DLL". After each call
' Err.LastDllError says how it went:
'   0       done (also for an array with no elements)
'   87      an array of another type or of more than one dimension: left as it is, a sum is 0
'   8       no memory: left as it is
'   111     a String over 32750 bytes: left as it is
'   1113    a String the ANSI code page cannot read: left as it is
'   30, 29  only with services a C host published: it gave an element no address, or did not
'           take one back
'   1064    only with services a C++ host published: one threw, and the call ended where it was
' Strings sort as Visual Basic compares them (StrComp with vbBinaryCompare).
Declare Sub SORTSTRING Lib "LISTLIB.DLL" (A() As String)
Declare Sub SORTINTEGER Lib "LISTLIB.DLL" (A() As Integer)
Declare Sub SORTLONG Lib "LISTLIB.DLL" (A() As Long)
Declare Sub SORTSINGLE Lib "LISTLIB.DLL" (A() As Single)
Declare Sub SORTCURRENCY Lib "LISTLIB.DLL" (A() As Currency)
Declare Function SUMINTEGER Lib "LISTLIB.DLL" (A() As Integer) As Single
Declare Function SUMLONG Lib "LISTLIB.DLL" (A() As Long) As Single
Declare Function SUMSINGLE Lib "LISTLIB.DLL" (A() As Single) As Single

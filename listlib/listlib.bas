Declare Sub SORTSTRING Lib "LISTLIB.DLL" (A() As String)
Declare Sub SORTINTEGER Lib "LISTLIB.DLL" (A() As Integer)
Declare Sub SORTLONG Lib "LISTLIB.DLL" (A() As Long)
Declare Sub SORTSINGLE Lib "LISTLIB.DLL" (A() As Single)
Declare Sub SORTCURRENCY Lib "LISTLIB.DLL" (A() As Currency)
Declare Function SUMINTEGER Lib "LISTLIB.DLL" (A() As Integer) As Single
Declare Function SUMLONG Lib "LISTLIB.DLL" (A() As Long) As Single
Declare Function SUMSINGLE Lib "LISTLIB.DLL" (A() As Single) As Single

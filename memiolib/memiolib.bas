Declare Function PEEK Lib "MEMIOLIB.DLL" (ByVal Segment As Integer, ByVal Offset As Integer) As Integer
Declare Sub POKE Lib "MEMIOLIB.DLL" (ByVal Segment As Integer, ByVal Offset As Integer, ByVal Value As Integer)
Declare Sub OUT Lib "MEMIOLIB.DLL" (ByVal Port As Integer, ByVal Value As Integer)
Declare Function INP Lib "MEMIOLIB.DLL" (ByVal Port As Integer) As Integer

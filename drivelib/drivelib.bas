Declare Function DOSVERSION Lib "DRIVELIB.DLL" () As Integer
Declare Function DISKSERIAL Lib "DRIVELIB.DLL" (ByVal Drive As Integer) As Long
Declare Function DISKFREE Lib "DRIVELIB.DLL" (ByVal Drive As Integer) As Long
Declare Function DISKSIZE Lib "DRIVELIB.DLL" (ByVal Drive As Integer) As Long
Declare Function EXIST Lib "DRIVELIB.DLL" (ByVal Name As String) As Integer

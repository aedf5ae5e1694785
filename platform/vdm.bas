' VDM.DLL, the platform under LISTLIB, DRIVELIB and MEMIOLIB. With the DLLs in a folder that is
' not on PATH, write VDM.DLL's full path into every Lib clause below, as into the libraries'
' own: Lib "C:\vblibs\VDM.DLL" (in the Visual Basic editor: Edit, Replace "VDM.DLL" with it).

' The host binding (vbhost.h). LISTLIB reaches a Visual Basic program's own arrays with no call
' here. VbUseSafeArrays returns the calling thread to them after a VbSetHostServices, whose
' table (its address, 0 for none) is for hosts that publish C functions.
Declare Sub VbUseSafeArrays Lib "VDM.DLL" ()
Declare Function VbSetHostServices Lib "VDM.DLL" (ByVal Services As LongPtr) As LongPtr
Declare Function VbGetHostServices Lib "VDM.DLL" () As LongPtr

' The emulated machine (vdm.h); a drive letter is its character code, Asc("D")
Declare Sub VdmReset Lib "VDM.DLL" ()
Declare Function VdmReadLinear Lib "VDM.DLL" (ByVal Linear As Long, Bytes As Any, ByVal Count As LongPtr) As Long
Declare Function VdmWriteLinear Lib "VDM.DLL" (ByVal Linear As Long, Bytes As Any, ByVal Count As LongPtr) As Long
Declare Function VdmSelectorsHeld Lib "VDM.DLL" () As Long
Declare Function VdmSelectorFaults Lib "VDM.DLL" () As Long
Declare Sub VdmSetRealMode Lib "VDM.DLL" (ByVal Real As Long)
Declare Sub VdmFailNextSegmentToDescriptor Lib "VDM.DLL" ()
' A device's functions use C's calling convention: a procedure of AddressOf cannot be one.
Declare Function VdmAttachPorts Lib "VDM.DLL" (ByVal First As Integer, ByVal Last As Integer, Device As Any) As Long
Declare Function VdmMapDrive Lib "VDM.DLL" (ByVal Letter As Byte, ByVal Folder As String) As Long
' The folder in UTF-16: VdmMapDriveW Asc("D"), StrPtr(Folder), for a name the ANSI code page cannot hold.
Declare Function VdmMapDriveW Lib "VDM.DLL" (ByVal Letter As Byte, ByVal Folder As LongPtr) As Long
Declare Sub VdmSetDosVersion Lib "VDM.DLL" (ByVal Major As Long, ByVal Minor As Long)
Declare Function VdmSetVolumeLabel Lib "VDM.DLL" (ByVal Letter As Byte, ByVal Label As String) As Long
Declare Function VdmSetVolumeSerial Lib "VDM.DLL" (ByVal Letter As Byte, ByVal Serial As Long) As Long
Declare Function VdmSetDriveGeometry Lib "VDM.DLL" (ByVal Letter As Byte, ByVal BytesPerSector As Integer, ByVal SectorsPerCluster As Integer, ByVal TotalClusters As Integer, ByVal FreeClusters As Integer) As Long
Declare Function VdmSetDriveNotReady Lib "VDM.DLL" (ByVal Letter As Byte, ByVal NotReady As Long) As Long
Declare Function VdmCurrentDrive Lib "VDM.DLL" () As Byte
Declare Function VdmSetCurrentDrive Lib "VDM.DLL" (ByVal Letter As Byte) As Long
Declare Function VdmDosRequests Lib "VDM.DLL" (ByVal Service As Long) As Long
Declare Function VdmTaskErrorMode Lib "VDM.DLL" () As Long
' The handler, too, uses C's calling convention, which no AddressOf procedure has.
Declare Sub VdmSetCriticalErrorHandler Lib "VDM.DLL" (ByVal Handler As LongPtr, ByVal Context As LongPtr)
Declare Sub VdmFailNextDosAlloc Lib "VDM.DLL" ()
Declare Function VdmDosAllocRequests Lib "VDM.DLL" () As Long
Declare Function VdmDosBlocksHeld Lib "VDM.DLL" () As Long

' What the libraries import (win16.h)
Declare Sub DOS3CALL Lib "VDM.DLL" (Registers As Any)
Declare Function GLOBALDOSALLOC Lib "VDM.DLL" (ByVal Bytes As Long) As Long
Declare Function GLOBALDOSFREE Lib "VDM.DLL" (ByVal Selector As Integer) As Integer
Declare Function FREESELECTOR Lib "VDM.DLL" (ByVal Selector As Integer) As Integer
Declare Function SETERRORMODE Lib "VDM.DLL" (ByVal Mode As Integer) As Integer
Declare Sub INT2F Lib "VDM.DLL" (Registers As Any)
Declare Sub INT31 Lib "VDM.DLL" (Registers As Any)
Declare Function VdmFarRead Lib "VDM.DLL" (ByVal Selector As Integer, ByVal Offset As Integer, Bytes As Any, ByVal Count As Integer) As Long
Declare Function VdmFarWrite Lib "VDM.DLL" (ByVal Selector As Integer, ByVal Offset As Integer, Bytes As Any, ByVal Count As Integer) As Long
Declare Function VdmPortIn Lib "VDM.DLL" (ByVal Port As Integer) As Byte
Declare Sub VdmPortOut Lib "VDM.DLL" (ByVal Port As Integer, ByVal Value As Byte)
Declare Sub VdmBeginTaskCall Lib "VDM.DLL" ()
Declare Sub VdmEndTaskCall Lib "VDM.DLL" ()

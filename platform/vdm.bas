Declare Sub VbUseSafeArrays Lib "VDM.DLL" ()
Declare Sub VdmReset Lib "VDM.DLL" ()
Declare Function VdmMapDrive Lib "VDM.DLL" (ByVal Letter As Byte, ByVal Folder As String) As Long
Declare Sub VdmSetDosVersion Lib "VDM.DLL" (ByVal Major As Long, ByVal Minor As Long)
Declare Function VdmSetVolumeLabel Lib "VDM.DLL" (ByVal Letter As Byte, ByVal Label As String) As Long
Declare Function VdmSetVolumeSerial Lib "VDM.DLL" (ByVal Letter As Byte, ByVal Serial As Long) As Long
Declare Function VdmSetDriveGeometry Lib "VDM.DLL" (ByVal Letter As Byte, ByVal BytesPerSector As Integer, ByVal SectorsPerCluster As Integer, ByVal TotalClusters As Integer, ByVal FreeClusters As Integer) As Long
Declare Function VdmSetDriveNotReady Lib "VDM.DLL" (ByVal Letter As Byte, ByVal NotReady As Long) As Long
Declare Function VdmCurrentDrive Lib "VDM.DLL" () As Byte
Declare Function VdmSetCurrentDrive Lib "VDM.DLL" (ByVal Letter As Byte) As Long
Declare Sub VdmSetRealMode Lib "VDM.DLL" (ByVal RealMode As Long)
Declare Function VdmSelectorsHeld Lib "VDM.DLL" () As Long
Declare Function VdmSelectorFaults Lib "VDM.DLL" () As Long
Declare Function VdmTaskErrorMode Lib "VDM.DLL" () As Long
Declare Function VdmDosRequests Lib "VDM.DLL" (ByVal DosFunction As Long) As Long
Declare Function VdmDosAllocRequests Lib "VDM.DLL" () As Long
Declare Function VdmDosBlocksHeld Lib "VDM.DLL" () As Long
Declare Sub VdmFailNextSegmentToDescriptor Lib "VDM.DLL" ()
Declare Sub VdmFailNextDosAlloc Lib "VDM.DLL" ()

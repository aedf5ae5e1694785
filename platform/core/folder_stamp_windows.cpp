#include <windows.h>
#include <winternl.h>

#include "core/host_facts.h"

namespace vdm {
namespace {

constexpr ULONG kRemoteDevice = 0x10;  // FILE_REMOTE_DEVICE, the volume's device characteristic
// Windows' clock ticks in steps of up to 15.625 ms, and under Wine the file times come from
// Linux's coarse clock, a tick behind the time Windows tells: a change from now on is stamped
// no earlier than this much before now.
constexpr int64_t kClockSlack = 32'000'000;

// 100-nanosecond steps since 1601 to nanoseconds since 1970.
int64_t nanoseconds(int64_t ticks) {
    return (ticks - 116444736000000000) * 100;
}

}  // namespace

std::optional<FolderStamp> hostFolderStamp(const HostFolder& folder) {
    FILE_STANDARD_INFO standard;
    FILE_BASIC_INFO basic;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandleEx(folder.native(), FileStandardInfo, &standard,
                                      sizeof standard) ||
        standard.DeletePending || standard.NumberOfLinks == 0 ||
        !GetFileInformationByHandleEx(folder.native(), FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandle(folder.native(), &info))
        return std::nullopt;
    return FolderStamp{info.dwVolumeSerialNumber,
                       uint64_t{info.nFileIndexHigh} << 32 | info.nFileIndexLow,
                       nanoseconds(basic.LastWriteTime.QuadPart),
                       nanoseconds(basic.ChangeTime.QuadPart),
                       0,
                       0};
}

std::optional<HostSubfolder> visitHostSubfolder(const HostFolder& parent, const std::string& name) {
    HostFolder open = openHostSubfolder(parent, name);
    const auto stamp = open ? hostFolderStamp(open) : std::nullopt;
    if (!stamp) return std::nullopt;
    return HostSubfolder{*stamp, std::move(open)};
}

bool hostStampsTell(const HostFolder& folder) {
    IO_STATUS_BLOCK status;
    FILE_FS_DEVICE_INFORMATION device;
    return NtQueryVolumeInformationFile(folder.native(), &status, &device, sizeof device,
                                        FileFsDeviceInformation) >= 0 &&
           !(device.Characteristics & kRemoteDevice);
}

int64_t hostChangeClock() {
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    return nanoseconds(
               static_cast<int64_t>(uint64_t{now.dwHighDateTime} << 32 | now.dwLowDateTime)) -
           kClockSlack;
}

}  // namespace vdm

#include <windows.h>
#include <winternl.h>

#include "core/host_facts.h"
#include "core/windows_handle.h"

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

// The folder's handle for one question: its own where it is held open, else one opened by its
// path for the question alone.
class Asked {
  public:
    explicit Asked(const HostFolder& folder)
        : own_(folder.handle() ? nullptr : openByPath(folder.path())),
          handle_(folder.handle() ? folder.handle() : own_.get()) {}
    HANDLE get() const { return handle_; }

  private:
    static HANDLE openByPath(const std::wstring& path) {
        const QuietErrors quiet;
        return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    }
    Handle own_;
    HANDLE handle_;
};

}  // namespace

std::optional<FolderStamp> hostFolderStamp(const HostFolder& folder) {
    const Asked asked(folder);
    FILE_STANDARD_INFO standard;
    FILE_BASIC_INFO basic;
    BY_HANDLE_FILE_INFORMATION info;
    if (!asked.get() ||
        !GetFileInformationByHandleEx(asked.get(), FileStandardInfo, &standard, sizeof standard) ||
        standard.DeletePending || standard.NumberOfLinks == 0 ||
        !GetFileInformationByHandleEx(asked.get(), FileBasicInfo, &basic, sizeof basic) ||
        !GetFileInformationByHandle(asked.get(), &info))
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
    if (!open) return std::nullopt;
    const auto stamp = hostFolderStamp(open);
    return HostSubfolder{stamp, std::move(open)};
}

bool hostStampsTell(const HostFolder& folder) {
    const Asked asked(folder);
    IO_STATUS_BLOCK status;
    FILE_FS_DEVICE_INFORMATION device;
    return asked.get() &&
           NtQueryVolumeInformationFile(asked.get(), &status, &device, sizeof device,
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

// The DOS over host folders on Windows: the hidden and system attributes, the volume serial
// number and the label are the real volume's and files' own.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "dos_requests.h"
#include "drivelib_fixture.h"

namespace {

using Names = std::vector<std::string>;

class HostFactsTest : public DrivelibTest {
  protected:
    // SetFileAttributesW replaces the whole set, so attributes not named here are cleared. A
    // failed assertion leaves only this helper, not the test that called it.
    void setAttributes(const char* name, DWORD attributes) {
        ASSERT_TRUE(SetFileAttributesW((disk.path() / name).c_str(), attributes)) << name;
    }
};

// Hidden and system files appear only when the search asks for them, and BOTH.TXT only when it
// asks for both. A read-only file needs no asking.
TEST_F(HostFactsTest, HiddenAndSystemAreWindowsAttributes) {
    for (const char* name : {"PLAIN.TXT", "HIDDEN.TXT", "SYSTEM.TXT", "BOTH.TXT", "LOCKED.TXT"})
        disk.file(name);
    setAttributes("HIDDEN.TXT", FILE_ATTRIBUTE_HIDDEN);
    setAttributes("SYSTEM.TXT", FILE_ATTRIBUTE_SYSTEM);
    setAttributes("BOTH.TXT", FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM);
    setAttributes("LOCKED.TXT", FILE_ATTRIBUTE_READONLY);
    struct Case {
        // The search attribute: 02h adds hidden files, 04h system files.
        uint16_t attributes;
        Names names;
    } cases[] = {
        {0x00, {"LOCKED.TXT", "PLAIN.TXT"}},
        {0x02, {"HIDDEN.TXT", "LOCKED.TXT", "PLAIN.TXT"}},
        {0x04, {"LOCKED.TXT", "PLAIN.TXT", "SYSTEM.TXT"}},
        {0x06, {"BOTH.TXT", "HIDDEN.TXT", "LOCKED.TXT", "PLAIN.TXT", "SYSTEM.TXT"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(findAll("C:\\*.*", c.attributes), c.names) << c.attributes;
    // 26h is archive 20h, system 04h and hidden 02h. The archive bit is reported although
    // setAttributes cleared it on the host.
    EXPECT_EQ(findFirst("C:\\BOTH.TXT", 0x06).attribute, 0x26);
    // Archive 20h and read-only 01h.
    EXPECT_EQ(findFirst("C:\\LOCKED.TXT", 0).attribute, 0x21);
    setAttributes("LOCKED.TXT", FILE_ATTRIBUTE_NORMAL);  // so that the folder can go
}

// Windows changes an entry's attributes without a change to its folder: a search finds the
// entry as it now is, though the folder's listing is kept.
TEST_F(HostFactsTest, AttributesChangedAfterAListingAreSeen) {
    for (const char* name : {"PLAIN.TXT", "OTHER.TXT"}) disk.file(name);
    EXPECT_EQ(findAll("C:\\*.*", 0), (Names{"OTHER.TXT", "PLAIN.TXT"}));
    setAttributes("PLAIN.TXT", FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(findAll("C:\\*.*", 0), Names{"OTHER.TXT"});
    EXPECT_EQ(EXIST("C:\\PLAIN.TXT"), 0);
    EXPECT_EQ(findFirst("C:\\PLAIN.TXT", 0x02).attribute, 0x22);
    setAttributes("PLAIN.TXT", FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(EXIST("C:\\PLAIN.TXT"), -1);
    EXPECT_EQ(findAll("C:\\*.*", 0), (Names{"OTHER.TXT", "PLAIN.TXT"}));
}

// A listing kept while an entry was hidden or a system file does not hide it once Windows
// shows it again.
TEST_F(HostFactsTest, AnEntryHiddenWhenItsFolderWasListedIsFoundOnceShown) {
    disk.file("PLAIN.TXT");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the folder's listing settles
    for (const DWORD attributes : {FILE_ATTRIBUTE_HIDDEN, FILE_ATTRIBUTE_SYSTEM}) {
        SCOPED_TRACE(attributes);
        setAttributes("PLAIN.TXT", attributes);
        EXPECT_EQ(findAll("C:\\*.*", 0), Names{});  // the listing kept now
        setAttributes("PLAIN.TXT", FILE_ATTRIBUTE_NORMAL);
        EXPECT_EQ(EXIST("C:\\PLAIN.TXT"), -1);
        EXPECT_EQ(findAll("C:\\*.*", 0), Names{"PLAIN.TXT"});
    }
}

TEST_F(HostFactsTest, SerialAndLabelAreTheRealVolumes) {
    wchar_t root[MAX_PATH + 1], label[MAX_PATH + 1];
    DWORD serial = 0;
    // The folder may lie on any volume, so its root is looked up rather than assumed.
    ASSERT_TRUE(GetVolumePathNameW(disk.path().c_str(), root, MAX_PATH + 1));
    ASSERT_TRUE(
        GetVolumeInformationW(root, label, MAX_PATH + 1, &serial, nullptr, nullptr, nullptr, 0));
    // Drive 3 is C. The cast compares bits, as a serial number with its top bit set is negative in
    // a signed type.
    EXPECT_EQ(static_cast<DWORD>(DISKSERIAL(3)), serial);

    const Names labels = findAll("C:\\*.*", 0x08);
    // A volume need not have a label, and then the search for 08h, the label attribute, finds
    // nothing.
    if (label[0] == 0) {
        EXPECT_EQ(labels, Names{});
    } else {
        ASSERT_EQ(labels.size(), 1u);
    }
    // What the host sets stands over the real volume's, removal included.
    ASSERT_TRUE(VdmSetVolumeLabel('C', "MINE"));
    EXPECT_EQ(findAll("C:\\*.*", 0x08), Names{"MINE"});
    ASSERT_TRUE(VdmSetVolumeLabel('C', nullptr));
    // Empty even when the real volume has a label: a removed label does not let it show again.
    EXPECT_EQ(findAll("C:\\*.*", 0x08), Names{});
    ASSERT_TRUE(VdmSetVolumeSerial('C', 0x12345678));
    EXPECT_EQ(DISKSERIAL(3), 0x12345678);
}

// A mapped drive's serial is that of the volume its folder lies on, as GetVolumeInformationA of
// that volume's root tells it, whatever other drive letter covers the folder: scripts/wine-prefix
// puts S: over C:\VOLUME, and Wine answers a question about a handle of that folder for S:.
TEST_F(HostFactsTest, AMappedDrivesSerialIsThatOfItsFoldersVolume) {
    CreateDirectoryA("C:\\VOLUME", nullptr);
    for (const std::string& folder : {std::string("C:\\VOLUME"), std::string("C:\\WINDOWS"),
                                      std::string("X:\\LINKS"), disk.str()}) {
        SCOPED_TRACE(folder);
        char root[MAX_PATH];
        DWORD serial = 0;
        if (GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES) continue;  // no X:
        ASSERT_TRUE(GetVolumePathNameA(folder.c_str(), root, MAX_PATH));
        ASSERT_TRUE(GetVolumeInformationA(root, nullptr, 0, &serial, nullptr, nullptr, nullptr, 0));
        ASSERT_TRUE(VdmMapDrive('D', folder.c_str()));
        EXPECT_EQ(static_cast<DWORD>(DISKSERIAL(4)), serial) << root;
    }
}

}  // namespace

// The DOS names a listing gives the entries a host hands it, the short names a volume keeps
// included, which no host the tests run on keeps (Wine's volumes do not, nor Linux's).
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/code_page.h"
#include "names/folder_listing.h"
#include "names/short_names.h"

namespace {

using vdm::HostEntry;
using vdm::dos::FolderListing;

struct Host {
    std::string name;
    std::string shortName;    // stored by the volume; empty for none
    std::string hashed = {};  // a short name Windows finds it by that no volume stores (Wine's)
};

std::string shown(const vdm::dos::FcbName& name) {
    char text[13];
    vdm::dos::displayName(name, text);
    return text;
}

// Each host name with the DOS name the listing shows it under, and whether a long name names it.
struct Listed {
    std::string name;
    bool longName;
    bool operator==(const Listed&) const = default;
};

// The listing of files of those names.
FolderListing listingOf(const std::vector<Host>& hosts) {
    FolderListing listing;
    vdm::dos::listEntries(
        [&](const auto& visit) {
            for (const Host& host : hosts)
                visit(HostEntry{host.name, false, false, false, host.shortName, host.hashed});
        },
        listing);
    return listing;
}

std::map<std::string, Listed> listed(const std::vector<Host>& hosts) {
    const FolderListing listing = listingOf(hosts);
    std::map<std::string, Listed> names;
    for (const auto& entry : listing.entries)
        names[std::string(listing.hostName(entry))] = {shown(entry.name), entry.longName};
    return names;
}

TEST(ShortNamesTest, AVolumesShortNamesAreTheDosNamesAndNoAliasTakesOne) {
    // One '_' for each character that DOS refuses: a byte of the host's text, or on Windows
    // a character of it.
    const std::string accented = vdm::kHostTextIsUtf8 ? "R_SUM_~1.TXT" : "R__SUM~1.TXT";
    struct Case {
        const char* what;
        std::vector<Host> hosts;
        std::map<std::string, Listed> names;
    } cases[] = {
        {"the volume's numbers, in the order it made them",
         {{"Long name two.txt", "LONGNA~1.TXT"}, {"Long name one.txt", "LONGNA~2.TXT"}},
         {{"Long name two.txt", {"LONGNA~1.TXT", true}},
          {"Long name one.txt", {"LONGNA~2.TXT", true}}}},
        {"entries without one get aliases no short name holds",
         {{"Program Files", "PROGRA~1"},
          {"Program Data", ""},
          {"Programs old", ""},
          {"PROGRA~4", ""}},
         {{"Program Files", {"PROGRA~1", true}},
          {"Program Data", {"PROGRA~2", true}},
          {"Programs old", {"PROGRA~3", true}},
          {"PROGRA~4", {"PROGRA~4", false}}}},
        {"an 8.3 name is its own, whatever short name comes with it",
         {{"readme.txt", "README~1.TXT"}, {"NOTES", "NOTES~1"}},
         {{"readme.txt", {"README.TXT", false}}, {"NOTES", {"NOTES", false}}}},
        {"a short name that is no 8.3 name of ASCII characters gives way to an alias",
         {{"r\xC3\xA9sum\xC3\xA9.txt", "R\xC3\x89SUM\xC3\x89.TXT"},
          {"two words", "TWO WO~1"},
          {"abcdefghi", "ABCDEFGHI"}},
         {{"r\xC3\xA9sum\xC3\xA9.txt", {accented, true}},
          {"two words", {"TWOWOR~1", true}},
          {"abcdefghi", {"ABCDEF~1", true}}}},
        {"a short name in lower case, upper-cased",
         {{"Some Folder", "somefo~1"}},
         {{"Some Folder", {"SOMEFO~1", true}}}},
        {"a short name that is another entry's own name: the first in host-name order keeps it",
         {{"ABC.TXT", ""}, {"a b c.txt", "ABC.TXT"}},
         {{"ABC.TXT", {"ABC.TXT", false}}, {"a b c.txt", {"ABC~1.TXT", true}}}},
        {"a short name Windows finds another entry by, which no volume keeps, is no alias",
         {{"ABCD folder", "", "ABCDEF~1"}, {"ABCDEF long 1", ""}, {"ABCDEF long 2", ""}},
         {{"ABCD folder", {"ABCDFO~1", true}},
          {"ABCDEF long 1", {"ABCDEF~2", true}},
          {"ABCDEF long 2", {"ABCDEF~3", true}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(listed(c.hosts), c.names);
    }
}

TEST(ShortNamesTest, AnEntryNoListingShowsTakesAnEightThreeFormOfItsNames) {
    struct Case {
        const char* host;
        const char* shortName;
        std::string name;
    } cases[] = {
        {"etc", "", "ETC"},
        {"sysnative", "", "SYSNATIV"},
        {"LogFiles", "LOGFIL~1", "LOGFILES"},
        {"Common Files", "COMMON~1", "COMMON~1"},
        {"Common Files", "", "COMMONFI"},
        {"a+b.text", "", "A_B.TEX"},
        {".config", "", "CONFIG"},
        {"\xE2\x98\x83.txt", "", vdm::kHostTextIsUtf8 ? "_.TXT" : "___.TXT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shown(vdm::dos::unlistedName(c.host, c.shortName)), c.name) << c.host;
}

// A host name that is a valid 8.3 name is its own DOS name, upper-cased; any other gets an alias
// and a long name. Whatever the names, the listing holds each once, in strictly rising DOS order.
TEST(ShortNamesTest, EightThreeHostNamesAreTheirOwnDosNamesAndTheListingIsInOrder) {
    struct Case {
        const char* host;
        const char* name;  // empty where the host name is no 8.3 name
    } cases[] = {
        {"readme.txt", "README.TXT"},
        {"G0000012.TXT", "G0000012.TXT"},
        {"x", "X"},
        {"a-b_c!.{}~", "A-B_C!.{}~"},
        {"12345678.123", "12345678.123"},
        {"a.b.c", ""},
        {"name.", ""},
        {".hidden", ""},
        {"toolongname.txt", ""},
        {"x.abcd", ""},
        {"sp ace.txt", ""},
        {"caf\xC3\xA9.txt", ""},
        {"q*.txt", ""},
        {"q?.txt", ""},
        {"a+b.txt", ""},
    };
    std::vector<Host> hosts;
    for (const auto& c : cases) hosts.push_back({c.host, ""});
    // Names that share most of their bytes (some all but the last), and some that differ in
    // every byte, for the sort.
    for (int i = 0; i < 3000; ++i) {
        char name[16];
        if (i % 3 == 0)
            std::snprintf(name, sizeof name, "F%07d.TXT", i);
        else if (i % 3 == 1)
            std::snprintf(name, sizeof name, "S%04d.%03d", i % 7, i % 1000);
        else
            std::snprintf(name, sizeof name, "%c%c%c%05d.%c", 'A' + i % 26, 'A' + i / 26 % 26,
                          'A' + i * 7 % 26, i, 'A' + i * 11 % 26);
        hosts.push_back({name, ""});
    }
    const FolderListing listing = listingOf(hosts);
    ASSERT_EQ(listing.entries.size(), hosts.size());
    for (size_t i = 1; i < listing.entries.size(); ++i)
        ASSERT_LT(vdm::dos::orderKey(listing.entries[i - 1].name),
                  vdm::dos::orderKey(listing.entries[i].name))
            << shown(listing.entries[i].name);
    const auto names = listed(hosts);
    for (const auto& c : cases) {
        const Listed& got = names.at(c.host);
        EXPECT_EQ(got.longName, !*c.name) << c.host;
        if (*c.name) {
            EXPECT_EQ(got.name, c.name) << c.host;
        }
    }
}

}  // namespace

// The aliases of folders made to collide, against a plain model of the rule: in host-name
// order, each long name takes BASE~N.EXT with the lowest N, above the last one given for
// the same BASE (cut to 6) and EXT, that no real name or earlier alias holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "dos_requests.h"
#include "numbered.h"
#include "temp_folder.h"

namespace {

// Upper case, blanks and dots dropped, characters DOS refuses as '_'.
std::string squeeze(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == ' ' || c == '.') continue;
        const char u = c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        const bool valid = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') ||
                           std::string("!#$%&'()-@^_`{}~").find(u) != std::string::npos;
        out += static_cast<unsigned char>(c) < 0x80 && valid ? u : '_';
    }
    return out;
}

// NAME.EXT as the transfer area shows it.
std::string shown(const std::string& base, const std::string& extension) {
    return base.substr(0, 8) + (extension.empty() ? "" : "." + extension);
}

// Long host names to the aliases the rule gives them, beside the folder's real 8.3 names.
std::map<std::string, std::string> modelAliases(std::vector<std::string> longNames,
                                                const std::set<std::string>& realNames) {
    std::sort(longNames.begin(), longNames.end());
    std::set<std::string> taken = realNames;
    std::map<std::string, unsigned> last;
    std::map<std::string, std::string> aliases;
    for (const auto& host : longNames) {
        std::string name = host.substr(std::min(host.find_first_not_of('.'), host.size()));
        const size_t dot = name.rfind('.');
        std::string base = squeeze(name.substr(0, dot));
        const std::string extension =
            dot == std::string::npos ? "" : squeeze(name.substr(dot + 1)).substr(0, 3);
        if (base.empty()) base = "_";
        unsigned& number = last[base.substr(0, 6) + '.' + extension];
        std::string alias;
        do {
            const std::string tail = numbered("~", ++number);
            alias = shown(base.substr(0, 8 - std::min<size_t>(tail.size(), 8)) + tail, extension);
        } while (!taken.insert(alias).second);
        aliases[host] = alias;
    }
    return aliases;
}

TEST(DosAliasesTest, CollidingFoldersGetTheAliasesOfThePlainRule) {
    struct Case {
        const char* what;
        std::vector<std::string> realNames;  // valid 8.3 names, in upper case
        std::vector<std::string> longNames;
    };
    std::vector<Case> cases;
    {
        Case c{"bases sharing five characters meet from ~10 on", {}, {}};
        for (char sixth : std::string("abcdefghij"))
            for (int i = 0; i < 15; ++i)
                c.longNames.push_back(numbered(std::string("abcde") + sixth + " long ", i, ".txt"));
        cases.push_back(c);
    }
    {
        Case c{"real names that look like aliases, past ~100",
               {"LONGNA~1.TXT", "LONGNA~3.TXT", "LONGN~10.TXT", "LONGN~11.TXT", "LONG~100.TXT",
                "LONGN~1.TXT", "LONGN~01.TXT"},
               {}};
        for (int i = 0; i < 120; ++i) c.longNames.push_back(numbered("longname ", i, ".txt"));
        cases.push_back(c);
    }
    {
        Case c{"odd names: dots, tildes, blanks, characters DOS refuses, short and long extensions",
               {"A~1.TXT", "N~1", "AB~2"},
               {".hidden", "..x", "a b", "a b.c d", "x.y.z", "n~1 long.txt", "a~1~2 more",
                "ca+fe=.txt", "long.text", "longer name.te", "@@@@@@@@@@.~~~~", "a.b.c.d.e",
                "a b.txt", "a.b.txt", "ab cd", "a bcd", "ab.cd.x", ".x.txt"}};
        cases.push_back(c);
    }
    {
        Case c{"many names over few letters", {}, {}};
        uint32_t seed = 7;
        auto next = [&](uint32_t range) {
            return ((seed = seed * 1103515245 + 12345) >> 16) % range;
        };
        const std::string letters = "ab ~_";
        const char* extensions[] = {"", ".t", ".txt", ".text", ".t x"};
        std::set<std::string> made;
        while (made.size() < 300) {
            std::string name = "a ";  // a blank: never a valid 8.3 name
            for (uint32_t i = 0, length = 4 + next(10); i < length; ++i)
                name += letters[next(uint32_t(letters.size()))];
            name += "b";  // hosts refuse a trailing blank
            made.insert(name + extensions[next(5)]);
        }
        c.longNames.assign(made.begin(), made.end());
        cases.push_back(c);
    }

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        VdmReset();
        TempFolder disk;
        // Each file's size tells which host file DOS shows under a name.
        std::map<uint32_t, std::string> bySize;
        std::vector<std::string> all = c.realNames;
        all.insert(all.end(), c.longNames.begin(), c.longNames.end());
        for (size_t i = 0; i < all.size(); ++i) {
            disk.file(all[i], std::string(i, 'x'));
            bySize[uint32_t(i)] = all[i];
        }
        ASSERT_TRUE(VdmMapDrive('C', disk.str().c_str()));
        const auto aliases = modelAliases(c.longNames, {c.realNames.begin(), c.realNames.end()});
        size_t seen = 0;
        for (Found f = findFirst("C:\\*.*", 0x02); f.ok; f = findNext(), ++seen) {
            const std::string& host = bySize.at(f.size);
            const auto alias = aliases.find(host);
            EXPECT_EQ(f.name, alias == aliases.end() ? host : alias->second) << host;
        }
        EXPECT_EQ(seen, all.size());
        VdmReset();  // the drive lets go of the folder before it goes
    }
}

}  // namespace

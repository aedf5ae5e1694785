// A Windows host program's view: each library loaded by its file name, every export found by
// name and by the ordinal of its .def file, and called as its Declare statement passes it.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>

#include "module_info.h"

namespace {

TEST(LoadLibraryTest, FindsEveryExportByNameAndByOrdinal) {
    ASSERT_EQ(vbcall::allModules().size(), 4u);
    for (const auto& module : vbcall::allModules()) {
        const std::string file = module.name + ".DLL";
        HMODULE dll = LoadLibraryA(file.c_str());
        ASSERT_NE(dll, nullptr) << file;
        for (const auto& e : module.exports) {
            const FARPROC byName = GetProcAddress(dll, e.name.c_str());
            EXPECT_NE(byName, nullptr) << file << " " << e.name;
            EXPECT_EQ(reinterpret_cast<FARPROC>(GetProcAddress(dll, MAKEINTRESOURCEA(e.ordinal))),
                      byName)
                << file << " @" << e.ordinal;
        }
        EXPECT_EQ(GetProcAddress(dll, MAKEINTRESOURCEA(1)), nullptr) << file;
        EXPECT_EQ(GetProcAddress(dll, "DllMain"), nullptr) << file;
        EXPECT_TRUE(FreeLibrary(dll));
    }
}

template <class F>
F exported(HMODULE dll, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(dll, name)));
}

TEST(LoadLibraryTest, CallsTakeAndGiveTheHostsTypes) {
    HMODULE calclib = LoadLibraryA("CALCLIB.DLL");
    HMODULE memiolib = LoadLibraryA("MEMIOLIB.DLL");
    HMODULE drivelib = LoadLibraryA("DRIVELIB.DLL");
    ASSERT_TRUE(calclib && memiolib && drivelib);
    // ARCSIN at ordinal 18, as a host that declares it by ordinal finds it.
    auto arcsin = exported<float(VB_CALL*)(float)>(calclib, MAKEINTRESOURCEA(18));
    EXPECT_EQ(arcsin(0.5f), 0.5235988f);
    EXPECT_EQ(exported<int16_t(VB_CALL*)(int16_t)>(calclib, "FACTORIAL")(7), 5040);
    EXPECT_EQ(exported<float(VB_CALL*)(float, float)>(calclib, "LOGN")(8, 2), 3);

    exported<void(VB_CALL*)(int16_t, int16_t, int16_t)>(memiolib, "POKE")(
        static_cast<int16_t>(0xB800), 0, 0x41);
    EXPECT_EQ(exported<int16_t(VB_CALL*)(int16_t, int16_t)>(memiolib, "PEEK")(
                  static_cast<int16_t>(0xB800), 0),
              0x41);
    EXPECT_EQ(exported<int16_t(VB_CALL*)()>(drivelib, "DOSVERSION")(), 622);
    for (HMODULE dll : {calclib, memiolib, drivelib}) EXPECT_TRUE(FreeLibrary(dll));
}

}  // namespace

// write_expected FILE: the accuracy test's expectations, computed with GNU MPFR, in the form
// expected_table.cpp reads, for a build whose target has no MPFR.
#include <cstdio>
#include <cstring>
#include <fstream>

#include "expected_results.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: write_expected FILE\n");
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    for (const std::string& name : calclib_test::expectedFunctions()) {
        const auto rows = calclib_test::expectedResults(name);
        const auto count = static_cast<uint32_t>(rows.size());
        out.write(name.c_str(), static_cast<std::streamsize>(name.size() + 1));
        out.write(reinterpret_cast<const char*>(&count), sizeof count);
        for (const auto& e : rows) {
            char record[5];
            std::memcpy(record, &e.value, 4);
            record[4] = static_cast<char>(e.agreement);
            out.write(record, sizeof record);
        }
    }
    out.close();
    if (!out) {
        std::fprintf(stderr, "write_expected: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}

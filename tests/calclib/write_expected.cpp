// write_expected EXPECTED RESULTS: the accuracy test's expectations, computed with GNU MPFR,
// and this machine's own CALCLIB results on the same samples, in the form expected_table.cpp
// reads, for a cross build whose target has no MPFR.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>

#include "calclib.h"
#include "calclib_exports.h"
#include "expected_results.h"

namespace {

using calclib_test::Agreement;
using calclib_test::Expected;

Expected exactly(float y) {
    return std::isnan(y) ? Expected{0, Agreement::kNan} : Expected{y, Agreement::kEqual};
}

// Rows follow the order of lognPairs or unarySamples and hold no arguments, so a reader has to
// walk the same samples in the same order. A name that matches no export gives no rows.
std::vector<Expected> calclibResults(const std::string& function) {
    std::vector<Expected> out;
    if (function == "LOGN") {
        for (const auto& [a, b] : calclib_test::lognPairs()) out.push_back(exactly(LOGN(a, b)));
        return out;
    }
    for (const auto& f : calclib_test::unaryExports())
        if (function == f.name)
            for (float x : calclib_test::unarySamples()) out.push_back(exactly(f.fn(x)));
    return out;
}

// For each function the file holds its name with the closing NUL, a 32-bit row count in this
// machine's byte order, then the rows.
bool writeTable(const char* file,
                const std::function<std::vector<Expected>(const std::string&)>& rowsOf) {
    std::ofstream out(file, std::ios::binary);
    for (const std::string& name : calclib_test::expectedFunctions()) {
        const auto rows = rowsOf(name);
        const auto count = static_cast<uint32_t>(rows.size());
        out.write(name.c_str(), static_cast<std::streamsize>(name.size() + 1));
        out.write(reinterpret_cast<const char*>(&count), sizeof count);
        for (const auto& e : rows) {
            // The fields are copied one by one, four bytes of value and one of agreement, so that
            // no struct padding reaches the file.
            char record[5];
            std::memcpy(record, &e.value, 4);
            record[4] = static_cast<char>(e.agreement);
            out.write(record, sizeof record);
        }
    }
    // Closing flushes the buffer, so a write that fails this late still shows in the test below.
    out.close();
    if (!out) std::fprintf(stderr, "write_expected: cannot write %s\n", file);
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: write_expected EXPECTED RESULTS\n");
        return 2;
    }
    return writeTable(argv[1], calclib_test::expectedResults) && writeTable(argv[2], calclibResults)
               ? 0
               : 1;
}

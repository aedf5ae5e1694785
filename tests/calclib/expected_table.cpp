// The tables as write_expected stored them: for each function in turn its name, a NUL byte,
// a 32-bit count and that many records of a float and an Agreement byte, little-endian.
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>

#include "expected_results.h"

namespace calclib_test {
namespace {

struct Table {
    std::vector<std::string> functions;  // in the order written
    std::map<std::string, std::vector<Expected>> rows;
};

Table readTable(const char* file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(std::string("cannot open ") + file);
    Table table;
    std::string name;
    while (std::getline(in, name, '\0')) {
        uint32_t count = 0;
        in.read(reinterpret_cast<char*>(&count), sizeof count);
        std::vector<Expected>& rows = table.rows[name];
        table.functions.push_back(name);
        for (uint32_t i = 0; in && i < count; ++i) {
            char record[5];
            in.read(record, sizeof record);
            Expected e{};
            std::memcpy(&e.value, record, 4);
            e.agreement = static_cast<Agreement>(record[4]);
            rows.push_back(e);
        }
        if (!in) throw std::runtime_error(std::string("truncated table ") + file);
    }
    return table;
}

const Table& expectations() {
    static const Table t = readTable(VB_CALCLIB_EXPECTED_TABLE);
    return t;
}

std::vector<Expected> rowsOf(const Table& table, const std::string& function) {
    const auto it = table.rows.find(function);
    return it == table.rows.end() ? std::vector<Expected>{} : it->second;
}

}  // namespace

std::vector<Expected> expectedResults(const std::string& function) {
    return rowsOf(expectations(), function);
}

std::vector<std::string> expectedFunctions() {
    return expectations().functions;
}

std::vector<Expected> buildMachineResults(const std::string& function) {
    static const Table results = readTable(VB_CALCLIB_BUILD_MACHINE_RESULTS);
    return rowsOf(results, function);
}

}  // namespace calclib_test

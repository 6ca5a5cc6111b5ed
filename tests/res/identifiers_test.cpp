#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "res/resource.h"

namespace quorvane::res::test {

namespace {

// The program's own identifiers and their values; the resource header defines exactly these.
const std::map<std::string, long> kProgramIdentifiers = {
    {"IDM_ABOUTBOX", 0x0010}, {"IDD_ABOUTBOX", 100},  {"IDS_ABOUTBOX", 101},
    {"IDD_CALCULATOR", 102},  {"IDR_MAINFRAME", 128}, {"IDC_POWER", 1000},
    {"IDC_MINUTES", 1001},    {"IDC_PRICE", 1002},    {"IDC_FEE", 1005},
};

TEST(ResourceIdentifiers, HaveTheirValuesInCode) {
    const std::map<std::string, long> compiled = {
        {"IDM_ABOUTBOX", IDM_ABOUTBOX},
        {"IDD_ABOUTBOX", IDD_ABOUTBOX},
        {"IDS_ABOUTBOX", IDS_ABOUTBOX},
        {"IDD_CALCULATOR", IDD_CALCULATOR},
        {"IDR_MAINFRAME", IDR_MAINFRAME},
        {"IDC_POWER", IDC_POWER},
        {"IDC_MINUTES", IDC_MINUTES},
        {"IDC_PRICE", IDC_PRICE},
        {"IDC_FEE", IDC_FEE},
    };
    EXPECT_EQ(compiled, kProgramIdentifiers);
}

TEST(ResourceIdentifiers, HeaderDefinesOnlyTheProgramsOwn) {
    std::ifstream file(QUORVANE_RES_DIR "/resource.h");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const std::string source = text.str();

    std::map<std::string, long> defined;
    const std::regex define(R"(#define\s+(\w+)\s+(\w+))");
    for (auto it = std::sregex_iterator(source.begin(), source.end(), define);
         it != std::sregex_iterator(); ++it) {
        defined[(*it)[1]] = std::stol((*it)[2], nullptr, 0);
    }
    EXPECT_EQ(defined, kProgramIdentifiers);
}

TEST(ResourceIdentifiers, AboutCommandLiesOutsideTheSystemCommands) {
    EXPECT_EQ(IDM_ABOUTBOX & 0xFFF0, IDM_ABOUTBOX);
    EXPECT_LT(IDM_ABOUTBOX, 0xF000);
}

}  // namespace

}  // namespace quorvane::res::test

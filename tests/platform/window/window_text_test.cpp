/*
 * Checks how window text and string resources cross between Unicode inside and code page 932 at
 * the API. In that code page a character such as 円 takes two bytes, so the limits and lengths
 * tested here count bytes, and a cut must never fall inside a pair.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "desktop_fixture.h"

namespace plat::window::test {
namespace {

class WindowTextTest : public DesktopTest {
public:
    HWND make(const char* text) {
        return CreateWindowEx(0, "Static", text, WS_POPUP, 0, 0, 50, 20, nullptr, nullptr, nullptr,
                              nullptr);
    }
};

TEST_F(WindowTextTest, ReadsAtMostTheLimitLessOneBytesWithoutSplittingACharacter) {
    const std::string yen = "\x89\x7E";
    struct Case {
        std::string text;
        int limit;
        std::string expected;
    };
    // A limit of 99 leaves 98 bytes beside the terminator. After 97 digits the two-byte yen would
    // need 99, so it is dropped whole; after 96 it ends exactly at 98.
    const Case cases[] = {
        {std::string(120, '7'), 99, std::string(98, '7')},
        {std::string(97, '1') + yen + "9", 99, std::string(97, '1')},
        {std::string(96, '1') + yen + "9", 99, std::string(96, '1') + yen},
        {"26", 99, "26"},
        {yen, 2, ""},
        {"abc", 1, ""},
    };
    for (const Case& c : cases) {
        const HWND window = make(c.text.c_str());
        char buffer[100];
        // Filled with a visible letter, so that a missing terminator shows up in the comparison.
        std::memset(buffer, 'X', sizeof buffer);
        const int copied = GetWindowText(window, buffer, c.limit);
        EXPECT_EQ(std::string(buffer), c.expected);
        EXPECT_EQ(copied, static_cast<int>(c.expected.size()));
        // The length is that of the whole text, whatever the limit cut off.
        EXPECT_EQ(GetWindowTextLength(window), static_cast<int>(c.text.size()));
        DestroyWindow(window);
    }
}

TEST_F(WindowTextTest, KeepsUnicodeInsideAndConvertsAtTheEdge) {
    const HWND window = make("");
    ASSERT_TRUE(SetWindowText(window, "26.00\x89\x7E"));
    EXPECT_EQ(window_from(window)->text(), U"26.00円");
    // A character that code page 932 cannot hold is kept inside and read as "?".
    window_from(window)->set_text(U"\U0001F600円");
    char buffer[10];
    GetWindowText(window, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "?\x89\x7E");
    // One byte for the "?" and two for 円.
    EXPECT_EQ(GetWindowTextLength(window), 3);
    EXPECT_EQ(GetWindowText(window, buffer, 0), 0);
    EXPECT_EQ(GetWindowText(nullptr, buffer, sizeof buffer), 0);
    // The null window emptied the buffer, which still held the earlier text.
    EXPECT_STREQ(buffer, "");
}

TEST_F(WindowTextTest, LoadsStringsAsCodePage932) {
    char buffer[100];
    // The fixture module's string: 14 bytes in code page 932.
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), kFixtureStringId, buffer, sizeof buffer), 14);
    // Five two-byte characters and the four bytes of "(&V)" make the 14.
    EXPECT_STREQ(buffer, "\x83o\x81[\x83W\x83\x87\x83\x93(&V)");
    // Not 3: no half "ー".
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), kFixtureStringId, buffer, 4), 2);
    // No string has this id, so the result is 0 and the buffer is emptied.
    EXPECT_EQ(LoadString(GetModuleHandle(nullptr), 57344, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

}  // namespace
}  // namespace plat::window::test

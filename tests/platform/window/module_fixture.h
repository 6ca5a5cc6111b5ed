#pragma once

#include <cstdint>

#include "platform/resource/resource_file.h"

namespace plat::window::test {

// The module that the window tests register in place of a program's: a few resources of their
// own, made in memory. DesktopTest registers it for every test.
inline constexpr std::uint16_t kFixtureStringId = 7;
// "バージョン(&V)": five two-byte characters and "(&V)", 14 bytes in code page 932.
inline constexpr char16_t kFixtureString[] = u"バージョン(&V)";
// An icon group with one 32 x 32 image: a red disc on a transparent square.
inline constexpr std::uint16_t kFixtureIconId = 5;

const res::ResourceFile& fixture_module();

}  // namespace plat::window::test

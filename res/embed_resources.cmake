# Writes a C++ source that defines quorvane::res::embedded_resource_bytes() over the bytes of a file.
# Usage: cmake -DINPUT=file.res -DOUTPUT=file.cpp -P embed_resources.cmake
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" digits)
math(EXPR size "${digits} / 2")

# Sixteen bytes a line, each written as "0x00, ".
set(lines "")
set(line_digits 32)
foreach(offset RANGE 0 ${digits} ${line_digits})
  string(SUBSTRING "${hex}" ${offset} ${line_digits} chunk)
  if(NOT chunk STREQUAL "")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1, " chunk "${chunk}")
    string(STRIP "${chunk}" chunk)
    string(APPEND lines "    ${chunk}\n")
  endif()
endforeach()

file(WRITE "${OUTPUT}" "// Generated from the compiled resources by res/embed_resources.cmake.
#include \"res/program_resources.h\"

namespace quorvane::res {
namespace {

const std::uint8_t bytes[${size}] = {
${lines}};

}  // namespace

std::span<const std::uint8_t> embedded_resource_bytes() { return bytes; }

}  // namespace quorvane::res
")

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "calc/fee.h"
#include "tests/calc/reference/fee_inputs.h"
#include "tests/calc/reference/fee_reference.h"

// Splits each input into three fields (power, minutes, price) at its NUL bytes, each cut to the 98
// bytes a field holds, and checks the fee text against the exact reference: NUL-terminated within
// the 100-byte buffer, at most 99 bytes, the shape of a fee text (or a special text), and one of
// the texts the reference accepts. Each reading is checked too.
namespace {

using quorvane::calc::reference::escaped;

constexpr std::size_t kMaxFieldBytes = 98;
constexpr std::size_t kBufferBytes = 100;

std::vector<std::string> fields_of(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> fields(3);
    std::size_t field = 0;
    for (std::size_t i = 0; i < size && field < fields.size(); ++i) {
        if (data[i] == 0) {
            ++field;
        } else if (fields[field].size() < kMaxFieldBytes) {
            fields[field] += static_cast<char>(data[i]);
        }
    }
    return fields;
}

// A copy in a heap block of exactly its size, so that AddressSanitizer sees any read past the NUL.
std::unique_ptr<char[]> exact_copy(const std::string& text) {
    auto copy = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(copy.get(), text.c_str(), text.size() + 1);
    return copy;
}

[[noreturn]] void fail(const char* what, const std::vector<std::string>& fields,
                       const std::string& detail) {
    std::fprintf(stderr, "%s for %s, %s, %s: %s\n", what, escaped(fields[0]).c_str(),
                 escaped(fields[1]).c_str(), escaped(fields[2]).c_str(), detail.c_str());
    std::abort();
}

}  // namespace

// The exact reference allocates and frees many big numbers for each input; with AddressSanitizer's
// default quarantine of freed blocks the process grows to about a gigabyte within a minute. A
// smaller quarantine keeps it near 300 MB, well inside libFuzzer's memory limit.
extern "C" const char* __asan_default_options() {
    return "quarantine_size_mb=16";
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quorvane::calc::reference;
    const std::vector<std::string> fields = fields_of(data, size);
    const auto power = exact_copy(fields[0]);
    const auto minutes = exact_copy(fields[1]);
    const auto price = exact_copy(fields[2]);
    auto fee = std::make_unique<char[]>(kBufferBytes);
    std::memset(fee.get(), 0xcc, kBufferBytes);

    CalculateFeeText(power.get(), minutes.get(), price.get(), fee.get());

    if (std::memchr(fee.get(), '\0', kBufferBytes) == nullptr) {
        fail("no NUL within 100 bytes", fields, "");
    }
    const std::string text = fee.get();
    if (text.size() > kBufferBytes - 1 || !has_fee_text_shape(text)) {
        fail("not a fee text", fields, escaped(text));
    }
    const std::vector<std::string> acceptable =
        acceptable_calculation_texts(fields[0], fields[1], fields[2]);
    if (std::find(acceptable.begin(), acceptable.end(), text) == acceptable.end()) {
        fail("fee text differs from the reference", fields,
             escaped(text) + " against " + escaped(acceptable.front()));
    }
    for (const std::string& field : fields) {
        const double value = ParseDecimal(exact_copy(field).get());
        const std::vector<double> readings = acceptable_readings(field);
        if (std::none_of(readings.begin(), readings.end(),
                         [&](double r) { return same_double(r, value); })) {
            fail("reading differs from the reference", fields, escaped(field));
        }
    }
    return 0;
}

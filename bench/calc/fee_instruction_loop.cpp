#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "bench/calc/fee_baselines.h"
#include "bench/calc/fee_inputs.h"
#include "calc/fee.h"

// A fixed loop for instruction counts under valgrind --tool=callgrind:
//   fee_instruction_loop FUNCTION MIX ROUNDS
// FUNCTION is calculate, strtod or from_chars; MIX is typical or hard. Each round computes every
// fee of the mix once. bench/calc/count-instructions.sh runs it and divides.
namespace {

using quorvane::calc::bench::FeeFields;
using FeeText = void (*)(const char*, const char*, const char*, char*);

FeeText function_named(const char* name) {
    if (std::strcmp(name, "calculate") == 0) {
        return &CalculateFeeText;
    }
    if (std::strcmp(name, "strtod") == 0) {
        return &quorvane::calc::bench::strtod_fee_text;
    }
    if (std::strcmp(name, "from_chars") == 0) {
        return &quorvane::calc::bench::from_chars_fee_text;
    }
    return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    FeeText function = argc == 4 ? function_named(argv[1]) : nullptr;
    if (function == nullptr) {
        std::fprintf(stderr, "usage: %s calculate|strtod|from_chars typical|hard ROUNDS\n",
                     argv[0]);
        return 2;
    }
    const std::span<const FeeFields> mix = std::strcmp(argv[2], "hard") == 0
                                               ? quorvane::calc::bench::hard_fees()
                                               : quorvane::calc::bench::typical_fees();
    const long rounds = std::atol(argv[3]);
    char buffer[100] = {};
    unsigned checksum = 0;
    for (long round = 0; round < rounds; ++round) {
        for (const FeeFields& fields : mix) {
            function(fields.power, fields.minutes, fields.price, buffer);
            checksum += static_cast<unsigned char>(buffer[0]);
        }
    }
    std::printf("%zu fees per round, checksum %u\n", mix.size(), checksum);
    return 0;
}

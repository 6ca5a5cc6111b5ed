/*
 * Checks that reading, computing and writing fees take no heap memory. Wrappers and replaced
 * operators add to one counter and pass the request on to the real allocator; the tests compare
 * the counter before and after a stretch of code. The first test shows that the counter moves at
 * all, without which a count of zero in the second would prove nothing.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "calc/fee.h"
#include "tests/calc/reference/fee_inputs.h"

// Counts every heap allocation of the process: the replaceable operator new, and the C allocator
// through the linker's --wrap, which reaches calls from every object linked statically (the fee
// computation among them).
namespace {

// Atomic because any thread may allocate, and constant-initialised, so allocations made before
// main count too.
std::atomic<long> allocations{0};

}  // namespace

extern "C" {
// The linker binds the __real_ names to the original functions; calling malloc inside
// __wrap_malloc would come back to the wrapper.
void* __real_malloc(std::size_t size);
void* __real_calloc(std::size_t count, std::size_t size);
void* __real_realloc(void* pointer, std::size_t size);
void* __real_aligned_alloc(std::size_t alignment, std::size_t size);

void* __wrap_malloc(std::size_t size) {
    ++allocations;
    return __real_malloc(size);
}
void* __wrap_calloc(std::size_t count, std::size_t size) {
    ++allocations;
    return __real_calloc(count, size);
}
void* __wrap_realloc(void* pointer, std::size_t size) {
    ++allocations;
    return __real_realloc(pointer, size);
}
void* __wrap_aligned_alloc(std::size_t alignment, std::size_t size) {
    ++allocations;
    return __real_aligned_alloc(alignment, size);
}
}

namespace {

void* counted_allocation(std::size_t size) {
    ++allocations;
    // A request of 0 bytes becomes 1, since malloc(0) may return null and this operator new must
    // not. __real_malloc bypasses the wrapper, so one new counts once.
    if (void* pointer = __real_malloc(size == 0 ? 1 : size)) {
        return pointer;
    }
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
    return counted_allocation(size);
}
void* operator new[](std::size_t size) {
    return counted_allocation(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return __real_malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return __real_malloc(size == 0 ? 1 : size);
}
void operator delete(void* pointer) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer) noexcept {
    std::free(pointer);
}
void operator delete(void* pointer, std::size_t) noexcept {
    std::free(pointer);
}
void operator delete[](void* pointer, std::size_t) noexcept {
    std::free(pointer);
}

namespace quorvane::calc::test {
namespace {

using quorvane::calc::reference::FeeInputGenerator;

TEST(Allocation, TheCounterSeesAllocations) {
    const long before = allocations.load();
    std::vector<std::string> texts(3, std::string(1000, 'x'));
    void* block = std::malloc(64);
    std::free(block);
    // The vector accounts for five: its buffer, the temporary string and three copies, each too
    // long to be stored inside the string object. The malloc adds a sixth.
    EXPECT_GE(allocations.load() - before, 5);
}

TEST(Allocation, ComputingFeesAllocatesNothing) {
    std::vector<std::string> fields = {
        "1000",
        "60",
        "26",
        "4503599627370497.5",
        "9007199254740995",
        "1e400",
        "0",
        "2.4703282292062328e-324",
        "1.7976931348623159e308",
        "123456789012345678901234567890",
        "1e96",
        "1e-5200",
        "",
    };
    FeeInputGenerator generator(51);
    for (int i = 0; i < 3000; ++i) {
        fields.push_back(generator.field_text());
    }
    const double fees[] = {0.0, -0.0, 0.125, 99.995, 1e93, 1e300, 1e-320};
    char buffer[100];

    const long before = allocations.load();
    // With 13 fixed and 3000 random fields, the sliding window gives 3011 triples.
    for (std::size_t i = 0; i + 2 < fields.size(); ++i) {
        CalculateFeeText(fields[i].c_str(), fields[i + 1].c_str(), fields[i + 2].c_str(), buffer);
        ParseDecimal(fields[i].c_str());
    }
    for (double fee : fees) {
        FormatFee(fee, buffer);
    }
    // Read before the assertion, so that nothing the test framework allocates there can count.
    const long during = allocations.load() - before;

    EXPECT_EQ(during, 0);
}

}  // namespace

}  // namespace quorvane::calc::test

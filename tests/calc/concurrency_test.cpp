/*
 * Takes one thread's results as the expected value for four threads that run the same 2000
 * calculations at the same time, each into a vector of its own.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/calc/fee_text.h"
#include "tests/calc/reference/fee_inputs.h"

namespace quorvane::calc::test {

namespace {

using quorvane::calc::reference::FeeInputGenerator;
using quorvane::calc::test::calculated_text;

// Several threads computing the same fees at once get what one thread alone gets.
TEST(Concurrency, ThreadsComputingAtOnceGetTheSameTexts) {
    constexpr int kCases = 2000;
    constexpr int kThreads = 4;
    FeeInputGenerator generator(41);
    std::vector<std::string> fields;
    for (int i = 0; i < 3 * kCases; ++i) {
        fields.push_back(generator.field_text());
    }
    // The threads share fields, which nothing changes once they start, so reading it needs no
    // lock.
    auto compute_all = [&](std::vector<std::string>& texts) {
        for (int i = 0; i < kCases; ++i) {
            texts.push_back(calculated_text(fields[3 * i], fields[3 * i + 1], fields[3 * i + 2]));
        }
    };
    std::vector<std::string> alone;
    compute_all(alone);

    // Sized in full before the threads start: growing it later could move the vectors they write
    // to.
    std::vector<std::vector<std::string>> together(kThreads);
    std::vector<std::thread> threads;
    for (auto& texts : together) {
        threads.emplace_back(compute_all, std::ref(texts));
    }
    for (auto& thread : threads) {
        thread.join();
    }
    for (const auto& texts : together) {
        EXPECT_EQ(texts, alone);
    }
}

}  // namespace

}  // namespace quorvane::calc::test

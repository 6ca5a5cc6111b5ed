/*
 * Checks the timing of held-key repeats with times passed in by hand, so nothing here waits or
 * reads a clock. configure() takes a rate per second and a delay in milliseconds, press() starts
 * the schedule, and take_due() hands out the key once its time has come and moves next_due() on.
 */
#include "platform/driver/wayland/key_repeat.h"

#include <gtest/gtest.h>

namespace plat::driver::wayland::test {
namespace {

using std::chrono::milliseconds;

TEST(KeyRepeatTest, RepeatsAfterTheDelayAtTheRate) {
    KeyRepeat repeat;
    repeat.configure(25, 600);  // 40 ms apart after 600 ms.
    repeat.press(30, KeyRepeat::Repeats::Yes, milliseconds(1000));
    EXPECT_EQ(repeat.next_due(), milliseconds(1600));
    EXPECT_FALSE(repeat.take_due(milliseconds(1599)));
    EXPECT_EQ(repeat.take_due(milliseconds(1600)), 30u);
    EXPECT_EQ(repeat.next_due(), milliseconds(1640));
    // A wake-up a little late keeps the schedule: no drift.
    EXPECT_EQ(repeat.take_due(milliseconds(1645)), 30u);
    // Counted from the due time 1640, not from the late wake-up at 1645, which would give 1685.
    EXPECT_EQ(repeat.next_due(), milliseconds(1680));
    EXPECT_FALSE(repeat.take_due(milliseconds(1679)));
}

TEST(KeyRepeatTest, AStallGivesOneRepeatNotABurst) {
    KeyRepeat repeat;
    repeat.configure(25, 600);
    repeat.press(30, KeyRepeat::Repeats::Yes, milliseconds(0));
    EXPECT_EQ(repeat.take_due(milliseconds(5000)), 30u);
    // The times 600, 640 and so on up to 5000 make 111 missed repeats, of which one is given. 5000
    // is itself one of those times, so 5040 fits both a kept and a restarted schedule.
    EXPECT_EQ(repeat.next_due(), milliseconds(5040));
    EXPECT_FALSE(repeat.take_due(milliseconds(5001)));
}

TEST(KeyRepeatTest, StopsOnReleaseAnotherKeyOrAKeyThatDoesNotRepeat) {
    KeyRepeat repeat;
    repeat.configure(30, 200);
    repeat.press(30, KeyRepeat::Repeats::Yes, milliseconds(0));
    repeat.release(31);  // Another key's release leaves the repeat going.
    EXPECT_TRUE(repeat.next_due());
    repeat.release(30);
    EXPECT_FALSE(repeat.next_due());

    repeat.press(30, KeyRepeat::Repeats::Yes, milliseconds(0));
    repeat.press(42, KeyRepeat::Repeats::No,
                 milliseconds(10));  // Shift goes down: nothing repeats.
    EXPECT_FALSE(repeat.next_due());
    EXPECT_FALSE(repeat.take_due(milliseconds(1000)));
}

TEST(KeyRepeatTest, RateZeroTurnsRepeatingOffAndOddValuesAreBounded) {
    KeyRepeat repeat;
    repeat.configure(0, 600);
    repeat.press(30, KeyRepeat::Repeats::Yes, milliseconds(0));
    EXPECT_FALSE(repeat.next_due());

    repeat.configure(1'000'000, -5);  // At most one a millisecond, no negative delay.
    repeat.press(30, KeyRepeat::Repeats::Yes, milliseconds(100));
    // Due at the moment of the press, since the delay of -5 counts as 0.
    EXPECT_EQ(repeat.take_due(milliseconds(100)), 30u);
    EXPECT_EQ(repeat.next_due(), milliseconds(101));

    repeat.configure(-3, 100);
    // Key 30 is still held and was next due at 101, so a rate below zero also ends a repeat
    // already under way.
    EXPECT_FALSE(repeat.next_due());
}

}  // namespace
}  // namespace plat::driver::wayland::test

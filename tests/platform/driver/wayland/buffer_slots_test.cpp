#include "platform/driver/wayland/buffer_slots.h"

#include <gtest/gtest.h>

namespace plat::driver::wayland::test {
namespace {

using Action = BufferSlots::Action;

TEST(BufferSlotsTest, AlternatesBetweenTwoBuffersWhileTheCompositorHoldsOne) {
    BufferSlots slots;
    auto first = slots.pick(300, 200);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->action, Action::Create);
    slots.created(first->slot, 300, 200);
    slots.attached(first->slot);

    auto second = slots.pick(300, 200);
    ASSERT_TRUE(second);
    EXPECT_NE(second->slot, first->slot);
    EXPECT_EQ(second->action, Action::Create);
    slots.created(second->slot, 300, 200);
    slots.attached(second->slot);

    // Both held: nothing may be written until one comes back.
    EXPECT_FALSE(slots.pick(300, 200));
    slots.released(first->slot);
    auto again = slots.pick(300, 200);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->slot, first->slot);
    EXPECT_EQ(again->action, Action::Reuse);
}

TEST(BufferSlotsTest, PrefersAFreeBufferOfTheSizeThenAnEmptySlotThenRemakesAnother) {
    BufferSlots slots;
    slots.created(0, 100, 100);
    EXPECT_EQ(slots.pick(100, 100)->action, Action::Reuse);
    // Another size: the empty slot rather than the buffer that still fits the old size.
    auto other = slots.pick(120, 100);
    ASSERT_TRUE(other);
    EXPECT_EQ(other->slot, 1u);
    EXPECT_EQ(other->action, Action::Create);
    slots.created(1, 120, 100);
    slots.attached(1);
    // No empty slot left: the free buffer of the old size is remade.
    auto remade = slots.pick(140, 100);
    ASSERT_TRUE(remade);
    EXPECT_EQ(remade->slot, 0u);
    EXPECT_EQ(remade->action, Action::Create);
}

}  // namespace
}  // namespace plat::driver::wayland::test

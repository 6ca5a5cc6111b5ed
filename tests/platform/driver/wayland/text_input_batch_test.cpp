#include "platform/driver/wayland/text_input_batch.h"

#include <gtest/gtest.h>

namespace plat::driver::wayland::test {
namespace {

// The events as "C:text" (Composition) and "T:text" (Text), in order.
std::vector<std::string> described(const std::vector<Event>& events) {
    std::vector<std::string> out;
    for (const Event& event : events) {
        out.push_back((event.kind == EventKind::Text ? "T:" : "C:") + event.text);
    }
    return out;
}

using Lines = std::vector<std::string>;

TEST(TextInputBatchTest, AComposedWordIsShownThenReplacedByItsCommittedText) {
    bool composing = false;
    EXPECT_EQ(described(text_input_events(composing, "で", "", 7)), Lines{"C:で"});
    EXPECT_TRUE(composing);
    EXPECT_EQ(described(text_input_events(composing, "でん", "", 7)), Lines{"C:でん"});
    // Committed: the composition ends first, then the text goes in.
    EXPECT_EQ(described(text_input_events(composing, "", "電", 7)), (Lines{"C:", "T:電"}));
    EXPECT_FALSE(composing);
}

TEST(TextInputBatchTest, CommitAndANewCompositionInOneBatchKeepTheProtocolsOrder) {
    bool composing = true;
    EXPECT_EQ(described(text_input_events(composing, "き", "電", 7)),
              (Lines{"C:", "T:電", "C:き"}));
    EXPECT_TRUE(composing);
    // The composition cleared with nothing committed (Escape in the input method).
    EXPECT_EQ(described(text_input_events(composing, "", "", 7)), Lines{"C:"});
    EXPECT_FALSE(composing);
    // Nothing shown and nothing new: no event at all.
    EXPECT_TRUE(text_input_events(composing, "", "", 7).empty());
    // Plain committed text, as from a keyboard layout through the input method.
    EXPECT_EQ(described(text_input_events(composing, "", "1", 7)), Lines{"T:1"});
}

}  // namespace
}  // namespace plat::driver::wayland::test

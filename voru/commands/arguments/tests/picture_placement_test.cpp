// The Arrange menus' position arguments, turned into the alignments on the page.

#include "voru/commands/arguments/picture_placement.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string_view>
#include <utility>

namespace voru {
namespace {

// Runs page_position_named over a table of arguments, with nullopt as the expected value where no
// place may come back.
TEST(PicturePlacement, PositionArgumentsNameBothAlignments) {
    using docx::DrawingAlignH;
    using docx::DrawingAlignV;
    // The rejected rows fail at different steps: "inline", "Top left" and the empty text have no
    // dash, while "top-" has one but nothing after it.
    const struct {
        std::string_view argument;
        std::optional<std::pair<DrawingAlignV, DrawingAlignH>> expected;
    } cases[] = {
        {"top-left", std::pair{DrawingAlignV::Top, DrawingAlignH::Left}},
        {"middle-centre", std::pair{DrawingAlignV::Center, DrawingAlignH::Center}},
        {"bottom-right", std::pair{DrawingAlignV::Bottom, DrawingAlignH::Right}},
        {"inline", std::nullopt},
        {"Top left", std::nullopt},
        {"top-", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const std::optional<PagePosition> position = page_position_named(c.argument);
        // ASSERT stops the test on a mismatch, so the lines below never read an empty expected;
        // the argument in the message tells which row failed.
        ASSERT_EQ(position.has_value(), c.expected.has_value()) << c.argument;
        if (!position) continue;
        EXPECT_EQ(position->vertical, c.expected->first) << c.argument;
        EXPECT_EQ(position->horizontal, c.expected->second) << c.argument;
    }
}

}  // namespace
}  // namespace voru

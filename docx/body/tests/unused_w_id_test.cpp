#include "docx/body/unused_w_id.hpp"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace docx {
namespace {

TEST(WIds, NextIdFollowsTheLargestNumericId) {
    struct Case {
        std::string text;
        std::uint32_t first;
        std::uint32_t next;
    };
    const std::vector<Case> cases = {
        {"", 0, 0},
        {"", 1, 1},
        {R"(<a w:id="0"/><a w:id="5"/><a w:id="x"/>)", 0, 6},
        {R"(<a w:id="+7"/><a w:id="-9"/><a w:id=""/><a w:id="12a"/><a w:id="4294967296"/>)", 0, 8},
        {R"(<a w:id="3"/><a xw:id="40"/><a w:id='50'/><a  w:id="2")", 0, 4},  // unterminated last value counts
        {R"(<a w:id="4294967294"/>)", 0, 4294967295u},
        // At the top of the range the smallest unused value is taken.
        {R"(<a w:id="0"/><a w:id="1"/><a w:id="1"/><a w:id="3"/><a w:id="4294967295"/>)", 0, 2},
        {R"(<a w:id="1"/><a w:id="4294967295"/>)", 1, 2},
        {R"(<a w:id="4294967295"/>)", 0, 0},
    };
    for (const Case& c : cases) {
        const std::array<std::string_view, 1> texts = {c.text};
        EXPECT_EQ(next_unused_w_id(texts, c.first), c.next) << c.text;
    }
}

}  // namespace
}  // namespace docx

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

namespace docx {
namespace {

// A stretch of a text read once as a whole (a table cell's content, with the end tag
// after it) has the next id that reading the stretch alone with a tag after it gives.
TEST(WIds, StretchesOfATextReadOnceMatchReadingThemAlone) {
    const std::string text =
        R"(<a w:id="7"/><c><a w:id="3"/><a w:id="12x"/></c><c><a  w:id="9"/> w:id="40</c>)"
        R"(<c><a w:id="4294967295"/><a w:id="0"/><a w:id="2"/></c><c></c><a w:id="5)";
    const WIdsByOffset ids(text);
    std::vector<std::size_t> bounds = {0, text.size()};
    for (std::size_t at = text.find("<c>"); at != std::string::npos; at = text.find("<c>", at + 1)) {
        bounds.push_back(at + 3);
        bounds.push_back(text.find("</c>", at));
    }
    for (std::size_t i = 0; i + 1 < bounds.size(); i += 2) {
        const std::size_t begin = bounds[i];
        const std::size_t end = bounds[i + 1];
        const std::string alone = text.substr(begin, end - begin) + (end < text.size() ? "</c>" : "");
        const std::array<std::string_view, 1> texts = {alone};
        for (const std::uint32_t first : {0u, 1u})
            EXPECT_EQ(ids.next_unused(begin, end, first), next_unused_w_id(texts, first)) << alone;
    }
    EXPECT_EQ(ids.next_unused(0, text.size(), 1), 1u);  // the top id is in use, and 1 is free
    EXPECT_EQ(ids.next_unused(bounds[2], bounds[3], 1), 4u);
    EXPECT_EQ(ids.next_unused(bounds[4], bounds[5], 1), 10u);  // "40 is cut off by the end tag
    EXPECT_EQ(ids.next_unused(bounds[6], bounds[7], 0), 1u);
    EXPECT_EQ(ids.next_unused(bounds[8], bounds[9], 1), 1u);
}

}  // namespace
}  // namespace docx

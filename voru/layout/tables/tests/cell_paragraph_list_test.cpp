/*
 * Checks that CellParagraphList acts as one contiguous sequence and as a value, whatever its count
 * and reserved room. Each case builds a list by push_back, numbering the paragraphs by their x,
 * reads it back, then copies it, alters the copy and moves that copy on.
 */
#include "voru/layout/tables/cell_paragraph_list.hpp"

#include <gtest/gtest.h>

#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace voru {
namespace {

// The x of each paragraph, which the tests number 0, 1, 2, ...
std::vector<float> paragraph_xs(const CellParagraphList& list) {
    std::vector<float> xs;
    for (const CellParagraph& paragraph : list) xs.push_back(paragraph.x);
    return xs;
}

std::vector<float> numbered(std::size_t count) {
    std::vector<float> xs;
    for (std::size_t i = 0; i < count; ++i) xs.push_back(static_cast<float>(i));
    return xs;
}

// Whatever the count, and whether room was made for it first, the paragraphs read back in
// order, in one piece, and a copy is a value of its own.
TEST(CellParagraphList, HoldsItsParagraphsInOrderAndCopiesAsAValue) {
    // {9, 3} grows past the room made for it, {5, 5} fills it exactly, and {0, 4} makes room that
    // stays unused, so that list must still be empty.
    const struct {
        std::size_t count;
        std::size_t reserved;  // 0: no room made first
    } cases[] = {{0, 0}, {1, 0}, {1, 1}, {2, 0}, {2, 2}, {3, 0}, {5, 5}, {9, 3}, {0, 4}};
    for (const auto& c : cases) {
        const std::string where = std::to_string(c.count) + " reserving " + std::to_string(c.reserved);
        CellParagraphList list;
        if (c.reserved) list.reserve(c.reserved);
        for (std::size_t i = 0; i < c.count; ++i) {
            CellParagraph paragraph{static_cast<float>(i), 0, {}};
            paragraph.lines.height = 10.0F * static_cast<float>(i);
            list.push_back(std::move(paragraph));
        }
        ASSERT_EQ(list.size(), c.count) << where;
        EXPECT_EQ(list.empty(), c.count == 0) << where;
        EXPECT_EQ(paragraph_xs(list), numbered(c.count)) << where;
        const std::span<const CellParagraph> whole = list;
        ASSERT_EQ(whole.size(), c.count) << where;
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(&whole[i], &list[i]) << where;
            EXPECT_FLOAT_EQ(list[i].lines.height, 10.0F * static_cast<float>(i)) << where;
        }
        // front() below needs a first paragraph, so the empty lists stop here.
        if (c.count == 0) continue;

        // The copy gets another front and one more paragraph; the original must still read 0, 1,
        // ... without either.
        CellParagraphList copy = list;
        copy.front().x = -1;
        copy.push_back({99, 0, {}});
        EXPECT_EQ(paragraph_xs(list), numbered(c.count)) << where;
        ASSERT_EQ(copy.size(), c.count + 1) << where;
        EXPECT_FLOAT_EQ(copy.front().x, -1) << where;
        EXPECT_FLOAT_EQ(copy.back().x, 99) << where;

        // For a count of 2 the moved list holds 3 paragraphs: at(2) is the appended 99, and at(3)
        // throws.
        const CellParagraphList moved = std::move(copy);
        EXPECT_EQ(moved.size(), c.count + 1) << where;
        EXPECT_FLOAT_EQ(moved.at(c.count).x, 99) << where;
        EXPECT_THROW((void)moved.at(c.count + 1), std::out_of_range) << where;
    }
}

}  // namespace
}  // namespace voru

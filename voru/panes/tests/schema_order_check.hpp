#pragma once
// Whether a property container's children stand in schema order, for tests of panes
// that write properties into paragraphs and runs.

#include "docx/xml/lexer.hpp"

#include <algorithm>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace voru::test {

// The children of w:pBdr in schema order.
inline constexpr std::string_view kParagraphBorderSides[] = {"w:top", "w:left", "w:bottom", "w:right", "w:between",
                                                              "w:bar"};

// Succeeds when every direct child of `container` that `order` names comes no earlier in
// `order` than the child before it, and no child stands twice.
inline ::testing::AssertionResult children_in_schema_order(std::string_view container, docx::OrderTable order) {
    std::size_t last_rank = 0;
    std::string last_name;
    for (const docx::ChildElement& child : docx::child_elements(container)) {
        const auto found = std::ranges::find(order, std::string_view(child.name));
        if (found == order.end()) continue;
        const auto rank = static_cast<std::size_t>(found - order.begin());
        if (!last_name.empty() && rank <= last_rank)
            return ::testing::AssertionFailure() << child.name << " after " << last_name << " in " << container;
        last_rank = rank;
        last_name = child.name;
    }
    return ::testing::AssertionSuccess();
}

}  // namespace voru::test

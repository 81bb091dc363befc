#pragma once
// What a screen reader would miss in the document: pictures without alternative
// text, tables without a header row, headings that skip a level and empty paragraphs
// used for spacing, found over the body's top-level blocks.

#include "voru/editor/core/editor.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace voru {

struct AccessibilityIssue {
    std::size_t block = 0;  // the top-level block it concerns
    std::string message;

    bool operator==(const AccessibilityIssue&) const = default;
};

// The issues in block order; within a block pictures, then the table, then the
// heading order, then empty paragraphs.
std::vector<AccessibilityIssue> accessibility_issues(const Editor& editor);

// Where "Go to" puts the caret for an issue: the start of the first top-level paragraph
// at or after the block (past a table, not into it).
void go_to_issue(Editor& editor, const AccessibilityIssue& issue);

}  // namespace voru

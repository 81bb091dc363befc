/*
 * Joins run texts into a block's plain text. Both functions share one loop and differ in whether
 * runs inside a deletion wrapper count.
 */
#include "docx/body/block_text.hpp"

#include <algorithm>

namespace docx {

namespace {

bool deleted(const Run& run) { return run.wrapper && is_deletion_wrapper(*run.wrapper); }

std::string runs_text(const std::vector<Run>& runs, bool with_deletions) {
    std::string text;
    for (const Run& run : runs)
        if (with_deletions || !deleted(run)) text.append(run.text);
    return text;
}

}  // namespace

std::string block_text(const Block& block) {
    const Paragraph* paragraph = block.paragraph();
    if (!paragraph) return block.element()->text;
    return runs_text(paragraph->runs, true);
}

std::string shown_text(const Block& block) {
    if (const Paragraph* paragraph = block.paragraph()) return runs_text(paragraph->runs, false);
    const ElementBlock& element = *block.element();
    // Without a deleted run the stored text is the answer, as in block_text; only a deletion makes
    // it worth rebuilding from the runs.
    if (std::ranges::none_of(element.runs, deleted)) return element.text;
    return runs_text(element.runs, false);
}

}  // namespace docx

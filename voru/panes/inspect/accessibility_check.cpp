/*
 * Walks the body's blocks once, in order, and lists accessibility problems, each tied to the index
 * of its block. The helpers judge one block at a time; what spans blocks, the last heading level
 * and the count of empty paragraphs in a row, is kept by the walk itself. An issue stores an
 * index, not a reference, so the jump to it looks the block up again in the body as it is then.
 */
#include "voru/panes/inspect/accessibility_check.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/body/table.hpp"
#include "docx/drawings/drawing_props.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/format/paragraphs/outline_commands.hpp"

#include <algorithm>
#include <string>
#include <optional>

namespace voru {

namespace {

bool blank(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
}

std::size_t pictures_without_alt_text(const docx::Body& body, std::size_t block) {
    std::size_t found = 0;
    for (const docx::RawRun& run : docx::raw_runs_with_offsets(body.blocks, block)) {
        const std::optional<docx::DrawingProps> drawing = docx::parse_drawing(run.xml);
        // Alt text of nothing but whitespace counts as missing.
        if (drawing && drawing->has_picture && blank(drawing->alt_text)) ++found;
    }
    return found;
}

bool table_without_header_row(const docx::Block& block) {
    const docx::ElementBlock* element = block.element();
    if (!element || !element->table) return false;
    const docx::Table& table = *element->table;
    // Only the first row is searched; a table without rows is reported too.
    return table.rows.empty() || table.rows[0].head.find("w:tblHeader") == std::string::npos;
}

bool empty_paragraph(const docx::Block& block) {
    const docx::Paragraph* paragraph = block.paragraph();
    // A paragraph with no runs is empty as well; a table is not, so it ends a row of empties.
    return paragraph && std::ranges::all_of(paragraph->runs, [](const docx::Run& run) { return run.text.empty(); });
}

}  // namespace

std::vector<AccessibilityIssue> accessibility_issues(const Editor& editor) {
    const docx::Body& body = editor.document().body;
    const std::vector<OutlineEntry> outline = outline_levels(editor);
    std::vector<AccessibilityIssue> issues;
    std::optional<unsigned> previous_heading;
    std::size_t empty_in_a_row = 0;
    for (std::size_t block = 0; block < body.blocks.size(); ++block) {
        const docx::Block& current = *body.blocks[block];
        for (std::size_t n = pictures_without_alt_text(body, block); n > 0; --n)
            issues.push_back({block, "A picture has no alt text."});
        if (table_without_header_row(current)) issues.push_back({block, "A table has no header row."});
        if (block < outline.size() && outline[block].is_paragraph && outline[block].level < kBodyTextLevel) {
            const unsigned level = outline[block].level;
            // Levels count from 0: level 2 after level 0 gives 2 > 1, reported as Heading 3 after
            // Heading 1. The first heading may have any level.
            if (previous_heading && level > *previous_heading + 1)
                issues.push_back({block, "Heading " + std::to_string(level + 1) + " follows Heading " +
                                             std::to_string(*previous_heading + 1) + ", skipping a level."});
            previous_heading = level;
        }
        empty_in_a_row = empty_paragraph(current) ? empty_in_a_row + 1 : 0;
        // Testing for exactly 2 reports five empties in a row once, at the second.
        if (empty_in_a_row == 2)
            issues.push_back({block, "Empty paragraphs are used for spacing; use space before or after instead."});
    }
    return issues;
}

void go_to_issue(Editor& editor, const AccessibilityIssue& issue) {
    const docx::Body& body = editor.document().body;
    // An issue on a table lands on the next paragraph after it.
    for (std::size_t block = issue.block; block < body.blocks.size(); ++block)
        if (body.blocks[block]->paragraph()) return jump_caret(editor, Place{std::nullopt, {block, 0}});
    // Reached when no paragraph stands at or after the issue's block.
    if (const auto place = nearest_body_paragraph_place(body, issue.block, true)) jump_caret(editor, *place);
}

}  // namespace voru

/*
 * Gives the selected paragraphs borders and shading. Each command passes a callback to
 * edit_selected_paragraphs, and the callback works on one paragraph given by its block list and
 * index. Borders are read from the paragraph, changed and written back, so sides that a choice
 * does not mention keep what that paragraph had.
 */
#include "voru/editor/format/paragraph_borders_commands.hpp"

#include "docx/drawings/paragraph_borders.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"
#include "voru/editor/core/protection.hpp"

#include <optional>
#include <vector>

namespace voru {

namespace {

// Takes the paragraph's present borders by value and returns the new set. The box presets and "No
// border" discard the present ones, while the single-side presets replace one side and keep the
// rest. A label that matches none of the names sets the bottom side.
docx::ParagraphBorders preset_borders(std::string_view label, const docx::BorderSpec& line,
                                      docx::ParagraphBorders borders) {
    if (label == "Box" || label == "Outside borders") return docx::ParagraphBorders::box_from(line);
    if (label == "All borders") {
        borders = docx::ParagraphBorders::box_from(line);
        // The line between paragraphs is the only difference from the box presets.
        borders.between = line;
        return borders;
    }
    if (label == "No border") return {};
    if (label == "Top border")
        borders.top = line;
    else if (label == "Left border")
        borders.left = line;
    else if (label == "Right border")
        borders.right = line;
    else if (label == "Inside borders")
        borders.between = line;
    else
        borders.bottom = line;
    return borders;
}

bool has_any_side(const docx::ParagraphBorders& borders) {
    return borders.top || borders.left || borders.bottom || borders.right || borders.between;
}

}  // namespace

void apply_paragraph_border_preset(Editor& editor, std::string_view label, const docx::BorderSpec& line) {
    detail::edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        const docx::ParagraphBorders borders = preset_borders(label, line, docx::paragraph_borders_at(blocks, index));
        // A set without any side is passed as an empty optional and not as borders with nothing in
        // them.
        docx::set_paragraph_borders(blocks, index, has_any_side(borders) ? std::optional(borders) : std::nullopt);
    });
}

void apply_default_shading(Editor& editor) {
    detail::edit_selected_paragraphs(editor, [](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_paragraph_shading(blocks, index, kDefaultShadingFill);
    });
}

void apply_borders_and_shading(Editor& editor, const BordersChoice& choice,
                               const std::optional<std::optional<std::string>>& shading) {
    detail::edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        // With no border choice changed, the paragraph's borders are not written at all, so
        // changing only the shading leaves them alone.
        if (choice.any_changed()) {
            const docx::ParagraphBorders borders = merged_borders(choice, docx::paragraph_borders_at(blocks, index));
            docx::set_paragraph_borders(blocks, index, has_any_side(borders) ? std::optional(borders) : std::nullopt);
        }
        // The outer optional says whether to touch the shading; the inner one is the value passed
        // on, which may itself be empty.
        if (shading) docx::set_paragraph_shading(blocks, index, *shading);
    });
}

}  // namespace voru

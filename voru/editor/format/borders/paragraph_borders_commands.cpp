/*
 * Each command here hands edit_selected_paragraphs a lambda that gets a block list and an index.
 * The border commands read the borders found there, work out a complete new set as a plain value
 * and write that set back, so paragraphs with different borders are each changed from their own
 * state. A set left without a side is written as nullopt.
 */
#include "voru/editor/format/borders/paragraph_borders_commands.hpp"

#include "docx/drawings/paragraph_borders.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"
#include "voru/editor/core/protection.hpp"

#include <optional>
#include <vector>

namespace voru {

namespace {

// `borders` is a copy of what the paragraph has: the single-side options overwrite one member and
// return the rest, while None, Outside and All ignore it. Outside therefore also drops an earlier
// `between` line.
docx::ParagraphBorders preset_borders(BorderOption option, const docx::BorderSpec& line,
                                      docx::ParagraphBorders borders) {
    switch (option) {
        case BorderOption::None: return {};
        case BorderOption::Outside: return docx::ParagraphBorders::box_from(line);
        case BorderOption::All:
            borders = docx::ParagraphBorders::box_from(line);
            borders.between = line;
            return borders;
        case BorderOption::Top: borders.top = line; break;
        case BorderOption::Bottom: borders.bottom = line; break;
        case BorderOption::Left: borders.left = line; break;
        case BorderOption::Right: borders.right = line; break;
        case BorderOption::Inside:
        case BorderOption::InsideHorizontal: borders.between = line; break;
        case BorderOption::InsideVertical: break;
    }
    return borders;
}

// Must test each side the struct can hold: a side missing here would be lost when it is the only
// one set, since the callers then write nullopt.
bool has_any_side(const docx::ParagraphBorders& borders) {
    return borders.top || borders.left || borders.bottom || borders.right || borders.between;
}

}  // namespace

void apply_paragraph_border_preset(Editor& editor, BorderOption option, const docx::BorderSpec& line) {
    edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        const docx::ParagraphBorders borders = preset_borders(option, line, docx::paragraph_borders_at(blocks, index));
        docx::set_paragraph_borders(blocks, index, has_any_side(borders) ? std::optional(borders) : std::nullopt);
    });
}

void apply_default_shading(Editor& editor) {
    edit_selected_paragraphs(editor, [](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::set_paragraph_shading(blocks, index, kDefaultShadingFill);
    });
}

void apply_borders_and_shading(Editor& editor, const BordersChoice& choice,
                               const std::optional<std::optional<std::string>>& shading) {
    edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        if (choice.any_changed()) {
            const docx::ParagraphBorders borders = merged_borders(choice, docx::paragraph_borders_at(blocks, index));
            docx::set_paragraph_borders(blocks, index, has_any_side(borders) ? std::optional(borders) : std::nullopt);
        }
        // Tests the outer optional only, so a present value holding an empty fill still reaches
        // the call.
        if (shading) docx::set_paragraph_shading(blocks, index, *shading);
    });
}

}  // namespace voru

/*
 * Expands the level text of the list a style names into the label of that list's first item. The
 * path runs from the style's numbering reference to the list definition and then to one of its
 * levels, and a reference that leads nowhere at one of these steps gives an empty string. Nothing
 * but the arguments is read and no state is kept.
 */
#include "voru/panes/styles/style_number_preview.hpp"

#include "docx/lists/format_num.hpp"

#include <algorithm>

namespace voru {

std::string style_number_preview(const docx::Styles& styles, const docx::Numbering& numbering,
                                 std::string_view style_id) {
    const std::optional<docx::NumPr> reference = docx::style_num_pr(styles, style_id);
    if (!reference || !reference->num_id) return {};
    const auto definition = std::ranges::find(numbering, *reference->num_id, &docx::NumDef::num_id);
    const std::size_t own_level = reference->ilvl.value_or(0);
    if (definition == numbering.end() || own_level >= definition->levels.size() || !definition->levels[own_level])
        return {};
    const docx::NumLevel& level = *definition->levels[own_level];
    if (level.num_fmt == "none") return {};
    if (level.num_fmt == "bullet") return docx::display_bullet(level.lvl_text);
    std::string preview;
    const std::string& text = level.lvl_text;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const bool placeholder = text[at] == '%' && at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9';
        if (!placeholder) {
            preview += text[at];
            continue;
        }
        const std::size_t digit = static_cast<std::size_t>(text[at + 1] - '0');
        // %0 counts as level one, as %1 does; subtracting from an unsigned zero would wrap round.
        const std::size_t named = digit == 0 ? 0 : digit - 1;
        const std::optional<docx::NumLevel>* other = named < definition->levels.size() ? &definition->levels[named] : nullptr;
        const bool exists = other && *other;
        // Legal numbering puts every number in decimal: "%1.%2" with a lowerLetter second level
        // starting at 3 gives "1.3", not "1.c".
        const std::string_view format = exists && !level.is_lgl ? std::string_view((*other)->num_fmt) : "decimal";
        preview += docx::format_num(exists ? (*other)->start : 1, format);
        ++at;
    }
    return preview;
}

}  // namespace voru

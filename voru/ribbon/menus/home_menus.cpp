/*
 * Decides the ticks of the underline and line-spacing menus from the editor's run flags and the
 * line spacing already read into the facts, and leaves other keys undecided.
 */
#include "voru/ribbon/menus/home_menus.hpp"

#include <charconv>
#include <cmath>

namespace voru {

namespace {

using docx::RunToggle;

// The whole text must be a number: "1.5" gives 1.5, but "1.5 lines" gives none, so a worded label
// is not ticked as a spacing.
std::optional<float> read_number(std::string_view text) {
    float value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The underline flag is on for a double underline too; single means not double.
bool single_underline(const Editor& editor) {
    return editor.run_flag_active(RunToggle::Underline) && !editor.run_flag_active(RunToggle::DoubleUnderline);
}

}  // namespace

std::optional<bool> home_menu_item_checked(const Editor& editor, const MenuFacts& facts, std::string_view key,
                                           const MenuItem& item) {
    if (key == "format.underline")
        return item.command.empty() ? single_underline(editor) : editor.run_flag_active(RunToggle::DoubleUnderline);
    if (key == "para.lineSpacing") {
        const std::optional<float> multiple = read_number(item.label);
        // The tolerance absorbs float rounding yet keeps 1.08 from ticking an item labelled "1.0".
        return multiple && std::abs(*multiple - facts.line_spacing) < 0.01F;
    }
    return std::nullopt;
}

}  // namespace voru

/*
 * Builds the nine level specs of a list the user defines. Both builders start each level from
 * indented_level, so bullet and numbered lists share the same indents, and then fill in the format
 * and the text. Nothing is kept between calls.
 */
#include "docx/lists/defined_levels.hpp"

#include <string>

namespace docx {

namespace {

constexpr std::int32_t level_step = 720;
constexpr std::int32_t level_hanging = 360;

LevelSpec indented_level(std::size_t n) {
    LevelSpec spec;
    // Level 0 gets 720 and level 2 gets 720 * 3 = 2160.
    spec.left = level_step * static_cast<std::int32_t>(n + 1);
    spec.hanging = level_hanging;
    return spec;
}

// `from` must not be empty, as the scan moves on by its length.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to) {
    std::string out;
    for (std::size_t at = 0;;) {
        const std::size_t found = text.find(from, at);
        out.append(text.substr(at, found - at));
        if (found == std::string_view::npos) return out;
        out.append(to);
        at = found + from.size();
    }
}

}  // namespace

std::vector<LevelSpec> bullet_list_levels(std::string_view bullet) {
    std::vector<LevelSpec> levels;
    for (std::size_t n = 0; n < num_level_count; ++n) {
        LevelSpec spec = indented_level(n);
        spec.num_fmt = "bullet";
        spec.lvl_text = bullet;
        levels.push_back(std::move(spec));
    }
    return levels;
}

std::vector<LevelSpec> number_format_list_levels(std::string_view num_fmt, std::string_view format,
                                                 std::int64_t start) {
    std::vector<LevelSpec> levels;
    for (std::size_t n = 0; n < num_level_count; ++n) {
        LevelSpec spec = indented_level(n);
        spec.num_fmt = num_fmt;
        // At n = 2 the format "(%1)" becomes "(%3)".
        spec.lvl_text = replace_all(format, "%1", "%" + std::to_string(n + 1));
        spec.start = n == 0 ? start : 1;
        levels.push_back(std::move(spec));
    }
    return levels;
}

}  // namespace docx

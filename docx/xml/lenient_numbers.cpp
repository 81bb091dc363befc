/*
 * Trims white space before handing the text to the number readers; for twips, unreadable text
 * gives nullopt instead of zero.
 */
#include "docx/xml/lenient_numbers.hpp"

#include "docx/xml/numbers.hpp"
#include "docx/xml/utf8.hpp"

namespace docx {

std::optional<std::int64_t> read_int64_trimmed(std::string_view text) { return read_int64(trim_white_space(text)); }

std::optional<std::int32_t> read_twips(std::string_view text) {
    const auto value = read_float(trim_white_space(text));
    if (!value) return std::nullopt;
    return round_to_int32(*value);
}

}  // namespace docx

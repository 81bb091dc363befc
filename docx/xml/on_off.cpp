/*
 * Maps six exact, case-sensitive words to a switch; other text, such as "True", gives the caller's
 * fallback.
 */
#include "docx/xml/on_off.hpp"

namespace docx {

bool read_on_off(std::optional<std::string_view> value, bool fallback) {
    if (!value) return fallback;
    if (*value == "1" || *value == "on" || *value == "true") return true;
    if (*value == "0" || *value == "off" || *value == "false") return false;
    return fallback;
}

}  // namespace docx

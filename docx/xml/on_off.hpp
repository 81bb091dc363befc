#pragma once
// On/off values as WordprocessingML writes them: "1", "on" and "true" switch on, "0",
// "off" and "false" switch off. Every reader of an on/off attribute goes through here so
// that a missing or unknown value means the same everywhere.

#include <optional>
#include <string_view>

namespace docx {

// The switch a value gives; `fallback` when it is missing or not an on/off word (the
// default of the attribute: true for the w:val of an on/off element such as w:b, false
// for attributes such as w:fldLock).
bool read_on_off(std::optional<std::string_view> value, bool fallback);

}  // namespace docx

#pragma once
// Entity and character references. One decoder serves every reader; the readers
// differ only in how they scan a text for references and in two details of a
// reference, and callers rely on each of those differences.

#include <cstddef>
#include <string>
#include <string_view>

namespace docx {

struct ReferenceRules {
    // What happens to an "&" that does not start a reference that decodes.
    enum class Undecoded {
        Keep,  // the reference stays as written, through its ";"
        Drop,  // the reference is left out
        KeepAmpersand,  // the "&" stays and the scan goes on right after it
    };
    Undecoded undecoded = Undecoded::Keep;
    bool nul_allowed = false;  // "&#0;" gives U+0000 (writers drop it again)
    bool upper_case_x = false;  // "&#X41;" reads as hexadecimal too
    // A reference whose name is longer than this (bytes between "&" and ";") is not
    // looked for; without a limit a reference runs to the next ";".
    std::size_t longest_name = std::string_view::npos;
};

// Appends what the reference named `name` (the text between "&" and ";") stands for:
// one of the five named entities, or "#" and a decimal or "#x" and a hexadecimal
// number (an optional "+" before the digits) of a scalar value. False, with nothing
// appended, for anything else, for surrogates, and for U+0000 unless allowed.
bool append_decoded_reference(std::string& out, std::string_view name, const ReferenceRules& rules);

// The text with its references decoded in one pass under `rules`; decoded text is
// never decoded again.
std::string decode_references(std::string_view text, const ReferenceRules& rules);

// The character an entity name stands for under the default rules, or empty text
// when it does not decode.
std::string decode_entity(std::string_view name);

// An attribute value as written, with its entity and character references decoded; a
// reference that does not decode stays as written.
std::string decode_attribute_value(std::string_view value);

// The text with entity references decoded in one pass: the five named ones and
// decimal or hexadecimal character references to scalar values ("&#0;" gives NUL,
// which writers drop). Any other reference is kept as written, and decoded text is
// never decoded again.
std::string unescape_xml(std::string_view text);

}  // namespace docx

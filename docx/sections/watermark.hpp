#pragma once
// The text watermark of a section's headers: a text-path shape in a run of each header
// part that applies to the section. Writing, removing and reading it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace docx {

struct Body;
struct Document;

struct WatermarkSpec {
    std::string text;
    std::string font;
    std::string colour;  // six hexadecimal digits, without "#"
    bool semi_transparent = false;  // filled at half opacity
    bool horizontal = false;  // otherwise set diagonally

    // The default watermark for a text: light grey, semi-transparent, diagonal.
    static WatermarkSpec for_text(std::string text);
    bool operator==(const WatermarkSpec&) const = default;
};

// The index of the section holding `block` and the distinct relationship ids of the
// header parts that apply to it: the default, first-page and even-page headers in
// that order, each inherited from the nearest earlier section that names one.
std::pair<std::size_t, std::vector<std::string>> section_header_ids(const Body& body, std::size_t block);

// Puts the watermark into every header part that applies to the section holding
// `block` (replacing the one there), making a default header when none applies; with
// no spec, takes the watermark out of those parts. False when a header part could not
// be made, read or written, so the caller can tell the user nothing (or not all)
// changed.
bool set_section_watermark(Document& document, std::size_t block, const std::optional<WatermarkSpec>& spec);

// Takes the watermark out of the headers of every section; false as above.
bool remove_watermark(Document& document);

// The watermark of the first header part of the section holding `block` that holds a
// readable one.
std::optional<WatermarkSpec> section_watermark(const Document& document, std::size_t block);

// The watermark of every section in order, as section_watermark gives it, in one pass
// over the sections: each header part is read once, however many sections use it.
std::vector<std::optional<WatermarkSpec>> section_watermarks(const Document& document);

// The text without every double quote at its start and at its end.
std::string_view trim_quotes(std::string_view text);

// The text trimmed of white space, then of its surrounding double quotes.
std::string_view unquoted_font_name(std::string_view text);

}  // namespace docx

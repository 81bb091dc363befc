#pragma once
// A flat tokenizer of XML text and the small readers built on it that comments and
// tracked changes share: entity decoding and the plain text of run markup. Nothing
// here builds a tree or checks that tags balance; callers count depths themselves.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

enum class XmlTokenKind : std::uint8_t { StartTag, EndTag, EmptyTag, Text, Other };

// One construct of the text. `name` is the element name for the three tag kinds (a
// view into the text), empty otherwise; `end` is exclusive.
struct XmlToken {
    XmlTokenKind kind = XmlTokenKind::Text;
    std::string_view name;
    std::size_t start = 0;
    std::size_t end = 0;
};

// The tokens of the text in order. A ">" inside a quoted attribute value does not end
// a tag; a construct without its terminator runs to the end of the text.
std::vector<XmlToken> xml_tokens(std::string_view text);

// Just past the ">" that ends the tag whose "<" is at `lt`, a ">" inside a quoted
// attribute value not counting; the end of the text when the tag has no end.
std::size_t tag_end(std::string_view text, std::size_t lt);

// Just past the first `terminator` at or after `from`; the end of the text when there
// is none.
std::size_t end_after(std::string_view text, std::size_t from, std::string_view terminator);

// The text with entity and character references decoded once. A reference that does
// not decode stays as written; an "&" whose ";" is 11 or more bytes away stays as a
// plain character.
std::string decode_entities(std::string_view text);

// The plain text of run markup: w:t content decoded (and w:delText with
// `include_deleted`), TAB for w:tab and LF, FF or 0x0E for w:br (by its w:type) when
// inside a run.
std::string runs_xml_text(std::string_view xml, bool include_deleted);

}  // namespace docx

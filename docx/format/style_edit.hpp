#pragma once
// Edits of the styles part. The part stays text: each edit reads it whole, changes it
// with string operations, stores the new text and parses the document's Styles anew
// from it. The body keeps its style references; no other part changes, except that
// a document without a styles part gets one beside its main part, with its
// relationship and content type, the first time a text is stored.
//
// Style ids are passed as plain text and escaped here, so an id read from Styles
// (which keeps attribute values as written) must be decoded before it is passed.
// Every edit returns whether it stored a new text; nothing is stored when the part
// cannot be read or what the edit looks for is not there.

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

struct Document;

// The styles part's text; empty when there is none or it cannot be read.
std::string styles_xml(const Document& document);

// Stores `xml` as the styles part unchanged and parses the document's Styles from
// it. Fails, with nothing changed, only when a new part is needed and the main
// part's relationships cannot take it.
std::expected<void, std::string> set_styles_xml(Document& document, std::string_view xml);

// Removes the style element with this id when it is a custom style (its
// w:customStyle reads as true, as for Style::custom_style); built-in styles stay.
bool delete_custom_style(Document& document, std::string_view id);

// The text with every element named in `names` (such as w:pStyle or w:basedOn) whose
// w:val is `id` made to name `successor`, or taken out without one.
std::string restyled_references(std::string_view xml, std::span<const std::string_view> names, std::string_view id,
                                std::optional<std::string_view> successor);

// Adds `xml`, one whole w:style element, before the last "</w:styles>" unless a style
// with this id is present.
bool add_style_if_missing(Document& document, std::string_view id, std::string_view xml);

// Replaces the w:pPr and w:rPr of the style with this id by `ppr` and `rpr` (whole
// elements, or empty text for none). They go to their schema places among the
// style's children, which otherwise stay as they are.
bool update_style_properties(Document& document, std::string_view id, std::string_view ppr, std::string_view rpr);

// Sets `child`, one whole element named `name`, into the w:pPr of the style with this
// id at its schema place; the style gets a w:pPr when it has none.
bool set_style_paragraph_child(Document& document, std::string_view id, std::string_view name, std::string_view child);

// Gives a document without a styles part one that defines no style yet, beside its main
// part; a document with one keeps it as it is. False when a new part was needed and the
// main part's relationships cannot take it.
bool ensure_styles_part(Document& document);

// Adds the missing built-in styles among `ids` (see detail/builtin_styles.hpp) and
// returns the requested ids that were added.
std::vector<std::string> ensure_builtin_styles(Document& document, const std::vector<std::string>& ids);

// ensure_builtin_styles for content about to name these styles: a document without a
// styles part gets one first when any id is a known built-in style, so that no name is
// left undefined. Nothing is added when that part cannot be made.
std::vector<std::string> define_builtin_styles(Document& document, const std::vector<std::string>& ids);

// The type and w:name of the built-in style with this id, as ensure_builtin_styles
// would add it; none for an id it does not know.
struct BuiltinStyleName {
    std::string_view type;
    std::string name;
};
std::optional<BuiltinStyleName> builtin_style_name(std::string_view id);

}  // namespace docx

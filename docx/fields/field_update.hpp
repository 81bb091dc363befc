#pragma once
// Updating fields: the results of SEQ, REF, PAGEREF, PAGE, DATE, TIME and the
// document-property fields recomputed from the document text and returned as edits
// of that text, plus the writers of field results and of new complex fields.

#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_formats.hpp"
#include "docx/fields/field_instructions.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace docx {

// The bytes from `start` to `end` of a text replaced by `text` (an insertion when
// they are equal).
struct TextEdit {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string text;

    bool operator==(const TextEdit&) const = default;
};

// What date, time and document-property fields read.
struct FieldUpdateContext {
    std::string core_xml;  // the core-properties part, empty when there is none
    DateTime now;  // local date and time
};

// The page text of a body block, or none when it is not known (the field is then
// left alone).
using PageNumberProvider = std::function<std::optional<std::string>(std::size_t block)>;

inline constexpr std::string_view kReferenceNotFound = "Error! Reference source not found.";
inline constexpr std::string_view kBookmarkNotDefined = "Error! Bookmark not defined.";

// One edit per field whose result changes, in field order. Locked fields and fields
// holding other fields are never rewritten (a locked SEQ still counts); without a
// context, DATE, TIME and property fields are left alone; an empty filter takes
// every field. Bookmarks, comment ranges and comment references inside an old result
// are kept around the new one. Never fails.
std::vector<TextEdit> update_fields_in_xml(std::string_view xml, const PageNumberProvider& pages,
                                           const std::optional<FieldUpdateContext>& context,
                                           const FieldFilter& filter = {});

// The text with the edits applied from the last to the first; an edit overlapping
// one already applied, or lying outside the text, is dropped.
std::string apply_text_edits(std::string_view text, std::vector<TextEdit> edits);

// The w:rPr a new result run of the field gets: that of the first text run of its
// result, else (complex field) that of its begin run; possibly empty.
std::string result_run_properties(std::string_view xml, const Field& field);

// The edit that puts `runs` in place of the field's result; a field without one
// gets a separate character (complex) or is opened (empty w:fldSimple). None when
// the field's offsets do not fit the text or its result is not whole elements, so
// that a replacement could not leave well-formed markup.
std::optional<TextEdit> field_result_edit(std::string_view xml, const Field& field, std::string_view runs);

// The w:rPr element of a run's text, or empty text.
std::string run_properties_of(std::string_view run);

// Whether a fragment is whole elements: every tag closed, every start tag matched by
// its end tag, so that replacing it leaves the markup around it intact.
bool is_whole_elements(std::string_view fragment);

// The runs of a complete complex field: begin (dirty when asked), the instruction
// between single spaces, separate, the result (no run when empty) and end, each with
// the w:rPr given.
std::string complex_field_xml(std::string_view instruction, std::string_view result, std::string_view rpr, bool dirty);

}  // namespace docx

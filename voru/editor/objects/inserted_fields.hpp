#pragma once
// Fields put in at the caret with their current result: the date, time and page
// shortcuts (simple fields whose result is formatted now) and the document-property
// fields (complex fields showing the property's current value).

#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

// A field the shell inserts by a shortcut: its instruction and the pattern its
// result is shown in. The patterns are the program's own and never come from outside.
struct FieldShortcut {
    std::string_view instruction;
    std::string_view pattern;
};

inline constexpr FieldShortcut kDateField{R"(DATE \@ "d MMMM yyyy")", "%-d %B %Y"};
inline constexpr FieldShortcut kTimeField{R"(TIME \@ "h:mm am/pm")", "%-I:%M %p"};
inline constexpr FieldShortcut kPageField{"PAGE", "1"};

// The text of a display pattern: with a "%" in it, the pattern applied to `time` in
// the manner of strftime in the C locale (English names; "%-d" and the like without
// a leading zero; an unknown conversion is kept as written); otherwise the pattern itself.
std::string field_display_text(std::string_view pattern, const std::tm& time);

// Puts runs' XML in at the focus of a caret in the body's own text (a selection is not
// replaced), as part of `edit`, which goes on: the place just after them, for the caret;
// none, with nothing changed, when the focus block is not a paragraph. The caller checks
// the caret first.
std::optional<Place> put_runs_at_focus(EditTransaction& edit, std::string_view xml);
// The same as the whole of `edit`, which it commits with the caret after the runs.
void insert_runs_at_focus(EditTransaction edit, std::string_view xml);

// Inserts `<w:fldSimple>` with the instruction and the result of `pattern` at the
// focus (a selection is not replaced), as one undo step; the caret ends after it.
// `now` stands in for the local time when given.
void insert_simple_field(Editor& editor, std::string_view instruction, std::string_view pattern,
                         const std::optional<std::tm>& now = std::nullopt);

inline void insert_field_shortcut(Editor& editor, const FieldShortcut& shortcut,
                                  const std::optional<std::tm>& now = std::nullopt) {
    insert_simple_field(editor, shortcut.instruction, shortcut.pattern, now);
}

// Inserts the PAGE field showing the number of the caret's page in the print layout of
// `session`, as one undo step; the caret ends after it.
void insert_page_field(Editor& editor, LayoutSession& session);

// The property names of the document-property field, by index.
inline constexpr std::string_view kFieldPropertyNames[] = {
    "Title",       "Subject",    "Author",        "Keywords", "Comments", "Category",
    "LastSavedBy", "CreateTime", "LastSavedTime", "Company",  "Manager",
};

// Inserts a DOCPROPERTY field for property `index` (0 to 10) showing its current
// value, as one undo step; the caret ends after it. Nothing happens in a table cell.
void insert_document_property_field(Editor& editor, std::uint8_t index);

}  // namespace voru

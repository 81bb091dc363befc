#pragma once
// Field operations at the caret: going to the next or previous field, updating the
// results of every field or of the one at the caret, locking, unlocking and unlinking
// the fields of the selection. Page numbers come in from the caller, one per body
// block, as the print layout numbers the pages.

#include "docx/fields/field_formats.hpp"
#include "docx/fields/field_update.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace voru {

inline constexpr const char* kNoMoreFields = "There are no more fields that way.";
inline constexpr const char* kNoFieldsToUpdate = "There are no fields to update.";
inline constexpr const char* kFieldsUpToDate = "The fields are up to date.";
inline constexpr const char* kFieldsNotUpdated = "The fields could not be updated: their new results do not read.";

// A field run touched by the selection: its paragraph, where the run starts in the
// paragraph's text, and a copy of its XML.
struct FieldRun {
    std::size_t paragraph = 0;
    std::size_t offset = 0;
    std::string xml;

    bool operator==(const FieldRun&) const = default;
};

// Moves the caret to the next (forward) or previous field start of the body's own
// paragraphs, from the focus or from the document's start without a caret. No undo
// step; the status message says so when there is none that way.
void go_to_field(Editor& editor, bool forward);

// Recomputes field results as one undo step: every field of the body (tables and
// text boxes included), or with `current_only` and a selection the field at the
// focus and the fields inside it. `now` stands in for the local date and time.
// When no result changes the step stays, and the status message tells whether
// there were no fields or they were all up to date.
void update_fields(Editor& editor, std::span<const std::uint32_t> pages, bool current_only);
void update_fields(Editor& editor, std::span<const std::uint32_t> pages, bool current_only, const docx::DateTime& now);

// The field runs touched by the selection in document order; a collapsed caret takes
// a field run that starts at it or one character before it. Empty without a
// selection or when the focus lies in a table cell.
std::vector<FieldRun> fields_in_selection(const Editor& editor);

// Locks or unlocks every field start in the selection's field runs (nested fields
// with them), as one undo step; nothing at all when there are none.
void set_fields_locked(Editor& editor, bool lock);

// Replaces the selection's fields by their results as ordinary text, as one undo
// step. A field whose result is empty stays.
void unlink_fields(Editor& editor);

// The page each body block begins on in the print layout, whatever the view shows, so
// that page numbers written into the document never depend on the view or the zoom.
std::vector<std::uint32_t> print_page_numbers(const Editor& editor, LayoutSession& session);

// update_fields with the page numbers of the print layout.
void update_fields(Editor& editor, LayoutSession& session, bool current_only);

// The page-number callback of a field update: the decimal page of a block, none past
// the end of the list. The list must outlive the callback.
docx::PageNumberProvider page_number_text(std::span<const std::uint32_t> pages);

// The filter that takes the fields lying wholly within bytes [start, end].
docx::FieldFilter field_within_range(std::size_t start, std::size_t end);

// The local date and time now.
docx::DateTime local_date_time();

// A field run's XML locked (w:fldLock="1" on each field start without one) or
// unlocked (every w:fldLock="1" and "true" removed).
std::string locked_field_xml(std::string_view xml, bool lock);

// What unlinking leaves of a field run: the XML of its result, empty when it has none.
std::string field_result_xml(std::string_view xml);

}  // namespace voru

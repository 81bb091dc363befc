#pragma once
// The table of contents at the caret: inserting one (a TOC field in a "Table of
// Contents" content control, an entry per heading linked to a "_Toc" bookmark on
// it), rebuilding it for its own instruction, and removing it. Page numbers come in
// from the caller, one per body block, as the print layout numbers the pages.

#include "docx/fields/field_discovery.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace voru {

inline constexpr const char* kNoHeadingsToList = "There are no headings to list. Give headings a Heading style first.";
inline constexpr const char* kNoTocToUpdate = "There is no table of contents to update.";
inline constexpr const char* kNoTocToRemove = "There is no table of contents to remove.";

// One undo step each: a table of three levels, or of the gallery item's levels,
// before the caret's block (before the whole table when the caret is in a cell).
void insert_toc(Editor& editor, std::span<const std::uint32_t> pages);
void insert_toc_from_gallery(Editor& editor, std::span<const std::uint32_t> pages, std::uint8_t levels);

// Rebuilds the entries of the body's first table of contents for its own
// instruction, as one undo step. A locked table is left as it is.
void update_toc(Editor& editor, std::span<const std::uint32_t> pages);

// Removes the table's content control, as one undo step; the "_Toc" bookmarks on
// the headings and the styles stay.
void remove_toc(Editor& editor);

// The same with the page numbers of the print layout, whatever the view shows.
void insert_toc(Editor& editor, LayoutSession& session);
void insert_toc_from_gallery(Editor& editor, LayoutSession& session, std::uint8_t levels);
void update_toc(Editor& editor, LayoutSession& session);

// The content control of the first table of contents in a document text: the
// innermost w:sdt whose own properties name the "Table of Contents" gallery or whose
// content holds a TOC field, so that a control around other content is never taken.
std::optional<docx::ByteSpan> toc_content_control(std::string_view document_xml);

}  // namespace voru

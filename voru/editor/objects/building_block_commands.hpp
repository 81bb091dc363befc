#pragma once
// Saving the selected blocks as a building block of the document's glossary, filed
// in Quick Parts or AutoText, and the text watermark of the caret's section. Both
// live in parts beside the main text; building blocks take no undo step, a watermark
// put in or taken out takes one.

#include "docx/body/building_blocks.hpp"
#include "docx/sections/watermark.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace voru {

inline constexpr const char* kBuildingBlockRefused = "Give it a name, and select what to keep.";
inline constexpr const char* kBuildingBlockInCell =
    "Whole paragraphs and tables are kept: select the table, or text outside it.";
inline constexpr const char* kGlossaryUnreadable =
    "The building blocks of this document could not be read, so nothing was saved.";

inline constexpr std::string_view kGlossaryRelationshipType =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/glossaryDocument";
inline constexpr std::string_view kGlossaryContentType =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.glossary+xml";

// The guid of an entry, derived from its name and gallery ("docParts" or "autoTxt")
// so that saving the same entry again keeps it: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}".
std::string building_block_guid(std::string_view name, std::string_view gallery);

// Saves the whole top-level blocks from the selection's first to its last under the
// trimmed `name`, replacing an entry of that name in the same gallery. False, with a
// status message saying why, when nothing was saved.
bool save_building_block(Editor& editor, std::string_view name, bool auto_text);

// Inserts the content of the first entry named exactly `name` in `gallery` right after
// the body block holding the caret (block 0 without a caret), as one undo step. An entry
// that is gone, or content that does not fit the body, changes nothing but the step.
void insert_building_block(Editor& editor, std::string_view name, docx::BuildingBlockGallery gallery);

// Takes the first entry named exactly `name` in `gallery` out of the glossary part; the
// document then has unsaved changes. No undo step, as for saving one; an entry that is
// gone changes nothing.
void delete_building_block(Editor& editor, std::string_view name, docx::BuildingBlockGallery gallery);

inline constexpr const char* kWatermarkIncomplete =
    "The watermark could not be changed in every header of this section.";

// Puts the watermark into the headers of the caret's section, or with no spec takes
// it out, as one undo step.
void apply_watermark(Editor& editor, const std::optional<docx::WatermarkSpec>& spec);
inline constexpr const char* kWatermarksLeft = "The watermark could not be removed from every header.";
// Takes the watermark out of the headers of every section, as one undo step.
void remove_watermarks(Editor& editor);

}  // namespace voru

#pragma once
// Objects put in from the side panes: a signature block of plain paragraphs, the check
// box content control beside the caret ticked, unticked or given other symbols, and a
// new text box after the caret's block.

#include "docx/document/check_boxes.hpp"
#include "voru/editor/core/editor.hpp"

#include <cstdint>
#include <string>
#include <string_view>

namespace voru {

inline constexpr const char* kNoCheckBoxAtCaret = "Put the caret beside a check box.";
inline constexpr const char* kNoTextBoxSelected = "Click a text box in the document first.";

struct SignatureFields {
    std::string signer;
    std::string title;
    std::string email;
};

// After the caret's block (a table's block in a cell, block 0 without a caret): an
// empty paragraph, the line "X" and 30 underscores, and each field that is not blank,
// as they stand, each a paragraph without space after it. One undo step.
void insert_signature_line(Editor& editor, const SignatureFields& fields);

// Ticks an unticked check box beside the caret or unticks a ticked one, with its own
// symbols; or keeps its state and gives it `symbols`. One undo step once a check box
// is found, even when its markup then changes nothing; without one the status
// message says so.
void toggle_check_box(Editor& editor);
void set_check_box_symbols(Editor& editor, const docx::CheckBoxSymbols& symbols);

// The run of a floating text box of 2360930 by 1404620 EMU with drawing id `id`
// holding `content` (paragraphs).
std::string text_box_run_xml(std::int64_t id, std::string_view content);

// Puts a paragraph holding a new text box with a paragraph per line of `text` after
// the caret's block, as one undo step (taken even when the block is gone).
void insert_text_box(Editor& editor, std::string_view text);

// Gives the selected text box a paragraph per line of `text`, keeping it selected;
// without a selected text box the status message says so.
void set_selected_text_box_text(Editor& editor, std::string_view text);

}  // namespace voru

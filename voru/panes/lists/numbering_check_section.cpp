/*
 * Lists the numbers that have lost the clause above them and lets the user jump to each or join it
 * back. Each frame the section asks for the findings afresh and draws nothing when there are none.
 * The wording and the row limit are worked out apart from the drawing, from the count alone.
 * Clicks are only noted while the rows are drawn and are carried out at the end, while the
 * findings they index are still alive.
 */
#include "voru/panes/lists/numbering_check_section.hpp"

#include "docx/body/block_text.hpp"
#include "docx/xml/utf8.hpp"
#include "ui/widgets/buttons.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/widget_colours.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/layout/text/list_markers.hpp"
#include "voru/editor/lists/numbering_check.hpp"

#include <imgui.h>
#include <span>
#include <string>
#include <vector>

namespace voru {

namespace {

constexpr std::size_t kQuotedChars = 36;
constexpr float kTextSize = 12;
constexpr float kSpaceAfter = 6;
constexpr ImU32 kLostNumber = ui::kErrorText;

// The marker a finding's paragraph shows now, and the start of its text.
void finding_label(const Editor& editor, const std::vector<std::optional<ListMarker>>& markers, std::size_t block) {
    const std::vector<docx::BlockPtr>& blocks = editor.document().body.blocks;
    // The pointer is null when the block lies past the markers, and the optional is empty when the
    // block has no marker; both give an empty label.
    const std::optional<ListMarker>* marker = block < markers.size() ? &markers[block] : nullptr;
    ui::label(marker && *marker ? (*marker)->text : "", {.size = kTextSize, .colour = kLostNumber});
    ImGui::SameLine();
    std::string text = block < blocks.size() && blocks[block]->paragraph() ? docx::block_text(*blocks[block]) : "";
    // Cuts by characters, not bytes, so a multi-byte character is not split: 36 two-byte letters
    // keep 72 bytes.
    text.resize(docx::byte_offset_of_char(text, kQuotedChars));
    ui::label(text, {.size = kTextSize, .colour = ui::kTitleText});
}

}  // namespace

NumberingCheckTexts numbering_check_texts(std::size_t count) {
    NumberingCheckTexts texts;
    texts.summary =
        count == 1 ? "One number has lost the clause above it, so it counts from 1 again."
                   : std::to_string(count) + " numbers have lost the clause above them, so they count from 1 again.";
    texts.rows = std::min(count, kListedFindings);
    if (count > kListedFindings) texts.more = "And " + std::to_string(count - kListedFindings) + " more.";
    // A single finding gets no such button, as the one in its row does the same.
    if (count != 1) texts.join_all = "Join all " + std::to_string(count) + " back";
    return texts;
}

void go_to_block(Editor& editor, std::size_t block) {
    // When no paragraph is found, the caret stays put.
    if (const std::optional<Place> place = nearest_body_paragraph_place(editor.document().body, block, true))
        jump_caret(editor, *place);
}

void numbering_check_section(Editor& editor) {
    const std::vector<NumberingFinding> findings = numbering_check(editor);
    if (findings.empty()) return;
    const std::vector<std::optional<ListMarker>> markers = compute_list_markers(editor.document());
    const NumberingCheckTexts texts = numbering_check_texts(findings.size());
    ui::section_heading("Numbering check");
    ui::label(texts.summary, {.size = kTextSize, .colour = ui::kHintText});

    // Joining alters the numbering that findings and markers describe, so it has to wait until the
    // last row is drawn.
    std::optional<std::size_t> go_to;
    std::optional<std::size_t> join;
    for (std::size_t i = 0; i < texts.rows; ++i) {
        ImGui::PushID(static_cast<int>(i));
        finding_label(editor, markers, findings[i].block);
        if (ui::secondary_button("Go to").clicked) go_to = i;
        ImGui::SameLine();
        const ui::Response joined = ui::secondary_button("Join the list above");
        if (joined.hovered) ImGui::SetTooltip("Counts on from the clause above it.");
        if (joined.clicked) join = i;
        ImGui::PopID();
    }
    if (texts.more) ui::label(*texts.more, {.size = kTextSize, .colour = ui::kHintText});
    const bool join_all = texts.join_all && ui::secondary_button(*texts.join_all).clicked;
    ImGui::Dummy({0, kSpaceAfter});

    if (go_to) go_to_block(editor, findings[*go_to].block);
    if (join) join_numbers(editor, std::span(&findings[*join], 1));
    // Passes the full set, including findings beyond the listed rows.
    if (join_all) join_numbers(editor, findings);
}

}  // namespace voru

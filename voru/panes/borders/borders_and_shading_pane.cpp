/*
 * Draws the pane for the borders and shading of the caret's paragraph and writes the choices when
 * Apply is pressed. It runs once a frame: it finds the paragraph, reads its borders into the kept
 * values if they came from somewhere else, and then lets each control change those values. The
 * document stays untouched until Apply, which hands the values to the editor and marks them to be
 * read again. The kept source, made of document, cell and block, decides whether unapplied changes
 * survive to the next frame.
 */
#include "docx/drawings/paragraph_borders.hpp"
#include "ui/widgets/colour_palette.hpp"
#include "ui/widgets/labels.hpp"
#include "voru/editor/format/borders/paragraph_borders_commands.hpp"
#include "voru/panes/borders/borders_panes.hpp"
#include "voru/panes/borders/borders_preview.hpp"
#include "voru/ribbon/pane_menus/line_weight_menus.hpp"
#include "voru/view/painters/border_style_preview.hpp"

#include <imgui.h>
#include <optional>
#include <string>
#include <vector>

namespace voru {

namespace {

constexpr float kWidthComboWidth = 140;
constexpr float kSpaceBeforeApply = 12;
const ImVec2 kStyleTileSize{118, 20};
const ImVec2 kStyleGridSpacing{6, 4};
constexpr int kStyleTilesPerRow = 2;
constexpr float kTileInset = 8;
constexpr float kTileSampleLength = 28;
constexpr float kTileRounding = 3;
constexpr float kTileLabelSize = 11;

// The paragraph the caret is in and the blocks around it; none when the caret is in no
// paragraph.
struct CaretParagraph {
    ParagraphBordersSource source;
    // Refers into the open document, so it is good for the current frame and must not be kept.
    const std::vector<docx::BlockPtr>& blocks;
};

// Finds the paragraph from the selection's focus, in the body or in a table cell. The block index
// is checked against the container before it is used, and a block that is no paragraph, such as a
// table, gives none.
std::optional<CaretParagraph> caret_paragraph(const Editor& editor) {
    if (!editor.selection()) return std::nullopt;
    const Place& focus = editor.selection()->focus;
    const docx::Body* container = container_of(editor.document().body, focus.cell);
    if (!container || focus.pos.block >= container->blocks.size() || !container->blocks[focus.pos.block]->paragraph())
        return std::nullopt;
    return CaretParagraph{{editor.document_id(), focus.cell, focus.pos.block}, container->blocks};
}

// Reads the borders and shading of the caret's paragraph when they were read from
// another paragraph (or another document), dropping changes not applied.
void load(ParagraphBordersValues& values, const Editor& editor, const CaretParagraph& caret) {
    // The same document, cell and block means the values hold edits in progress. Moving the caret
    // within the paragraph therefore keeps them.
    if (values.loaded_for == caret.source) return;
    BordersChoice choice{.line = editor.border_line(),
                         .sides = docx::paragraph_borders_at(caret.blocks, caret.source.block)};
    // The line shown in the controls is that of the first side present, in this order. A paragraph
    // with just a top and a left border shows the top one's line; with no borders at all the
    // editor's current line stays.
    for (const auto* side :
         {&choice.sides.bottom, &choice.sides.top, &choice.sides.left, &choice.sides.right, &choice.sides.between})
        if (*side) {
            choice.line = **side;
            break;
        }
    values = {.choice = choice,
              .shading = docx::paragraph_shading(caret.blocks, caret.source.block),
              .shading_changed = false,
              .loaded_for = caret.source};
}

void borders_setting_row(BordersChoice& choice) {
    const docx::ParagraphBorders& sides = choice.sides;
    // A mix that fits no preset, such as top and bottom alone, leaves all three buttons unmarked.
    const bool box_sides = sides.top && sides.bottom && sides.left && sides.right;
    const bool none = !sides.top && !sides.bottom && !sides.left && !sides.right && !sides.between;
    const auto preset = [](const char* label, bool selected) {
        // The push and the pop depend on the same flag, which keeps ImGui's colour stack balanced.
        if (selected) ImGui::PushStyleColor(ImGuiCol_Button, kBordersMarkedFill);
        const bool clicked = ImGui::Button(label);
        if (selected) ImGui::PopStyleColor();
        return clicked;
    };
    if (preset("None", none)) choice.set_sides({});
    ImGui::SameLine();
    if (preset("Box", box_sides && !sides.between))
        choice.set_sides({ParagraphBorderSide::Top, ParagraphBorderSide::Bottom, ParagraphBorderSide::Left,
                          ParagraphBorderSide::Right});
    ImGui::SameLine();
    if (preset("All", box_sides && sides.between))
        choice.set_sides({ParagraphBorderSide::Top, ParagraphBorderSide::Bottom, ParagraphBorderSide::Left,
                          ParagraphBorderSide::Right, ParagraphBorderSide::Between});
}

// One tile: a sample of the style and its label; true when clicked.
bool border_style_tile(const BorderStyleChoice& entry, bool current) {
    const std::string label(entry.label);
    // Read before the button is made, since making it moves the cursor on.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const ImVec2 end{at.x + kStyleTileSize.x, at.y + kStyleTileSize.y};
    const bool clicked = ImGui::InvisibleButton(label.c_str(), kStyleTileSize);
    ImDrawList& painter = *ImGui::GetWindowDrawList();
    // The fill goes in before the sample and the label, so that it lies behind them. The current
    // style keeps its mark even under the mouse.
    if (current)
        painter.AddRectFilled(at, end, kBordersMarkedFill, kTileRounding);
    else if (ImGui::IsItemHovered())
        painter.AddRectFilled(at, end, kBordersHoveredFill, kTileRounding);
    // With these sizes the sample runs from 8 to 36 across the tile and the label starts at 44,
    // which leaves it 74 of the 118.
    const float sample_end = at.x + kTileInset + kTileSampleLength;
    paint_border_style_preview(painter, {at.x + kTileInset, at.y}, {sample_end, end.y},
                               static_cast<std::uint8_t>(entry.style), 1.5F, kBordersInk);
    const ui::LabelLook look{.size = kTileLabelSize, .colour = kBordersInk};
    // Centres the label by its measured height: one 14 high in a tile of 20 starts 3 below the
    // top.
    const float label_top = at.y + (kStyleTileSize.y - ui::label_size(label, look).y) / 2;
    ui::paint_label(painter, {sample_end + kTileInset, label_top}, label, look);
    return clicked;
}

void border_style_grid(BordersChoice& choice) {
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, kStyleGridSpacing);
    for (std::size_t i = 0; i < kBorderStyleChoices.size(); ++i) {
        const BorderStyleChoice& entry = kBorderStyleChoices[i];
        // Tiles 0, 2, 4 and so on start a new row; the odd ones join the tile before them.
        if (i % kStyleTilesPerRow != 0) ImGui::SameLine();
        if (border_style_tile(entry, choice.line.style == entry.style)) {
            choice.line.style = entry.style;
            // The sides hold line settings of their own, so a change to the chosen line has to be
            // passed on to them. The colour and width controls do the same.
            choice.apply_line_to_sides();
        }
    }
    ImGui::PopStyleVar();
}

}  // namespace

void borders_and_shading_pane(PaneContext& context, ParagraphBordersValues& state) {
    Editor& editor = context.editor;
    ParagraphBordersValues& values = state;
    const std::optional<CaretParagraph> caret = caret_paragraph(editor);
    // The values are left alone here, so unapplied changes are still there if the caret comes back
    // to the same paragraph.
    if (!caret) return;
    load(values, editor, *caret);
    BordersChoice& choice = values.choice;

    ui::section_heading("Setting");
    borders_setting_row(choice);
    ui::section_heading("Style");
    border_style_grid(choice);
    ui::section_heading("Colour");
    if (ui::colour_palette("border-colour", choice.line.colour, "Automatic")) choice.apply_line_to_sides();
    ui::section_heading("Width");
    ImGui::SetNextItemWidth(kWidthComboWidth);
    // ImGui wants EndCombo called just when BeginCombo returned true, so it sits inside the
    // branch.
    if (ImGui::BeginCombo("##border-width", decimal_weight_label(choice.line.size).c_str())) {
        if (border_weight_rows(choice.line.size)) choice.apply_line_to_sides();
        ImGui::EndCombo();
    }
    ui::section_heading("Preview");
    ui::hint_label("Click a side, or a button, to put a border there or take it away.");
    borders_preview(values);
    ui::section_heading("Shading");
    // Shading has its own flag because "No colour" is a choice too, so an empty value cannot stand
    // for no change.
    if (ui::colour_palette("para-shading", values.shading, "No colour")) values.shading_changed = true;

    ImGui::Dummy({0, kSpaceBeforeApply});
    ImGui::BeginDisabled(!choice.any_changed() && !values.shading_changed);
    // The click is stored and not acted on at once, because EndDisabled has to run before the
    // function can return.
    const bool apply = ImGui::Button("Apply");
    ImGui::EndDisabled();
    if (!apply) return;
    editor.choose_border_line(choice.line);
    apply_borders_and_shading(editor, choice, values.shading_changed ? std::optional(values.shading) : std::nullopt);
    // With no source recorded, the next frame reads the paragraph afresh and shows what the
    // document now holds.
    values.loaded_for.reset();
}

}  // namespace voru

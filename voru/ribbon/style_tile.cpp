/*
 * Draws a style's tile in ImGui's immediate mode and reports what the user asked for, leaving the
 * document as it was. The style's resolved run and paragraph properties are first reduced to a
 * small look, which sets the caption's font, size, colour, indent and alignment; the caption is
 * then cut to fit. The menu button is submitted after the tile and on top of it, so the order of
 * the ImGui calls matters for which of them gets the pointer. The result is put together last,
 * from the tile's click and the menu's choice.
 */
#include "voru/ribbon/style_tile.hpp"

#include "docx/styles/style_resolution.hpp"
#include "docx/xml/utf8.hpp"
#include "platform/galley_painter.hpp"
#include "ui/widgets/labels.hpp"
#include "ui/widgets/menu_placement.hpp"
#include "ui/widgets/widget_colours.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <imgui_internal.h>

namespace voru {

namespace {

constexpr float kTileHeight = 30;
constexpr float kMenuButtonSide = 20;
constexpr float kMenuButtonRight = 24;  // from the tile's right edge to the button's left
constexpr float kMenuButtonTop = 5;
constexpr float kMenuWidth = 200;
constexpr float kArrowSize = 12;
constexpr float kTileTextLeft = 8;
constexpr float kRightAlignedGap = 30;
constexpr float kTextRoom = 40;  // the caption's width is the tile's less this and the indent
constexpr float kLeastTextWidth = 40;
constexpr float kMostIndent = 56;
constexpr float kSmallestSize = 10;
constexpr float kLargestSize = 18;
constexpr float kNoStyleSize = 12;
constexpr ImU32 kHoverFill = ui::kCloseHoverFill;
constexpr ImU32 kCurrentTileOutline = ui::kPrimaryFill;
constexpr ImU32 kArrowColour = ui::kHintText;
constexpr const char* kEllipsis = "\u2026";

struct MenuChoice {
    const char* label;
    const char* action;
};
constexpr std::array<MenuChoice, 4> kMenu{{
    {"Apply", "apply"},
    {"Modify style", "modify"},
    {"Update to match selection", "update"},
    {"Delete", "delete"},
}};

const char* family_for(bool bold, bool italic) {
    if (bold && italic) return "doc-bi";
    if (bold) return "doc-b";
    return italic ? "doc-i" : "doc";
}

// The caption on one row: cut to end in "…" when wider than `width`.
std::shared_ptr<const platform::Galley> caption_galley(platform::TextSystem& text, std::string_view caption,
                                                       const platform::TextFormat& format, float width) {
    const auto lay_out = [&](std::string_view piece) {
        platform::LayoutJob job;
        job.append(piece, 0, format);
        return text.layout(std::move(job));
    };
    std::shared_ptr<const platform::Galley> whole = lay_out(caption);
    if (whole->size().width <= width) return whole;
    const float ellipsis = lay_out(kEllipsis)->size().width;
    // Drops characters from the end until the kept part and the ellipsis fit together: with a
    // width of 100 and an ellipsis 10 wide, the kept part may reach 90 at most. Positions come
    // from the layout of the whole caption, so no step needs a new layout. If nothing fits, the
    // ellipsis stands alone.
    std::size_t kept = docx::char_count(caption);
    while (kept > 0 && whole->x_of_char(kept) + ellipsis > width) --kept;
    // The count is in characters, so it is turned into a byte offset first; cutting at the count
    // itself could split a multi-byte UTF-8 character.
    std::string cut(caption.substr(0, docx::byte_offset_of_char(caption, kept)));
    return lay_out(cut.append(kEllipsis));
}

void paint_caption(platform::TextSystem& text, const Editor& editor, std::string_view style_id,
                   std::string_view caption, const ImRect& tile) {
    const StyleTileLook look = style_tile_look(editor.document().styles, style_id);
    platform::TextFormat format;
    format.family = text.family_id(look.family);
    format.size = look.size;
    format.colour = look.colour;
    if (look.underline) format.underline = {.width = 1, .colour = look.colour};
    // A tile 240 wide with an indent of 20 leaves 180 for the caption. One 90 wide with an indent
    // of 56 would leave -6, so the lower limit of 40 applies.
    const float width = std::max(tile.GetWidth() - look.indent - kTextRoom, kLeastTextWidth);
    const std::shared_ptr<const platform::Galley> galley = caption_galley(text, caption, format, width);
    if (galley->rows().empty()) return;
    const platform::Size size = galley->size();
    // The indent shifts the caption only when it is neither centred nor right-aligned, though it
    // narrows the room for every alignment. A right-aligned caption ends 30 px before the tile's
    // edge, which keeps it clear of the menu button that starts 24 px before it.
    float x = tile.Min.x + kTileTextLeft + look.indent;
    if (look.alignment == docx::ParagraphAlignment::Center) x = tile.GetCenter().x - size.width / 2;
    if (look.alignment == docx::ParagraphAlignment::Right) x = tile.Max.x - kRightAlignedGap - size.width;
    platform::paint_galley(text, *ImGui::GetWindowDrawList(), *galley, {x, tile.GetCenter().y - size.height / 2},
                           look.colour);
}

// The "▾" button and its menu; the action chosen in the menu this frame, if any.
std::optional<std::string> tile_menu(const ImRect& tile, bool tile_hovered, bool current, bool deletable) {
    const ImVec2 corner{tile.Max.x - kMenuButtonRight, tile.Min.y + kMenuButtonTop};
    ImGui::SetCursorScreenPos(corner);
    const bool clicked = ImGui::InvisibleButton("##style-menu", {kMenuButtonSide, kMenuButtonSide});
    const bool hovered = ImGui::IsItemHovered();
    constexpr const char* popup = "##style-menu-popup";
    // A click on the button while the menu is open closes it: the press that lets the
    // menu close also sees it open.
    ImGuiStorage& memory = *ImGui::GetStateStorage();
    const ImGuiID open_at_press = ImGui::GetItemID();
    // Activation comes with the press and `clicked` with the release, often some frames later, so
    // the answer is kept in the window's storage under the button's own ID until then.
    if (ImGui::IsItemActivated()) memory.SetBool(open_at_press, ImGui::IsPopupOpen(popup));
    if (clicked && !memory.GetBool(open_at_press)) ImGui::OpenPopup(popup);
    ui::place_menu_under_item(ImGui::GetID(popup));
    // Only the arrow depends on hovering or on the current style; the button itself takes clicks
    // on every tile that has a menu.
    if (tile_hovered || current || hovered) {
        const ui::LabelLook look{.size = kArrowSize, .colour = kArrowColour};
        const ImVec2 size = ui::label_size("\u25BE", look);
        ui::paint_label(*ImGui::GetWindowDrawList(),
                        {corner.x + (kMenuButtonSide - size.x) / 2, corner.y + (kMenuButtonSide - size.y) / 2},
                        "\u25BE", look);
    }
    std::optional<std::string> chosen;
    ImGui::SetNextWindowSize({kMenuWidth, 0});
    // EndPopup may be called only after BeginPopup returned true, so a closed menu leaves here.
    if (!ImGui::BeginPopup(popup)) return chosen;
    for (const MenuChoice& choice : kMenu) {
        // The string_view makes this a comparison of text; two plain char pointers would compare
        // addresses.
        const bool enabled = std::string_view(choice.action) != "delete" || deletable;
        ImGui::BeginDisabled(!enabled);
        if (ImGui::Selectable(choice.label)) chosen = choice.action;
        ImGui::EndDisabled();
        if (!enabled && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
            ImGui::SetTooltip("A built-in style cannot be deleted.");
    }
    ImGui::EndPopup();
    return chosen;
}

}  // namespace

// Reads the digits as one number and keeps its low 24 bits: "+FF8000" gives 255, 128, 0, and
// "80FF8000" gives the same, as its top byte is dropped. The alpha is 255 in either case. "auto"
// fails at "u", and a lone "+" counts as empty.
std::optional<platform::Rgba> style_tile_colour(std::string_view text) {
    if (text.starts_with('+')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char c : text) {
        int digit = 0;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        else
            return std::nullopt;
        value = value * 16 + static_cast<std::uint64_t>(digit);
        // Checked after each digit, so the value is at most 32 bits before the next multiplication
        // by 16 and cannot overflow, however long the text is. Leading zeros do no harm.
        if (value > 0xFFFF'FFFFULL) return std::nullopt;
    }
    return platform::Rgba{static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                          static_cast<std::uint8_t>(value), 255};
}

// Resolves the style's run and paragraph properties and limits them to what fits a tile. An empty
// id is resolved as no style at all, not as a style with an empty name.
StyleTileLook style_tile_look(const docx::Styles& styles, std::string_view style_id) {
    const std::optional<std::string_view> style =
        style_id.empty() ? std::nullopt : std::optional<std::string_view>(style_id);
    const docx::RunProps run = docx::resolve_run_props(styles, style, "");
    const docx::ParagraphProps paragraph = docx::resolve_paragraph_props(styles, style, "");
    StyleTileLook look;
    // A style of size 8 is shown at 10 and one of 26 at 18; the tile of no style has a fixed 12,
    // whatever the resolved size.
    look.size = style ? std::clamp(run.size, kSmallestSize, kLargestSize) : kNoStyleSize;
    // A colour that cannot be read leaves the look's default in place.
    if (run.colour)
        if (const std::optional<platform::Rgba> colour = style_tile_colour(*run.colour)) look.colour = *colour;
    look.family = family_for(run.bold, run.italic);
    look.underline = run.underline || run.double_underline;
    // Scales the indent by 20/70 and limits it to between 0 and 56: 35 becomes 10, a negative
    // indent becomes 0, and from 196 upwards it stays at 56.
    look.indent = std::min(std::max(paragraph.indent_left, 0.0F) * 20 / 70, kMostIndent);
    look.alignment = paragraph.alignment;
    return look;
}

StyleTileResult style_tile(platform::TextSystem& text, const Editor& editor, std::string_view style_id,
                           std::string_view caption_name, bool current, std::string_view number_label,
                           bool deletable) {
    ImGui::PushID(style_id.data(), style_id.data() + style_id.size());
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    // The room left can be zero or less in a narrow window, and ImGui asserts on an invisible
    // button of zero width.
    const float width = std::max(ImGui::GetContentRegionAvail().x, 1.0F);
    // The menu button lies over the tile: the tile gives way to it under the pointer.
    const bool clicked = ImGui::InvisibleButton("##style-tile", {width, kTileHeight},
                                                static_cast<ImGuiButtonFlags>(ImGuiButtonFlags_AllowItemOverlap));
    ImGui::SetItemAllowOverlap();
    const bool hovered = ImGui::IsItemHovered();
    const ImRect tile{origin, {origin.x + width, origin.y + kTileHeight}};
    // Kept because the menu button moves the cursor into the tile's corner; putting it back lets
    // the next item start below the tile.
    const ImVec2 after_tile = ImGui::GetCursorScreenPos();

    ImDrawList& painter = *ImGui::GetWindowDrawList();
    const ImVec2 min{tile.Min.x + 1, tile.Min.y + 1};
    const ImVec2 max{tile.Max.x - 1, tile.Max.y - 1};
    painter.AddRectFilled(min, max, hovered ? kHoverFill : ui::kWhiteFill, 2);
    painter.AddRect(min, max, current ? kCurrentTileOutline : ui::kSecondaryStroke, 2, 0, current ? 2.0F : 1.0F);
    std::string caption;
    if (!number_label.empty()) caption.append(number_label).append("  ");
    caption.append(caption_name);
    paint_caption(text, editor, style_id, caption, tile);

    StyleTileResult result;
    std::optional<std::string> chosen;
    bool on_menu_button = false;
    // The tile of no style has no menu, so it can only ask to be applied.
    if (!style_id.empty()) {
        chosen = tile_menu(tile, hovered, current, deletable);
        // A click on the menu button must not apply the style as well, so the tile's click is
        // ignored inside the button's rectangle. For a tile with its right edge at 300 and its top
        // at 100, that is x 276 to 296 and y 105 to 125.
        on_menu_button = ImGui::IsMouseHoveringRect({tile.Max.x - kMenuButtonRight, tile.Min.y + kMenuButtonTop},
                                                    {tile.Max.x - kMenuButtonRight + kMenuButtonSide,
                                                     tile.Min.y + kMenuButtonTop + kMenuButtonSide});
        ImGui::SetCursorScreenPos(after_tile);
    }
    result.apply = (clicked && !on_menu_button) || chosen == "apply";
    if (chosen && *chosen != "apply") result.request = std::move(chosen);
    ImGui::PopID();
    return result;
}

}  // namespace voru

/*
 * Draws the rows of the font, size and style lists and runs the command of the one clicked. The
 * popup function wraps the rows in a scroll area; the items function picks the kind of rows by
 * command. A clicked row goes through `chosen`, which runs the command, closes the popup and sets
 * `acted`. Ticks compare text exactly with the box's value.
 */
#include "voru/ribbon/galleries/ribbon_gallery.hpp"

#include "voru/ribbon/controls/control_state.hpp"
#include "voru/ribbon/galleries/gallery_entries.hpp"
#include "voru/ribbon/controls/menu_row.hpp"

#include <algorithm>
#include <string>

namespace voru {

namespace {

constexpr float kGalleryWidth = 200;
constexpr float kGalleryMaxHeight = 320;

// Runs the gallery's command with the row chosen and closes the list.
void chosen(bool& acted, const ButtonTarget& target, const RibbonControl& control, std::string_view argument) {
    run_unless_refused(target, control.command, argument);
    ImGui::CloseCurrentPopup();
    acted = true;
}

// The font's name.
void font_rows(bool& acted, const ButtonTarget& target, const RibbonControl& control, std::string_view value) {
    // The list includes the box's own value, so a font outside the fixed names still has a row to
    // tick.
    for (const std::string& name : gallery_font_entries(value)) {
        if (!menu_row(name, name == value, true)) continue;
        chosen(acted, target, control, name);
        return;
    }
}

// The size in points, as the row shows it ("10.5").
void size_rows(bool& acted, const ButtonTarget& target, const RibbonControl& control, std::string_view value) {
    for (const float size : kGalleryFontSizes) {
        // The same text serves as label, tick test and command argument, so they can't drift
        // apart.
        const std::string points = format_size_value(size);
        if (!menu_row(points, points == value, true)) continue;
        chosen(acted, target, control, points);
        return;
    }
}

// The style's id.
void style_rows(bool& acted, const ButtonTarget& target, const RibbonControl& control, std::string_view value) {
    const docx::Styles& styles = target.editor.document().styles;
    // The id is copied and the command runs after the loop, so the styles aren't being walked
    // while a command works on the document. Rows are ticked by name, but the command gets the id.
    std::optional<std::string> choice;
    for (const std::size_t index : gallery_style_entries(styles)) {
        const docx::Style& style = styles.styles[index];
        if (menu_row(style.name, style.name == value, true)) choice = style.id;
    }
    if (choice) chosen(acted, target, control, *choice);
}

}  // namespace

void ribbon_gallery_items(bool& acted, const ButtonTarget& target, const RibbonControl& control,
                          std::optional<std::string_view> value) {
    // A missing value counts as empty text, which ticks no font or size.
    const std::string_view text = value.value_or("");
    if (control.command == "format.font")
        font_rows(acted, target, control, text);
    else if (control.command == "format.size")
        size_rows(acted, target, control, text);
    else if (control.command == "para.style")
        style_rows(acted, target, control, text);
}

void ribbon_gallery_popup(bool& acted, const ButtonTarget& target, const RibbonControl& control,
                          std::optional<std::string_view> value) {
    // The list is as high as its rows were in the frame before, up to the maximum.
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    // Key and storage are taken before BeginChild, so they belong to the popup's window and not to
    // the child. With nothing stored yet the list starts at 320.
    const ImGuiID height_key = ImGui::GetID("##gallery-height");
    const float height = std::min(storage.GetFloat(height_key, kGalleryMaxHeight), kGalleryMaxHeight);
    // At least 1, because ImGui reads a height of 0 as all the space left.
    ImGui::BeginChild("##gallery", {kGalleryWidth, std::max(height, 1.0F)});
    ribbon_gallery_items(acted, target, control, value);
    // After the last row the cursor stands at the full height of the content, scrolled or not.
    storage.SetFloat(height_key, ImGui::GetCursorPosY());
    ImGui::EndChild();
}

}  // namespace voru

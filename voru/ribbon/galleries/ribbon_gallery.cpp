#include "voru/ribbon/galleries/ribbon_gallery.hpp"

#include "voru/editor/format/style_choice.hpp"
#include "voru/ribbon/control_state.hpp"
#include "voru/ribbon/galleries/gallery_entries.hpp"
#include "voru/ribbon/menu_row.hpp"

#include <algorithm>
#include <string>

namespace voru {

namespace {

constexpr float kGalleryWidth = 200;
constexpr float kGalleryMaxHeight = 320;

void chosen(bool& acted) {
    ImGui::CloseCurrentPopup();
    acted = true;
}

void font_rows(bool& acted, Editor& editor, std::string_view value) {
    for (const std::string& name : gallery_font_entries(value)) {
        if (!menu_row(name, name == value, true)) continue;
        editor.apply_run_format({docx::RunFormatChange::Font{name}});
        chosen(acted);
        return;
    }
}

void size_rows(bool& acted, Editor& editor, std::string_view value) {
    for (const float size : kGalleryFontSizes) {
        const std::string label = format_size_value(size);
        if (!menu_row(label, label == value, true)) continue;
        editor.apply_run_format({docx::RunFormatChange::Size{size}});
        chosen(acted);
        return;
    }
}

void style_rows(bool& acted, Editor& editor, std::string_view value) {
    const docx::Styles& styles = editor.document.styles;
    std::optional<std::string> choice;
    for (const std::size_t index : gallery_style_entries(styles)) {
        const docx::Style& style = styles.styles[index];
        if (menu_row(style.name, style.name == value, true)) choice = style.id;
    }
    if (!choice) return;
    apply_style_to_selected_paragraphs(editor, *choice);
    chosen(acted);
}

}  // namespace

void ribbon_gallery_items(bool& acted, RibbonState&, Editor& editor, const RibbonControl& control,
                          std::optional<std::string_view> value) {
    const std::string_view text = value.value_or("");
    if (control.command == "format.font")
        font_rows(acted, editor, text);
    else if (control.command == "format.size")
        size_rows(acted, editor, text);
    else if (control.command == "para.style")
        style_rows(acted, editor, text);
}

void ribbon_gallery_popup(bool& acted, RibbonState& state, Editor& editor, const RibbonControl& control,
                          std::optional<std::string_view> value) {
    // The list is as high as its rows were in the frame before, up to the maximum.
    ImGuiStorage& storage = *ImGui::GetStateStorage();
    const ImGuiID height_key = ImGui::GetID("##gallery-height");
    const float height = std::min(storage.GetFloat(height_key, kGalleryMaxHeight), kGalleryMaxHeight);
    ImGui::BeginChild("##gallery", {kGalleryWidth, std::max(height, 1.0F)});
    ribbon_gallery_items(acted, state, editor, control, value);
    storage.SetFloat(height_key, ImGui::GetCursorPosY());
    ImGui::EndChild();
}

}  // namespace voru

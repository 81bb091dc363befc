#include "platform/gui_context.hpp"

#include <cassert>
#include <utility>

namespace platform {

namespace {

// The characters the interface draws from the atlas: Latin with its extensions, Greek,
// Cyrillic, punctuation and the symbol blocks (arrows, bullets, shapes, dingbats).
constexpr ImWchar kInterfaceRanges[] = {
    0x0020, 0x024F,  // Latin
    0x0370, 0x03FF,  // Greek
    0x0400, 0x052F,  // Cyrillic
    0x2000, 0x206F,  // general punctuation: dashes, quotes, bullets
    0x20A0, 0x20CF,  // currency
    0x2100, 0x215F,  // letterlike symbols, number forms
    0x2190, 0x23FF,  // arrows, mathematical operators, technical symbols
    0x2500, 0x27BF,  // box drawing, shapes, symbols, dingbats
    0x2B00, 0x2BFF,  // more arrows
    0x2E00, 0x2E7F,  // supplemental punctuation
    0xFFFD, 0xFFFD,  // replacement character
    0x0000,
};

}  // namespace

GuiContext::GuiContext() : imgui_(ImGui::CreateContext()), definitions_() {
    ImGui::SetCurrentContext(imgui_);
    ImGui::StyleColorsLight();
    io().IniFilename = nullptr;
    io().LogFilename = nullptr;
    const AtlasFont body{kProportionalFamily, 13};
    set_font_definitions(default_font_definitions(), std::span(&body, 1));
}

GuiContext::~GuiContext() { ImGui::DestroyContext(imgui_); }

ImGuiIO& GuiContext::io() {
    ImGui::SetCurrentContext(imgui_);
    return ImGui::GetIO();
}

ImGuiStyle& GuiContext::style() {
    ImGui::SetCurrentContext(imgui_);
    return ImGui::GetStyle();
}

void GuiContext::set_font_definitions(FontDefinitions definitions, std::span<const AtlasFont> atlas_fonts) {
    // The text system uses the bytes in place and keeps replaced faces for galleys laid out
    // before, so every definition installed stays alive with the context.
    for (const auto& [name, data] : definitions.font_data) text_.add_font(name, data.bytes);
    for (const auto& [family, fonts] : definitions.families) text_.set_family(family, fonts);
    retired_.push_back(std::exchange(definitions_, std::move(definitions)));

    ImFontAtlas& atlas = *io().Fonts;
    atlas.Clear();
    atlas_fonts_.clear();
    for (const AtlasFont& request : atlas_fonts) {
        auto family = definitions_.families.find(request.family);
        if (family == definitions_.families.end()) continue;
        ImFont* font = nullptr;
        for (const std::string& name : family->second) {
            auto data = definitions_.font_data.find(name);
            if (data == definitions_.font_data.end() || data->second.bytes.empty()) continue;
            ImFontConfig config;
            config.FontDataOwnedByAtlas = false;  // embedded or held by the definitions
            config.FontNo = data->second.face_index;
            config.MergeMode = font != nullptr;
            config.OversampleH = 2;
            config.OversampleV = 1;
            // ImGui never writes font data it does not own.
            auto* bytes = const_cast<std::byte*>(data->second.bytes.data());
            ImFont* added = atlas.AddFontFromMemoryTTF(bytes, static_cast<int>(data->second.bytes.size()), request.size,
                                                       &config, kInterfaceRanges);
            if (!font) font = added;
        }
        if (font) atlas_fonts_.emplace_back(request, font);
    }
    if (atlas_fonts_.empty()) atlas.AddFontDefault();
    io().FontDefault = atlas_fonts_.empty() ? nullptr : atlas_fonts_.front().second;
    atlas_stale_ = true;
}

bool GuiContext::build_atlas() {
    // ImGui's own "built" flag survives a change of fonts, so the context keeps its own.
    if (!atlas_stale_) return false;
    const bool built = io().Fonts->Build();
    atlas_stale_ = false;
    assert(built && "the interface faces build into ImGui's atlas");
    (void)built;
    return true;
}

ImFont* GuiContext::atlas_font(std::string_view family, float size) const {
    for (const auto& [request, font] : atlas_fonts_)
        if (request.family == family && request.size == size) return font;
    return nullptr;
}

}  // namespace platform

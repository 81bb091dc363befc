#pragma once
// The fonts of a GUI context: named font files and the families that list them, primary
// first and fallbacks after. Installed as a whole; a later set replaces the earlier one.

#include <cstddef>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace platform {

inline constexpr const char* kProportionalFamily = "proportional";
inline constexpr const char* kMonospaceFamily = "monospace";
// The proportional face in italics, for the few interface texts set in it.
inline constexpr const char* kProportionalItalicFamily = "proportional-italic";

struct FontData {
    std::span<const std::byte> bytes;  // embedded data, or the bytes `owned` holds
    std::shared_ptr<const std::vector<std::byte>> owned;
    int face_index = 0;
};

struct FontDefinitions {
    std::map<std::string, FontData, std::less<>> font_data;
    std::map<std::string, std::vector<std::string>, std::less<>> families;

    // Adds or replaces a font read from a file; the definitions keep the bytes alive.
    void set_font(std::string name, std::vector<std::byte> bytes);
};

// Whether the bytes are a font file the text system and ImGui's atlas can use.
bool is_font_file(std::span<const std::byte> bytes);

// The context's own faces, compiled into the program so that the interface never depends on
// the machine's fonts: Liberation Sans with DejaVu Sans behind it (symbols, bullets, Greek,
// Cyrillic) for the proportional family, DejaVu Sans Mono with the same fallback for the
// monospace family.
FontDefinitions default_font_definitions();

}  // namespace platform

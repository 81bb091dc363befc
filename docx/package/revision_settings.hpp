#pragma once
// Two groups of document-wide switches kept in the settings part: whether revisions
// are tracked, and how the document is hyphenated. A missing settings part, element
// or value reads as the default; writing makes the settings part when there is none.

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

class Package;

struct HyphenationSettings {
    bool automatic = false;
    std::optional<std::uint32_t> zone;  // twips
    std::uint32_t consecutive_limit = 0;  // 0: no limit
    bool hyphenate_caps = true;

    bool operator==(const HyphenationSettings&) const = default;
};

// Whether a settings text turns revision tracking on.
bool track_revisions_in(std::string_view settings_text);

bool track_revisions(const Package& package);

// Switches revision tracking on or off; nothing is stored when it already is. The
// error is the user's sentence when the settings part cannot be changed.
std::expected<void, std::string> set_track_revisions(Package& package, bool on);

// The w:val of one settings element as an unsigned 32-bit decimal (an optional "+"
// and digits only).
std::optional<std::uint32_t> setting_u32(std::string_view element_xml);

HyphenationSettings hyphenation_settings(const Package& package);

// Writes the fields of `settings` that differ from the document's, one element each.
std::expected<void, std::string> set_hyphenation_settings(Package& package, const HyphenationSettings& settings);

}  // namespace docx

#pragma once
// Every body block's section and every section's page setup as the view shows it, and
// the compatibility options of the document's settings that change layout.

#include "docx/body/body.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/sections/sections.hpp"
#include "voru/layout/session/view_flags.hpp"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace docx {
class Package;
}

namespace voru {

// The height, in points, of a page that never ends (Web and Endless geometry).
inline constexpr float kEndlessPageHeight = 1000000.0F;
// The narrowest page in Web geometry, in points.
inline constexpr float kMinWebWidth = 144.0F;

struct SectionPageSetups {
    std::vector<std::size_t> block_sections;  // one section index per body block
    std::vector<docx::PageSetup> section_setups;  // one per section, bent to the geometry mode
};

// The page setup of a section as shown in a geometry mode: Document keeps it; Web makes
// one continuous column as wide as the web width (at least kMinWebWidth) with 36 pt
// margins; Endless keeps the width and side margins and makes one endless continuous
// column with 36 pt top and bottom margins.
docx::PageSetup page_setup_for_view(docx::PageSetup setup, const ViewFlags& view);

// The sections of the body and the section of each block. Blocks after the last
// section's end belong to the last section.
SectionPageSetups section_page_setups(const docx::Body& body, const ViewFlags& view);

// The same from the body's section entries (docx::section_entries) and its block count.
SectionPageSetups section_page_setups(std::span<const docx::SectionEntry> sections, std::size_t blocks,
                                      const ViewFlags& view);

// Whether the compatibility option `name` (e.g. "w:noLeading") is on in the settings'
// w:compat: present with no w:val, or any w:val but "false", "off" and "0". Missing or
// unreadable settings read as off.
bool compat_setting_on(const docx::Package& package, std::string_view name);

// The same read from the text of a settings part.
bool compat_setting_in(std::string_view settings_text, std::string_view name);

}  // namespace voru

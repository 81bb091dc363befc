/*
 * Works out the page setup of each section for the current view, which section each block belongs
 * to, and whether a compatibility setting is on. Document geometry keeps the setups as read; the
 * other modes turn them into one endless, single-column page.
 */
#include "voru/layout/session/page_setups.hpp"

#include "docx/package/settings.hpp"
#include "docx/sections/sections.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/on_off.hpp"

#include <algorithm>
#include <cmath>

namespace voru {

namespace {

// Margins of pages that have no page edge to keep away from.
constexpr float kViewMargin = 36.0F;

float web_page_width(float web_width) {
    // The finite test must come first: `std::max` would return a NaN or infinite width unchanged.
    return std::isfinite(web_width) ? std::max(web_width, kMinWebWidth) : kMinWebWidth;
}

}  // namespace

docx::PageSetup page_setup_for_view(docx::PageSetup setup, const ViewFlags& view) {
    switch (view.geometry_mode) {
        case PageGeometryMode::Document:
            return setup;
        case PageGeometryMode::Web:
            setup.width = web_page_width(view.web_width);
            setup.margin_left = kViewMargin;
            setup.margin_right = kViewMargin;
            break;
        // Other modes keep the document's width and side margins, but still get the endless height
        // and the rest below.
        default:
            break;
    }
    setup.height = kEndlessPageHeight;
    setup.margin_top = kViewMargin;
    setup.margin_bottom = kViewMargin;
    setup.columns = 1;
    setup.break_kind = docx::SectionBreak::Continuous;
    return setup;
}

SectionPageSetups section_page_setups(const docx::Body& body, const ViewFlags& view) {
    return section_page_setups(docx::section_entries(body), body.blocks.size(), view);
}

SectionPageSetups section_page_setups(std::span<const docx::SectionEntry> sections, std::size_t blocks,
                                      const ViewFlags& view) {
    SectionPageSetups result;
    result.section_setups.reserve(sections.size());
    for (const docx::SectionEntry& section : sections) {
        result.section_setups.push_back(page_setup_for_view(docx::PageSetup::from_sect_pr(section.sect_pr), view));
    }
    result.block_sections.reserve(blocks);
    // A section's `block` is the last block it covers, and sections must come in ascending order.
    // With sections ending at blocks 2 and 5, blocks 0 to 2 get index 0 and 3 to 5 get 1; any
    // later block stays with the last section.
    std::size_t current = 0;
    for (std::size_t block = 0; block < blocks; ++block) {
        while (current + 1 < sections.size() && sections[current].block < block) ++current;
        result.block_sections.push_back(current);
    }
    return result;
}

bool compat_setting_on(const docx::Package& package, std::string_view name) {
    return compat_setting_in(docx::settings_text(package), name);
}

bool compat_setting_in(std::string_view settings_text, std::string_view name) {
    const auto settings = docx::settings_element_in(settings_text);
    if (!settings) return false;
    const auto span = docx::find_child_element(*settings, "w:compat");
    if (!span) return false;
    const std::string_view compat = std::string_view(*settings).substr(span->start, span->end - span->start);
    const auto tag = docx::find_child_start_tag(compat, name);
    if (!tag) return false;
    // An element without a `w:val` counts as on, while a missing settings, `w:compat` or named
    // element has already returned false.
    return docx::read_on_off(docx::attribute_value(*tag, "w:val"), true);
}

}  // namespace voru

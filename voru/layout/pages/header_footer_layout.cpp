/*
 * Turns a document's section properties into the header and footer of one page, in steps that can
 * run apart. The references are gathered once for the whole body, a page's numbers then pick which
 * of them it shows, and the picked part is laid out from a zero origin before it is moved onto the
 * page. Because content knows nothing of its page until that last step, one layout can serve
 * several pages. The room measurement runs the first three steps before the body is laid out, so
 * it works from sections alone and has no frames.
 */
#include "voru/layout/pages/header_footer_layout.hpp"

#include "docx/sections/sections.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/lexer.hpp"
#include "voru/layout/pages/detail/header_footer_parts.hpp"
#include "voru/layout/pages/header_footer_cache.hpp"
#include "voru/layout/session/page_setups.hpp"
#include "voru/layout/text/line_building.hpp"
#include "voru/layout/text/paragraph_runs.hpp"

#include <algorithm>
#include <cstddef>
#include <map>
#include <utility>

namespace voru {

namespace {

// Lines narrower than this are not worth breaking into, px.
constexpr float kMinLineWidth = 40.0F;

// The order here only sets the order of visits; slots are addressed through kind_index, so
// reordering changes nothing.
constexpr docx::HeaderFooterKind kKinds[] = {docx::HeaderFooterKind::Default, docx::HeaderFooterKind::First,
                                             docx::HeaderFooterKind::Even};

// The result subscripts arrays of three, so the kinds' values must stay within 0 to 2.
std::size_t kind_index(docx::HeaderFooterKind kind) { return static_cast<std::size_t>(kind); }

// The view borrows the paragraph's own string and must not outlive it.
std::optional<std::string_view> header_style_of(const docx::Paragraph& paragraph) {
    if (!paragraph.style) return std::nullopt;
    return std::string_view(*paragraph.style);
}

}  // namespace

// Looking back one section is enough for inheritance over any distance, since that section has
// already taken over what it lacked. If section 0 alone names a default header, section 1 copies
// it from 0 and section 2 from 1.
HeaderFooterSources header_footer_sources(const docx::Document& document) {
    HeaderFooterSources sources;
    sources.even_and_odd = docx::even_and_odd_headers(document.package);
    for (const docx::SectionEntry& entry : docx::section_entries(document.body)) {
        HeaderFooterSources::Section section;
        // Unlike the references, this switch is not inherited: a section without the element has
        // no separate first page.
        section.title_page = docx::child_on_off(entry.sect_pr, "w:titlePg").value_or(false);
        // Points into the vector that grows at the end of this pass, so it must not be used after
        // the push_back.
        const HeaderFooterSources::Section* before = sources.sections.empty() ? nullptr : &sources.sections.back();
        for (const docx::HeaderFooterKind kind : kKinds) {
            const std::size_t k = kind_index(kind);
            section.headers[k] = docx::section_header_ref(entry.sect_pr, false, kind);
            section.footers[k] = docx::section_header_ref(entry.sect_pr, true, kind);
            // Slots inherit one by one: a section with its own default header can still take its
            // first-page header or its footers from before.
            if (!section.headers[k] && before) section.headers[k] = before->headers[k];
            if (!section.footers[k] && before) section.footers[k] = before->footers[k];
        }
        sources.sections.push_back(std::move(section));
    }
    return sources;
}

// The first-page rule is tested before the even one. A title-page section whose first page shows
// number 2 gets the first kind there, and the even kind on its page 4 if even and odd pages
// differ.
PageHeaderFooter page_header_footer(const HeaderFooterSources& sources, const PageNumberInfo& info) {
    if (info.section >= sources.sections.size()) return {};
    docx::HeaderFooterKind kind = docx::HeaderFooterKind::Default;
    if (info.index_in_section == 0 && sources.sections[info.section].title_page) {
        kind = docx::HeaderFooterKind::First;
    } else if (sources.even_and_odd && info.number % 2 == 0) {
        kind = docx::HeaderFooterKind::Even;
    }
    const HeaderFooterSources::Section& section = sources.sections[info.section];
    return {section.headers[kind_index(kind)], section.footers[kind_index(kind)]};
}

// Stacks the blocks downwards, with h as the y where the next one begins, in pixels. Blocks that
// are neither paragraphs nor tables take no room. Spacing between paragraphs adds up: 10 points
// after one and 6 before the next leave 16.
HeaderFooterContent layout_header_footer_content(LayoutSession& session, const docx::Styles& styles,
                                                 const docx::Body& body, float width) {
    HeaderFooterContent out;
    const float s = px_per_point(session.view);
    float h = 0;
    for (const docx::BlockPtr& block : body.blocks) {
        if (!block) continue;
        if (const docx::Paragraph* paragraph = block->paragraph()) {
            const docx::ParagraphProps props =
                docx::resolve_paragraph_props(styles, header_style_of(*paragraph), paragraph->ppr);
            const ParagraphRuns runs = collect_paragraph_runs(session, styles, *paragraph, props);
            // Negative indents count as zero, which keeps lines from starting left of the text
            // area.
            const float left = std::max(props.indent_left, 0.0F) * s;
            const float right = std::max(props.indent_right, 0.0F) * s;
            // With a width of 100 and indents of 40 on both sides, 20 would remain; the lines are
            // broken at 40 and may run into the right indent.
            const float line_width = std::max(width - left - right, kMinLineWidth);
            const ParagraphLines lines = layout_runs(session, runs.runs, runs.mark, props, line_width, {});
            h += props.space_before * s;
            for (const LineLayout& line : lines.lines) out.lines.push_back({left + line.x, h + line.y, line.galley()});
            h += lines.height + props.space_after * s;
        } else if (const docx::ElementBlock* element = block->element(); element && element->table) {
            auto table = std::make_shared<const TableLayout>(layout_table(session, styles, *element->table, width));
            // Read before the pointer is moved into the list, after which it is null.
            const float height = table->height;
            out.tables.push_back({0, h, std::move(table)});
            h += height;
        }
    }
    out.height = h;
    return out;
}

float header_footer_width(const PageFrame& frame, const ViewFlags& view) {
    return frame.setup.text_width() * px_per_point(view);
}

void place_header_footer(HeaderFooterLayout& out, const HeaderFooterContent& content, const PageFrame& frame,
                         bool is_footer, const ViewFlags& view) {
    const float s = px_per_point(view);
    const float left = frame.page_rect.left + frame.setup.margin_left * s;
    // A footer is hung by its lower edge, so taller content grows upwards: page bottom 1000,
    // distance 36 and height 20 at scale 1 give a top of 944. A header grows downwards from its
    // fixed top.
    const float top = is_footer ? frame.page_rect.bottom - frame.setup.footer * s - content.height
                                : frame.page_rect.top + frame.setup.header * s;
    for (const PlacedTable& table : content.tables) out.tables.push_back({left, top + table.y, table.layout});
    for (const PlacedGalley& line : content.lines) out.lines.push_back({left + line.x, top + line.y, line.galley});
}

// Distances and heights are both in points here, so they can be summed: a header 36 from the edge
// and 30 tall needs 66. The largest sum among the section's page kinds is kept.
std::vector<SectionChrome> section_chrome(LayoutSession& session, const docx::Document& document) {
    const HeaderFooterSources sources = header_footer_sources(document);
    const std::vector<docx::SectionEntry> entries = docx::section_entries(document.body);
    const float s = px_per_point(session.view);
    std::map<std::pair<std::string, float>, float> heights;  // points, by part and width
    const auto height_of = [&](const std::string& id, float width) {
        // The entry is made with height 0 before the part is read, so a part without a body takes
        // no height and is not looked up again.
        const auto [found, made] = heights.try_emplace({id, width}, 0.0F);
        if (!made) return found->second;
        if (std::optional<docx::Body> body = docx::header_footer_body(document.package, id)) {
            // Page numbers are not known until the body has been laid out, which itself needs
            // these heights, so the fields are filled from a default value.
            docx::fill_page_fields(*body, {});
            found->second = layout_header_footer_content(session, document.styles, *body, width).height / s;
        }
        return found->second;
    };
    std::vector<SectionChrome> chrome;
    chrome.reserve(entries.size());
    for (std::size_t k = 0; k < entries.size() && k < sources.sections.size(); ++k) {
        const docx::PageSetup setup =
            page_setup_for_view(docx::PageSetup::from_sect_pr(entries[k].sect_pr), session.view);
        const float width = setup.text_width() * s;
        SectionChrome& room = chrome.emplace_back();
        // A section's first page, an odd page and an even page after it.
        for (const auto& [index, number] : {std::pair<std::size_t, std::uint32_t>{0, 1}, {1, 3}, {1, 2}}) {
            // Index 0 picks the first kind on a title page; after that only the parity of the
            // number counts. Number 2 picks the even kind when even and odd pages differ, else the
            // default like 3.
            PageNumberInfo page;
            page.section = k;
            page.index_in_section = index;
            page.number = number;
            const PageHeaderFooter parts = page_header_footer(sources, page);
            if (parts.header) room.top = std::max(room.top, setup.header + height_of(*parts.header, width));
            if (parts.footer) room.bottom = std::max(room.bottom, setup.footer + height_of(*parts.footer, width));
        }
    }
    return chrome;
}

HeaderFooterLayout layout_page_header_footer(LayoutSession& session, const docx::Document& document,
                                             const PageFrame& frame, const PageNumberInfo& info) {
    // A new cache holds nothing to compare with, so zeros do for the id and revision.
    return HeaderFooterCache().layout(session, document, 0, 0, frame, info);
}

}  // namespace voru

/*
 * Compares a wanted list of tab stops with the stops the first selected paragraph has from its
 * style alone, and expresses the difference as one w:tabs element. That element is built once,
 * before the edit starts, and then put into the properties of each selected paragraph. When there
 * is no difference, the property is removed instead.
 */
#include "voru/editor/format/paragraphs/ruler_tabs.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/schema_order.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"
#include "voru/editor/format/paragraphs/ruler_edits.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace voru {

namespace {

constexpr float kSameStopDistance = 0.05F;  // points
// Indexed by the numeric value of a stop's alignment, so the order must follow that enum;
// kLeaderNames is tied to the leader enum in the same way.
constexpr std::array<std::string_view, 5> kKindNames{"left", "center", "right", "decimal", "bar"};
constexpr std::array<std::string_view, 6> kLeaderNames{"", "dot", "hyphen", "underscore", "heavy", "middleDot"};

bool same_stop(const docx::TabStop& a, const docx::TabStop& b) {
    return std::fabs(a.position - b.position) < kSameStopDistance && a.alignment == b.alignment;
}

bool has_same(std::span<const docx::TabStop> list, const docx::TabStop& stop) {
    return std::ranges::any_of(list, [&](const docx::TabStop& other) { return same_stop(stop, other); });
}

void append_attribute(std::string& out, std::string_view name, std::string_view value) {
    out.append(" ").append(name).append("=\"").append(value).append("\"");
}

void append_tab(std::string& out, std::string_view kind, std::string_view leader, float position) {
    out.append("<w:tab");
    append_attribute(out, "w:val", kind);
    // Index 0 of kLeaderNames is empty, and clear entries pass an empty leader too; both leave the
    // attribute out.
    if (!leader.empty()) append_attribute(out, "w:leader", leader);
    append_attribute(out, "w:pos", std::to_string(points_to_twips(position)));
    out.append("/>");
}

}  // namespace

std::optional<std::string> tabs_element(std::span<const docx::TabStop> stops,
                                        std::span<const docx::TabStop> inherited) {
    std::string entries;
    // A changed kind counts as a different stop: inherited left at 36 pt against wanted center at
    // 36 pt gives a clear entry at 720 and then a center entry at 720.
    for (const docx::TabStop& stop : inherited)
        if (!has_same(stops, stop)) append_tab(entries, "clear", "", stop.position);
    for (const docx::TabStop& stop : stops)
        if (!has_same(inherited, stop))
            append_tab(entries, kKindNames[static_cast<std::size_t>(stop.alignment)],
                       kLeaderNames[static_cast<std::size_t>(stop.leader)], stop.position);
    if (entries.empty()) return std::nullopt;
    return "<w:tabs>" + entries + "</w:tabs>";
}

void write_ruler_tab_stops(Editor& editor, std::vector<docx::TabStop> stops) {
    const docx::Paragraph* first = editor.first_selected_paragraph();
    if (!first) return;
    docx::sort_tab_stops(stops);
    // The empty third argument leaves the paragraph's own properties out, so its present w:tabs
    // cannot count as inherited.
    const docx::ParagraphProps from_style = docx::resolve_paragraph_props(editor.document().styles, first->style, "");
    const std::optional<std::string> element = tabs_element(stops, from_style.tabs);
    edit_selected_paragraphs(editor, [&](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        if (!docx::paragraph_at(blocks, index)) return;
        docx::Paragraph& paragraph = docx::mutable_paragraph(blocks[index]);
        paragraph.ppr = docx::set_property_child(paragraph.ppr, "w:pPr", "w:tabs", element, docx::PPR_CHILD_ORDER);
    });
}

}  // namespace voru

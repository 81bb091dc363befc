/*
 * Gathers what the page painters need from the document's XML into one record, and caches that
 * record between frames. The background comes from the text before the body, the per-section lists
 * from the section entries, and the paragraph boxes from the blocks. The cache answers a request
 * in one of three ways: the kept record as it is, the kept record with a run of boxes replaced, or
 * a full reading. A record already handed out is not altered while its holder keeps it.
 */
#include "voru/layout/paint/decorations/page_decorations.hpp"

#include "docx/sections/sections.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/xml_elements.hpp"
#include "voru/layout/paint/decorations/border_lines.hpp"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace voru {

namespace {

// The page colour, written before the body starts.
std::optional<platform::Rgba> background_of(const docx::Body& body) {
    if (!body.parsed) return std::nullopt;
    // The body writes its head unchanged, so the text before "<w:body" is the source's.
    const std::string head = body.source_between(0, body.head_end());
    const std::size_t body_start = head.find("<w:body");
    if (body_start == std::string_view::npos) return std::nullopt;
    // Cutting the head here confines the search to what precedes the body. The view points into
    // head, which therefore has to stay alive until the colour is parsed.
    const std::string_view before = std::string_view(head).substr(0, body_start);
    const auto element = docx::find_element_span(before, "w:background");
    if (!element) return std::nullopt;
    const auto colour = docx::attribute_value(
        docx::start_tag_of(before.substr(element->start, element->end - element->start)), "w:color");
    if (!colour) return std::nullopt;
    return decor_hex_to_colour(*colour);
}

}  // namespace

std::optional<LineNumbering> line_numbering_of(std::string_view sect_pr) {
    const auto tag = docx::find_child_start_tag(sect_pr, "w:lnNumType");
    if (!tag) return std::nullopt;
    // A missing attribute and one that is not a readable number look the same to the code below,
    // which then applies its default.
    const auto number = [&](std::string_view name) -> std::optional<std::uint32_t> {
        const auto value = docx::attribute_value(*tag, name);
        return value ? docx::read_uint32(*value) : std::nullopt;
    };
    LineNumbering numbering;
    numbering.distance = number("w:distance");
    numbering.count_by = std::max<std::uint32_t>(number("w:countBy").value_or(1), 1);
    // A w:start of 4 makes the first number 5, while a missing one gives 1, the same as a w:start
    // of 0.
    const auto start = number("w:start");
    // w:start counts from 0; the largest value stays the largest number.
    numbering.start = start ? (*start == UINT32_MAX ? UINT32_MAX : *start + 1) : 1;
    // Any other value, or none, leaves the default of restarting on each page.
    const auto restart = docx::attribute_value(*tag, "w:restart");
    if (restart == "newSection")
        numbering.restart = LineNumberRestart::EachSection;
    else if (restart == "continuous")
        numbering.restart = LineNumberRestart::Continuous;
    return numbering;
}

// Borders and line numbering are pushed in the order of the section entries, one entry each even
// when empty, because painters look them up by section index.
PageDecorations read_page_decorations(const docx::Document& document) {
    PageDecorations decorations;
    const std::vector<docx::SectionEntry> sections = docx::section_entries(document.body);
    decorations.background = background_of(document.body);
    for (const docx::SectionEntry& section : sections)
        decorations.page_borders.push_back(docx::parse_page_borders(section.sect_pr));
    decorations.watermarks = docx::section_watermarks(document);
    for (const docx::SectionEntry& section : sections)
        decorations.line_numbering.push_back(line_numbering_of(section.sect_pr));
    decorations.paragraph_boxes = read_paragraph_boxes(document);
    return decorations;
}

std::shared_ptr<const PageDecorations> PageDecorationsCache::get(const docx::Document& document,
                                                                 std::uint64_t document_id,
                                                                 std::uint64_t layout_generation,
                                                                 const std::optional<BlocksSplice>& splice) {
    if (decorations_ && document_id_ == document_id && layout_generation_ == layout_generation) return decorations_;
    // A splice is used only if it starts from the kept generation and its counts fit: 10 boxes
    // less 2 removed plus 3 inserted need 11 body blocks. The range test comes before the
    // subtraction, which is unsigned and would wrap if more were removed than exist. A failed test
    // leads to a full reading.
    const bool spliced = decorations_ && document_id_ == document_id && splice &&
                         splice->previous_generation == layout_generation_ &&
                         splice->first + splice->removed <= decorations_->paragraph_boxes.size() &&
                         decorations_->paragraph_boxes.size() - splice->removed + splice->inserted ==
                             document.body.blocks.size();
    if (spliced) {
        // Sections, parts and styles are as they were: only the boxes of the blocks move.
        // The record is changed in place when no frame holds it any more.
        if (decorations_.use_count() > 1) decorations_ = std::make_shared<PageDecorations>(*decorations_);
        // Taken only after the possible copy above; a reference made earlier would point into the
        // record that frames still hold.
        auto& boxes = decorations_->paragraph_boxes;
        const auto at = boxes.begin() + static_cast<std::ptrdiff_t>(splice->first);
        boxes.erase(at, at + static_cast<std::ptrdiff_t>(splice->removed));
        const auto read = read_paragraph_boxes(document, splice->first, splice->inserted);
        // The position is worked out again because erase invalidates the iterator used for it.
        boxes.insert(boxes.begin() + static_cast<std::ptrdiff_t>(splice->first), read.begin(), read.end());
        blocks_read_ += splice->inserted;
    } else {
        decorations_ = std::make_shared<PageDecorations>(read_page_decorations(document));
        blocks_read_ += document.body.blocks.size();
    }
    // Both keys are set after either kind of update, so the next splice is checked against this
    // generation.
    document_id_ = document_id;
    layout_generation_ = layout_generation;
    return decorations_;
}

}  // namespace voru

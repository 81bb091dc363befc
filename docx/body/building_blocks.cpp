/*
 * Lists the entries of a glossary document, looks one up by name, and finds the cover page among a
 * body's blocks. Listing and lookup both collect the spans of the entries first, then read each
 * entry's head, and skip an entry whose head is incomplete. The text is searched in place through
 * views, so it must stay alive during the call.
 */
#include "docx/body/building_blocks.hpp"

#include "docx/body/body.hpp"
#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/xml_elements.hpp"

namespace docx {

namespace {

constexpr std::string_view cover_page_gallery = R"(<w:docPartGallery w:val="Cover Pages"/>)";
constexpr std::string_view body_close = "</w:docPartBody>";

// What one w:docPart entry files: its decoded name and its gallery value.
struct EntryHead {
    std::string name;
    // Still undecoded and, like the category below, a view into the entry's text.
    std::string_view gallery;
    std::string_view category;  // the element text of w:category
};

std::string_view slice(std::string_view text, const ElementSpan& span) {
    return text.substr(span.start, span.end - span.start);
}

// Goes down from w:docPartPr to w:name and to the w:gallery in w:category. A missing step gives
// none; an empty name still counts as a name.
std::optional<EntryHead> entry_head(std::string_view entry) {
    const auto props = find_child_element(entry, "w:docPartPr");
    if (!props) return std::nullopt;
    const std::string_view props_xml = slice(entry, *props);
    const auto name_tag = find_child_start_tag(props_xml, "w:name");
    if (!name_tag) return std::nullopt;
    const auto name = attribute_value(*name_tag, "w:val");
    if (!name) return std::nullopt;
    const auto category = find_child_element(props_xml, "w:category");
    if (!category) return std::nullopt;
    const std::string_view category_xml = slice(props_xml, *category);
    const auto gallery_tag = find_child_start_tag(category_xml, "w:gallery");
    if (!gallery_tag) return std::nullopt;
    const auto gallery = attribute_value(*gallery_tag, "w:val");
    if (!gallery) return std::nullopt;
    return EntryHead{unescape_xml(*name), *gallery, category_xml};
}

// The w:docPart children of the first w:docParts, as spans of the whole text.
std::vector<ElementSpan> entry_spans(std::string_view glossary_xml) {
    std::vector<ElementSpan> spans;
    const auto parts = find_element_span(glossary_xml, "w:docParts");
    if (!parts) return spans;
    // Child offsets count from the start of w:docParts and are shifted to the whole text: with
    // w:docParts at 200, a child at 50 to 90 becomes 250 to 290.
    for (const ChildElement& child : child_elements(slice(glossary_xml, *parts)))
        if (child.name == "w:docPart") spans.push_back({parts->start + child.start, parts->start + child.end});
    return spans;
}

}  // namespace

std::optional<std::size_t> cover_page_index(const Body& body) {
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const ElementBlock* element = body.blocks[i]->element();
        if (!element || element->name != "w:sdt") continue;
        // The whole text of the control is searched, so the gallery element counts at any depth.
        if (body.block_xml(i).find(cover_page_gallery) != std::string::npos) return i;
    }
    return std::nullopt;
}

std::vector<BuildingBlock> building_blocks(const Package& package) {
    const auto name = related_part_name(package, "glossaryDocument");
    if (!name) return {};
    // A part that cannot be read becomes an empty text, which has no w:docParts and so yields no
    // entries.
    return parse_building_blocks(package.read_part_text(*name).value_or(""));
}

std::vector<BuildingBlock> parse_building_blocks(std::string_view glossary_xml) {
    std::vector<BuildingBlock> blocks;
    for (const ElementSpan& span : entry_spans(glossary_xml)) {
        const std::string_view entry = slice(glossary_xml, span);
        auto head = entry_head(entry);
        if (!head || (head->gallery != "autoTxt" && head->gallery != "docParts")) continue;
        BuildingBlock block;
        block.name = std::move(head->name);
        block.auto_text = head->gallery == "autoTxt";
        if (const auto tag = find_child_start_tag(head->category, "w:name"))
            if (const auto value = attribute_value(*tag, "w:val")) block.category = unescape_xml(*value);
        if (const auto body = find_child_element(entry, "w:docPartBody")) {
            const std::string_view body_xml = slice(entry, *body);
            const std::size_t gt = body_xml.find('>');
            // An empty-element or cut-off body leaves the block's body empty, but the entry is
            // still listed. The size test keeps the subtraction from wrapping around. With the
            // first bracket at 14 and a size of 37, the 16 characters of the end tag leave 6 from
            // offset 15.
            if (!body_xml.ends_with("/>") && body_xml.ends_with(body_close) &&
                gt + 1 + body_close.size() <= body_xml.size())
                block.body = body_xml.substr(gt + 1, body_xml.size() - body_close.size() - gt - 1);
        }
        blocks.push_back(std::move(block));
    }
    return blocks;
}

// Names are compared decoded, so an entry written with an escaped ampersand is found by the plain
// character. Of several entries with the same name the first is returned.
std::optional<ElementSpan> find_building_block(std::string_view glossary_xml, std::string_view name,
                                               BuildingBlockGallery gallery) {
    const std::string_view wanted = gallery == BuildingBlockGallery::AutoText ? "autoTxt" : "docParts";
    for (const ElementSpan& span : entry_spans(glossary_xml)) {
        const auto head = entry_head(slice(glossary_xml, span));
        if (head && head->name == name && head->gallery == wanted) return span;
    }
    return std::nullopt;
}

}  // namespace docx

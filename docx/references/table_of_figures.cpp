/*
 * Finds the paragraphs that hold a SEQ field for a label, turns them into table entries, and
 * writes or rewrites the TOC fields that list them. Inserting and updating share one path: collect
 * the entries, add bookmarks, fill in pages, build the entry paragraphs, restyle the text and
 * splice it into the body. An entry carries the index of its body block, the only link to the
 * caller's page numbers, so pages are filled in before a new table can shift the blocks. Updating
 * edits the serialized body, where field offsets hold only for the exact text they were parsed
 * from.
 */
#include "docx/references/table_of_figures.hpp"

#include "docx/body/block_text.hpp"
#include "docx/body/body_splice.hpp"
#include "docx/body/raw_runs.hpp"
#include "docx/document/document.hpp"
#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/references/reference_styles.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace docx {

namespace {

constexpr std::string_view kNoFiguresUpdateTarget = "There is no table of figures to update.";

// A "_Toc" bookmark among the raw runs of a paragraph, its name unescaped.
std::optional<std::string> caption_bookmark(std::span<const RawRun> runs) {
    constexpr std::string_view open = "<w:bookmarkStart";
    for (const RawRun& run : runs) {
        const std::string_view xml = trim_white_space(run.xml);
        if (!xml.starts_with(open) || xml.size() == open.size()) continue;
        // The character after the prefix must end the element name, otherwise a longer name such
        // as w:bookmarkStartX would pass. The size test in the line above keeps this index in
        // range.
        if (std::string_view("\t\n\r />").find(xml[open.size()]) == std::string_view::npos) continue;
        const auto name = attribute_value(xml, "w:name");
        if (!name) continue;
        std::string unescaped = unescape_xml(*name);
        // A bookmark with another name does not end the search; a later run may still hold a
        // "_Toc" one.
        if (unescaped.size() > 3 && unescaped.starts_with("_Toc")) return unescaped;
    }
    return std::nullopt;
}

FieldBlockParagraph figures_placeholder() {
    return {"", "<w:r><w:rPr><w:b/><w:bCs/><w:noProof/></w:rPr><w:t>No table of figures entries found.</w:t></w:r>"};
}

// An entry whose block lies past the end of `pages` keeps the page it has. With pages {1, 1, 2},
// an entry of block 2 gets "2" and one of block 3 stays unset, which lets an update fall back on
// the page shown before.
void fill_pages(std::vector<TocEntry>& entries, std::span<const std::uint32_t> pages) {
    for (TocEntry& entry : entries)
        if (entry.block_index < pages.size()) entry.page = std::to_string(pages[entry.block_index]);
}

}  // namespace

// The label must arrive already lower-cased. Fields are not filtered by depth, so a SEQ field
// nested in another one counts too.
bool is_caption_xml(std::string_view xml, std::string_view label_lower) {
    const FieldFilter seq = is_seq_of_label(std::string(label_lower));
    return std::ranges::any_of(parse_fields(xml),
                               [&](const Field& f) { return seq(f, parse_field_instruction(f.instruction)); });
}

std::vector<TocEntry> collect_caption_entries(const Document& document, std::string_view label) {
    const std::string label_lower = lower_case(label);
    std::vector<TocEntry> entries;
    const auto& blocks = document.body.blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = *blocks[i];
        std::optional<std::string> bookmark;
        if (block.paragraph()) {
            const std::vector<RawRun> runs = raw_runs_with_offsets(blocks, i);
            // Each raw run is tested by itself, so the field has to be readable from the XML of a
            // single run.
            if (std::ranges::none_of(runs, [&](const RawRun& run) { return is_caption_xml(run.xml, label_lower); }))
                continue;
            bookmark = caption_bookmark(runs);
        } else if (const ElementBlock* element = block.element(); element && element->name == "w:p") {
            // A w:p held as a plain element is tested on its whole serialized text instead of run
            // by run.
            const std::string xml = document.body.block_xml(i);
            if (!is_caption_xml(xml, label_lower)) continue;
        } else {
            continue;
        }
        std::string text = normalized_heading_text(shown_text(block));
        // A caption whose text is empty after normalizing would give a blank line in the table, so
        // it is left out.
        if (text.empty()) continue;
        entries.push_back(TocEntry{
            .text = std::move(text), .bookmark = std::move(bookmark), .page = {}, .block_index = i, .level = 1});
    }
    return entries;
}

std::optional<std::string> toc_caption_label(const FieldInstruction& instruction) {
    if (instruction.name != "TOC") return std::nullopt;
    // A switch without a value and one with an empty quoted value read alike.
    const FieldSwitch* chosen = instruction.find_switch("\\c");
    // An empty \c value counts as absent: TOC \c "" \a "Figure" gives Figure. A TOC with neither
    // value gives nothing, which keeps an ordinary table of contents out of the update.
    if (!chosen || chosen->value.empty()) chosen = instruction.find_switch("\\a");
    if (!chosen || chosen->value.empty()) return std::nullopt;
    return chosen->value;
}

std::vector<FieldBlockParagraph> figure_entry_paragraph(std::span<const TocEntry> entries, std::string_view instruction,
                                                        std::uint32_t tab_position) {
    constexpr std::string_view toc_style = R"(<w:pStyle w:val="TOC1"/>)";
    constexpr std::string_view figure_style = R"(<w:pStyle w:val="TableofFigures"/>)";
    const TocSwitches s = parse_toc_switches(instruction);
    std::vector<FieldBlockParagraph> pairs;
    pairs.reserve(entries.size());
    for (const TocEntry& entry : entries) {
        std::string xml = toc_entry_paragraph(entry, s.hyperlinks, s.omit_page_numbers, tab_position, "");
        // The position moves past the inserted style before the next search, so each replacement
        // is made once and the loop always advances.
        for (std::size_t at = xml.find(toc_style); at != std::string::npos; at = xml.find(toc_style, at))
            xml.replace(at, toc_style.size(), figure_style), at += figure_style.size();
        std::string_view inner = xml;
        // Strips the outer tags, 5 characters in front and 6 behind, hence 11. The size test keeps
        // the subtraction from wrapping around.
        if (inner.size() >= 11 && inner.starts_with("<w:p>") && inner.ends_with("</w:p>"))
            inner = inner.substr(5, inner.size() - 11);
        const std::size_t ppr_end = inner.find("</w:pPr>");
        // The properties keep their closing tag and the rest becomes the runs. Without leading
        // properties the whole content goes into the runs.
        if (inner.starts_with("<w:pPr>") && ppr_end != std::string_view::npos) {
            const std::size_t split = ppr_end + std::string_view("</w:pPr>").size();
            pairs.push_back({std::string(inner.substr(0, split)), std::string(inner.substr(split))});
        } else {
            pairs.push_back({"", std::string(inner)});
        }
    }
    return pairs;
}

std::string build_table_of_figures(std::span<const TocEntry> entries, std::string_view instruction,
                                   std::uint32_t tab_position) {
    const std::vector<FieldBlockParagraph> pairs = figure_entry_paragraph(entries, instruction, tab_position);
    FieldBlockContext context;
    context.end_in_own_paragraph = true;
    return field_block_xml(instruction, pairs, figures_placeholder(), false, context);
}

std::expected<std::size_t, std::string> insert_table_of_figures(Document& document, std::size_t before,
                                                                std::string_view label,
                                                                std::span<const std::uint32_t> pages,
                                                                std::uint32_t tab_position) {
    // The switches are read back from this text when the entries are built, so a change here
    // alters both the stored field and the look of its entries.
    const std::string instruction = "TOC \\h \\z \\c " + quote_field_argument(label);
    std::vector<TocEntry> entries = collect_caption_entries(document, label);
    const ReferenceStyles styles = ensure_reference_styles(document, {"TableofFigures"});
    add_toc_bookmarks(document, entries);
    fill_pages(entries, pages);
    if (!insert_xml_at_body_child(document.body, before,
                                  styles.restyled(build_table_of_figures(entries, instruction, tab_position))))
        return std::unexpected("There are no " + lower_case(label) + " captions to list.");
    // Zero is a success: the table then holds the placeholder.
    return entries.size();
}

std::expected<std::size_t, std::string> update_tables_of_figures(Document& document,
                                                                 std::span<const std::uint32_t> pages,
                                                                 std::uint32_t tab_position) {
    // Every top-level table of figures with its label.
    const auto tables = [](std::string_view xml) {
        std::vector<std::pair<Field, std::string>> found;
        for (Field& field : parse_fields(xml)) {
            // A nested field lies inside the text of its outer field, so taking both would make
            // their edits overlap.
            if (field.depth != 0) continue;
            if (auto label = toc_caption_label(parse_field_instruction(field.instruction)))
                found.emplace_back(std::move(field), std::move(*label));
        }
        return found;
    };
    // This first pass supplies only the labels, and leaves before anything in the document has
    // been changed when there is no table.
    const auto before = tables(document.body.to_xml());
    if (before.empty()) return std::unexpected(std::string(kNoFiguresUpdateTarget));

    // The captions of each label once, labels that differ only in case taken as one.
    std::vector<std::string> labels;
    // Runs parallel to `labels`: the list at an index belongs to the label at that index.
    std::vector<std::vector<TocEntry>> entries;
    for (const auto& table : before) {
        if (std::ranges::any_of(labels,
                                [&](const std::string& l) { return equal_ignoring_ascii_case(l, table.second); }))
            continue;
        labels.push_back(table.second);
        entries.push_back(collect_caption_entries(document, table.second));
        add_toc_bookmarks(document, entries.back());
        fill_pages(entries.back(), pages);
    }
    const ReferenceStyles styles = ensure_reference_styles(document, {"TableofFigures"});

    // The tables found again after the captions got their bookmarks.
    const std::string xml = document.body.to_xml();
    std::vector<TextEdit> edits;
    for (const auto& [field, label] : tables(xml)) {
        const auto of_label =
            std::ranges::find_if(labels, [&](const std::string& l) { return equal_ignoring_ascii_case(l, label); });
        if (of_label == labels.end()) continue;
        // A copy for each table, since two tables of one label can show different old pages and
        // must not fill in each other's entries.
        std::vector<TocEntry> listed = entries[static_cast<std::size_t>(of_label - labels.begin())];
        const auto old_pages = cached_pageref_pages(std::string_view(xml).substr(field.start, field.end - field.start));
        for (TocEntry& entry : listed) {
            // A page from the caller wins over the old one. The bookmark name is the key into the
            // old pages, so an entry without one cannot be matched.
            if (entry.page || !entry.bookmark) continue;
            const auto old = std::ranges::find(old_pages, *entry.bookmark, &std::pair<std::string, std::string>::first);
            if (old != old_pages.end()) entry.page = old->second;
        }
        // Each table is built from its own instruction, so two tables of one label can differ in
        // links and page numbers.
        const auto pairs = figure_entry_paragraph(listed, field.instruction, tab_position);
        if (auto edit = insert_generated_block(xml, field, pairs, figures_placeholder(), false)) {
            edit->text = styles.restyled(edit->text);
            edits.push_back(std::move(*edit));
        }
    }
    // The edits are applied together because their offsets all refer to the same text; applying
    // one first would shift those after it.
    if (edits.empty() || !document.body.adopt_xml(apply_text_edits(xml, edits)))
        return std::unexpected(std::string(kNoFiguresUpdateTarget));
    return edits.size();
}

}  // namespace docx

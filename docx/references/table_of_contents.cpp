/*
 * Turns the heading paragraphs of a document body into a table of contents field and rebuilds such
 * a table in place. An instruction is parsed into switches, the switches pick the headings, and
 * each heading becomes a TocEntry that gains a bookmark and a page before it is written as a
 * paragraph. Inserting writes a whole content control, while updating replaces the entry
 * paragraphs and keeps the runs that open and close the field. Bookmarks have to be added before
 * the entries are written, because links and PAGEREF fields use their names. Adding them also
 * shifts text offsets, so an update locates the table a second time afterwards.
 */
#include "docx/references/table_of_contents.hpp"

#include "docx/body/block_text.hpp"
#include "docx/body/body_splice.hpp"
#include "docx/body/field_chars.hpp"
#include "docx/document/document.hpp"
#include "docx/document/w_ids.hpp"
#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/references/bookmarks.hpp"
#include "docx/references/reference_styles.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <charconv>
#include <ranges>

namespace docx {

namespace {

// Shared by the failures of an update: no table found, a table whose field cannot be replaced, a
// locked one, and a new body text that is not adopted.
constexpr std::string_view kNoContentsUpdateTarget = "There is no table of contents to update.";

// An optional "+" then digits, at most 255.
std::optional<std::uint8_t> read_uint8(std::string_view text) {
    // The value is read at 32 bits first, so 256 is rejected here and not wrapped to 0 by the
    // cast.
    const auto value = read_uint32(text);
    if (!value || *value > 255) return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

// Keeps style names within TOC1 to TOC9: level 0 gives 1 and level 12 gives 9.
std::uint8_t clamp_level(std::uint8_t level) { return std::clamp<std::uint8_t>(level, 1, 9); }

// The outline level a paragraph style gives, or none when it gives no heading level. The inner
// rule for undefined styles and the chain search for defined ones never mix: a defined style
// called "Heading2" counts only through the outline levels in its chain.
std::optional<std::uint8_t> style_chain_level(const Styles& styles, std::string_view id) {
    if (!styles.find(id)) {
        // A style id the document does not define still counts by its name, in any ASCII case:
        // "Heading2" and "heading 2" both give 2, while "Heading10" gives none because 10 is above
        // 9.
        if (id.size() < 7 || !equal_ignoring_ascii_case(id.substr(0, 7), "heading")) return std::nullopt;
        const auto n = read_uint8(trim_white_space(id.substr(7)));
        if (!n || *n < 1 || *n > 9) return std::nullopt;
        return n;
    }
    // The chain is read from its back end, and the first readable outline level decides. Body text
    // counts as readable, so it ends the search with no level and the remaining styles are not
    // asked.
    for (const std::size_t index : styles.based_on_chain(id, "paragraph") | std::views::reverse)
        if (const auto level = ppr_outline_level(styles.styles[index].ppr)) return level->level;
    return std::nullopt;
}

// Finds a bookmark that can be reused, so that a heading which already has a "_Toc" name does not
// get a second one. The first match in run order wins.
std::optional<std::string> toc_bookmark_of(const Paragraph& paragraph) {
    for (const Run& run : paragraph.runs) {
        if (!run.raw) continue;
        const std::string_view xml = trim_white_space(*run.raw);
        constexpr std::string_view open = "<w:bookmarkStart";
        if (!xml.starts_with(open) || xml.size() == open.size()) continue;
        // The character after the tag name must end that name, otherwise a longer element name
        // with the same beginning would match.
        if (std::string_view("\t\n\r />").find(xml[open.size()]) == std::string_view::npos) continue;
        const auto name = attribute_value(xml, "w:name");
        if (name && name->starts_with("_Toc")) return std::string(*name);
    }
    return std::nullopt;
}

// Wraps content in a run that is hidden in web view and skipped by proofing. The content goes in
// as it is, so it must already be well-formed, escaped XML.
std::string hidden_run(std::string_view content) {
    return "<w:r><w:rPr><w:noProof/><w:webHidden/></w:rPr>" + std::string(content) + "</w:r>";
}

// A bookmark name as a field argument: quoted when it could change the instruction.
std::string pageref_argument(std::string_view name) {
    // A single token as long as the name itself means there is no white space anywhere, not even
    // at the ends. An empty name yields no such token and is quoted.
    const bool plain = split_at_white_space(name).size() == 1 && split_at_white_space(name)[0].size() == name.size() &&
                       name.find_first_of("\"\\") == std::string_view::npos;
    return plain ? std::string(name) : quote_field_argument(name);
}

// The index is not checked here; both callers compare the block with pages.size() first.
std::string page_text(std::span<const std::uint32_t> pages, std::size_t block) { return std::to_string(pages[block]); }

}  // namespace

// Works in two passes: the first turns control characters into spaces and drops U+FFFC, the second
// joins the remaining tokens with one space. A tab between a number and its title therefore
// becomes one space, and a text of nothing but such characters comes out empty.
std::string normalized_heading_text(std::string_view text) {
    std::string cleaned;
    for (std::size_t at = 0; at < text.size();) {
        const char32_t c = next_char_or_replacement(text, at);
        if (c == U'\uFFFC') continue;
        // Covers the C0 controls, DEL and the C1 controls; other characters are written back as
        // they were read.
        append_utf8(cleaned, c < 0x20 || (c >= 0x7F && c <= 0x9F) ? U' ' : c);
    }
    std::string out;
    for (const std::string_view token : split_at_white_space(cleaned)) {
        if (!out.empty()) out += ' ';
        out += token;
    }
    return out;
}

TocSwitches parse_toc_switches(std::string_view instruction) {
    const FieldInstruction parsed = parse_field_instruction(instruction);
    TocSwitches s;
    const FieldSwitch* o = parsed.find_switch("\\o");
    const bool u = parsed.has_switch("\\u");
    if (o) {
        const std::string_view range = o->value;
        // The range changes only when both ends can be read. A missing dash or an unreadable end,
        // as in "2" or "1-x", leaves the default 1 to 9.
        if (const auto dash = range.find('-'); dash != std::string_view::npos) {
            const auto lo = read_uint8(trim_white_space(range.substr(0, dash)));
            const auto hi = read_uint8(trim_white_space(range.substr(dash + 1)));
            if (lo && hi) {
                s.min_level = *lo;
                s.max_level = *hi;
            }
        }
        s.outline_levels = u;
    } else if (u) {
        s.use_levels = false;
        s.outline_levels = true;
    } else {
        s.use_levels = !parsed.has_switch("\\t");
    }
    s.hyperlinks = parsed.has_switch("\\h");
    s.omit_page_numbers = parsed.has_switch("\\n");
    return s;
}

// The stored value counts from zero, so 0 is level 1, 8 is level 9, and 9 or more is body text.
// The two kinds of empty result differ: no value at all lets a search through a style chain go on,
// while an OutlineLevel without a level ends it.
std::optional<OutlineLevel> ppr_outline_level(std::string_view ppr) {
    const auto tag = find_child_start_tag(ppr, "w:outlineLvl");
    if (!tag) return std::nullopt;
    const auto val = attribute_value(*tag, "w:val");
    if (!val) return std::nullopt;
    const auto n = read_uint8(*val);
    if (!n) return std::nullopt;
    // This test comes before the addition, which keeps the result within 1 to 9.
    if (*n >= 9) return OutlineLevel{};
    return OutlineLevel{static_cast<std::uint8_t>(*n + 1)};
}

// For each block the paragraph's own outline level is tried first, if the switches allow it, and
// then the level of its style. The index stored in an entry counts skipped blocks too, since it is
// later used to look up both the page list and the body blocks.
std::vector<TocEntry> collect_headings(const Document& document, std::string_view instruction) {
    const TocSwitches s = parse_toc_switches(instruction);
    const auto in_range = [&](std::uint8_t level) { return level >= s.min_level && level <= s.max_level; };
    std::vector<TocEntry> entries;
    const auto& blocks = document.body.blocks;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const Block& block = *blocks[i];
        const Paragraph* paragraph = block.paragraph();
        const ElementBlock* element = block.element();
        if (element && element->name != "w:p") continue;
        // A block that is not a Paragraph is read as an element here without a null check, so a
        // block must be one or the other.
        const std::string_view ppr = paragraph ? paragraph->ppr.view() : std::string_view(element->ppr);
        const std::optional<std::string> style =
            paragraph ? std::optional<std::string>(paragraph->style) : element->style;

        std::optional<std::uint8_t> level;
        if (s.outline_levels) {
            if (const auto own = ppr_outline_level(ppr); own && own->level) {
                if (s.use_levels && !in_range(*own->level)) continue;
                level = own->level;
            }
        }
        if (!level) {
            if (!s.use_levels || !style || style->empty()) continue;
            level = style_chain_level(document.styles, *style);
            if (!level || !in_range(*level)) continue;
        }
        std::string text = normalized_heading_text(shown_text(block));
        // A heading with nothing to show gets no line in the table, and so no bookmark either.
        if (text.empty()) continue;
        // A w:p held as a plain element has no runs to search, so its entry stays without a
        // bookmark and is later written without link or PAGEREF.
        entries.push_back(TocEntry{.text = std::move(text),
                                   .bookmark = paragraph ? toc_bookmark_of(*paragraph) : std::nullopt,
                                   .page = std::nullopt,
                                   .block_index = i,
                                   .level = *level});
    }
    return entries;
}

// Only names that are "_Toc" plus a complete number count. With "_Toc100000005" and "_Tocabc"
// present the result is "_Toc100000006"; small numbers such as "_Toc7" do not lower the starting
// point.
std::string next_toc_bookmark_name(std::span<const std::string> names) {
    std::uint64_t largest = 100000000;
    for (const std::string& name : names) {
        if (!name.starts_with("_Toc")) continue;
        std::string_view rest = std::string_view(name).substr(4);
        // std::from_chars does not accept a leading plus sign, so it is removed first.
        if (rest.starts_with('+')) rest.remove_prefix(1);
        std::uint64_t n = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
        // Trailing characters, or a number too large for 64 bits, exclude the name from the
        // comparison.
        if (rest.empty() || ec != std::errc{} || end != rest.data() + rest.size()) continue;
        largest = std::max(largest, n);
    }
    return "_Toc" + std::to_string(largest + 1);
}

// Names and the first free id are taken from the body once, before anything is inserted. After
// that the function keeps both up to date itself: each new name joins the list and the id goes up
// by one, which keeps the new bookmarks distinct from each other.
void add_toc_bookmarks(Document& document, std::vector<TocEntry>& entries) {
    // Saves writing out the whole body when there is nothing to add.
    if (std::ranges::all_of(entries, [](const TocEntry& e) { return e.bookmark.has_value(); })) return;
    const std::string xml = document.body.to_xml();
    std::vector<std::string> names;
    for (Bookmark& b : list_bookmarks(xml)) names.push_back(std::move(b.name));
    std::uint32_t id = next_free_w_id(document.package, xml);
    auto& blocks = document.body.blocks;
    for (TocEntry& entry : entries) {
        // Entries can come from any caller, so an index past the end of the body is skipped and
        // not followed.
        if (entry.bookmark || entry.block_index >= blocks.size()) continue;
        const Paragraph* paragraph = blocks[entry.block_index]->paragraph();
        if (!paragraph) continue;
        // The offset is counted in characters over the text of the runs, before either marker goes
        // in.
        std::size_t chars = 0;
        for (const Run& run : paragraph->runs) chars += char_count(run.text);
        std::string name = next_toc_bookmark_name(names);
        // The end marker goes in behind the last character, then the start marker at offset 0.
        // Both carry the same id, which is what pairs them.
        Body::insert_run_xml(blocks, entry.block_index, chars, "<w:bookmarkEnd w:id=\"" + std::to_string(id) + "\"/>");
        Body::insert_run_xml(blocks, entry.block_index, 0, bookmark_start_xml(id, name));
        names.push_back(name);
        entry.bookmark = std::move(name);
        ++id;
    }
}

// Levels are clamped just as in toc_entry_paragraph, so the ids listed match the styles the
// entries refer to. Duplicates are dropped: levels 1, 2, 1 give TOC1 and TOC2.
std::vector<std::string> toc_style_ids(std::span<const TocEntry> entries, bool with_heading) {
    std::vector<std::string> ids;
    if (with_heading) ids.emplace_back("TOCHeading");
    for (const TocEntry& entry : entries) {
        std::string id = "TOC" + std::to_string(clamp_level(entry.level));
        if (std::ranges::find(ids, id) == ids.end()) ids.push_back(std::move(id));
    }
    return ids;
}

// The prefix goes between the paragraph properties and the content, outside any hyperlink. It
// carries the runs that open the table's field, so it must be complete run XML.
std::string toc_entry_paragraph(const TocEntry& entry, bool hyperlinks, bool omit_page_numbers,
                                std::uint32_t tab_position, std::string_view prefix) {
    const std::string tabs = omit_page_numbers ? std::string()
                                               : "<w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"" +
                                                     std::to_string(tab_position) + "\"/></w:tabs>";
    const std::string text_run =
        "<w:r><w:rPr><w:noProof/></w:rPr><w:t xml:space=\"preserve\">" + escape_xml_text(entry.text) + "</w:t></w:r>";
    std::string page_part;
    if (!omit_page_numbers) {
        // Without a page the PAGEREF field is still written, with an empty result between its
        // separate and end characters.
        const std::string page_run = entry.page ? hidden_run("<w:t>" + escape_xml_text(*entry.page) + "</w:t>") : "";
        page_part = hidden_run("<w:tab/>");
        if (entry.bookmark) {
            page_part += hidden_run("<w:fldChar w:fldCharType=\"begin\"/>");
            // The two encodings nest: the name is first quoted for the field syntax, then the
            // result is escaped for XML.
            page_part += hidden_run("<w:instrText xml:space=\"preserve\"> PAGEREF " +
                                    escape_xml_text(pageref_argument(*entry.bookmark)) + " \\h </w:instrText>");
            page_part += hidden_run("<w:fldChar w:fldCharType=\"separate\"/>");
            page_part += page_run;
            page_part += hidden_run("<w:fldChar w:fldCharType=\"end\"/>");
        } else {
            // Without a bookmark there is nothing for a PAGEREF to point at, so the page number is
            // plain text.
            page_part += page_run;
        }
    }
    std::string content;
    // A link needs a bookmark as its anchor; without one the same runs stand directly in the
    // paragraph.
    if (hyperlinks && entry.bookmark) {
        content = "<w:hyperlink w:anchor=\"" + escape_xml_attribute(*entry.bookmark) + "\" w:history=\"1\">" +
                  text_run + page_part + "</w:hyperlink>";
    } else {
        content = text_run + page_part;
    }
    return "<w:p><w:pPr><w:pStyle w:val=\"TOC" + std::to_string(clamp_level(entry.level)) + "\"/>" + tabs +
           "<w:rPr><w:noProof/></w:rPr></w:pPr>" + std::string(prefix) + content + "</w:p>";
}

// The opening runs appear exactly once, in the first paragraph, because one field spans all
// entries. The placeholder carries them too, so the field end that follows still has its
// beginning.
std::string toc_entry_paragraphs(std::span<const TocEntry> entries, bool hyperlinks, bool omit_page_numbers,
                                 std::uint32_t tab_position, std::string_view begin_xml) {
    if (entries.empty()) {
        return "<w:p>" + std::string(begin_xml) +
               "<w:r><w:rPr><w:b/><w:bCs/><w:noProof/></w:rPr><w:t>No table of contents entries "
               "found.</w:t></w:r></w:p>";
    }
    std::string out;
    for (std::size_t i = 0; i < entries.size(); ++i)
        out += toc_entry_paragraph(entries[i], hyperlinks, omit_page_numbers, tab_position, i == 0 ? begin_xml : "");
    return out;
}

// The entries are shaped by the switches of the same instruction that is written into the field,
// so a later update of that field builds the same kind of lines. The opening runs go through the
// separate character; the last paragraph supplies the matching end.
std::string toc_block_xml(std::span<const TocEntry> entries, std::string_view instruction, std::uint32_t tab_position) {
    const TocSwitches s = parse_toc_switches(instruction);
    const std::string begin =
        "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText "
        "xml:space=\"preserve\"> " +
        escape_xml_text(trim_white_space(instruction)) +
        " </w:instrText></w:r><w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>";
    return "<w:sdt><w:sdtPr><w:docPartObj><w:docPartGallery w:val=\"Table of Contents\"/><w:docPartUnique/>"
           "</w:docPartObj></w:sdtPr><w:sdtContent><w:p><w:pPr><w:pStyle w:val=\"TOCHeading\"/></w:pPr><w:r>"
           "<w:t>Contents</w:t></w:r></w:p>" +
           toc_entry_paragraphs(entries, s.hyperlinks, s.omit_page_numbers, tab_position, begin) +
           "<w:p><w:r><w:fldChar w:fldCharType=\"end\"/></w:r></w:p></w:sdtContent></w:sdt>";
}

namespace {

// Where the field's end run starts when the paragraph `last` that holds it also holds
// the old last entry before it, as other programs write a table: the end and what
// follows it then close the new last paragraph, and the old entry goes. None when the
// end stands in a paragraph of its own.
std::optional<std::size_t> end_after_last_entry(std::string_view xml, std::pair<std::size_t, std::size_t> last,
                                                std::size_t end_run) {
    // Offsets passed in and returned count from the start of the whole text, not of this
    // paragraph.
    const std::string_view paragraph = xml.substr(last.first, last.second - last.first);
    if (!starts_with_tag(paragraph, "w:p") || !paragraph.ends_with("</w:p>") || end_run < last.first ||
        end_run >= last.second)
        return std::nullopt;
    const std::optional<ElementSpan> properties = find_child_element(paragraph, "w:pPr");
    const std::size_t content = last.first + (properties ? properties->end : start_tag_of(paragraph).size());
    // Any markup between the properties and the end run means the old entry shares this paragraph.
    // With none, the paragraph holds the end first and can be kept whole.
    if (end_run <= content || xml.substr(content, end_run - content).find('<') == std::string_view::npos)
        return std::nullopt;
    return end_run;
}

// The texts are handed over in the order of the spans, so the begin and end positions of a field
// serve directly as indexes into the spans.
std::optional<TocLocation> toc_among(std::string_view xml, std::vector<std::pair<std::size_t, std::size_t>> spans) {
    std::vector<std::string_view> texts;
    for (const auto& [start, end] : spans) texts.push_back(xml.substr(start, end - start));
    const std::vector<CollectedField> fields = collect_complex_fields(texts, "TOC");
    if (fields.empty()) return std::nullopt;
    // Reported in the order of their end markers: the first to begin is the table.
    const auto first = std::ranges::min_element(fields, {}, &CollectedField::begin);
    return TocLocation{std::move(spans), first->instruction, first->begin, first->end};
}

}  // namespace

// Content controls are searched first, so a table inside one wins over a bare field earlier in the
// body. A control is recognized by the TOC field in its content, not by its gallery name.
std::optional<TocLocation> find_toc_sdt(std::string_view document_xml) {
    std::vector<ChildElement> children = body_child_elements(document_xml);
    std::erase_if(children, [](const ChildElement& c) { return c.name == "w:sectPr"; });
    for (const ChildElement& child : children) {
        const std::string_view text = document_xml.substr(child.start, child.end - child.start);
        if (!starts_with_tag(text, "w:sdt")) continue;
        const auto content = find_child_element(text, "w:sdtContent");
        if (!content) continue;
        const std::string_view inner = text.substr(content->start, content->end - content->start);
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        // Positions from the nested searches are relative, so three starts are added up. A control
        // at 100 with its content at 40 and a child at 20 to 80 gives the span 160 to 220 in the
        // document text.
        for (const ChildElement& c : child_elements(inner))
            spans.emplace_back(child.start + content->start + c.start, child.start + content->start + c.end);
        if (auto found = toc_among(document_xml, std::move(spans))) return found;
    }
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const ChildElement& c : children) spans.emplace_back(c.start, c.end);
    return toc_among(document_xml, std::move(spans));
}

// Scans the text for the field markers in turn: the word PAGEREF, the name after it, the separate
// character and the end character. Names are returned unescaped so that they compare equal to the
// bookmark names in the entries.
std::vector<std::pair<std::string, std::string>> cached_pageref_pages(std::string_view xml) {
    constexpr std::string_view separate = "w:fldCharType=\"separate\"";
    constexpr std::string_view end_marker = "w:fldCharType=\"end\"";
    std::vector<std::pair<std::string, std::string>> pages;
    std::size_t at = 0;
    while (true) {
        const std::size_t ref = xml.find("PAGEREF", at);
        if (ref == std::string_view::npos) break;
        const std::size_t after = ref + 7;
        std::string_view name;
        // Takes the first token after the keyword, ending at white space or at the next tag. While
        // the token is empty, one whole character is skipped, which also steps correctly over
        // multi-byte white space.
        for (std::size_t i = after; i < xml.size() && name.empty();) {
            std::size_t j = i;
            while (j < xml.size() && xml[j] != '<') {
                std::size_t k = j;
                if (is_white_space(next_char_or_replacement(xml, k))) break;
                j = k;
            }
            name = xml.substr(i, j - i);
            if (name.empty()) next_char_or_replacement(xml, j), i = j;
        }
        const std::size_t sep = xml.find(separate, after);
        if (sep == std::string_view::npos) break;
        const std::size_t end = xml.find(end_marker, sep + separate.size());
        if (end == std::string_view::npos) break;
        const std::string page(trim_white_space(xml_fragment_text(xml.substr(sep, end - sep))));
        if (!name.empty() && !page.empty()) pages.emplace_back(unescape_xml(name), page);
        // The search resumes behind the end marker, so the result text of this field is not
        // scanned again.
        at = end + end_marker.size();
    }
    return pages;
}

// Headings are collected before the table exists, so block indexes and `pages` both refer to the
// body as it was before the insertion.
std::expected<std::size_t, std::string> insert_table_of_contents(Document& document, std::size_t before,
                                                                 unsigned levels, std::span<const std::uint32_t> pages,
                                                                 std::uint32_t tab_position) {
    const std::string instruction = "TOC \\o \"1-" + std::to_string(std::clamp(levels, 1U, 9U)) + "\" \\h \\z \\u";
    std::vector<TocEntry> entries = collect_headings(document, instruction);
    const ReferenceStyles styles = ensure_reference_styles(document, toc_style_ids(entries, true));
    add_toc_bookmarks(document, entries);
    // A heading beyond the end of `pages` keeps no page, and its line ends with an empty PAGEREF
    // result.
    for (TocEntry& entry : entries)
        if (entry.block_index < pages.size()) entry.page = page_text(pages, entry.block_index);
    if (!insert_body_child_xml(document.body, before, styles.restyled(toc_block_xml(entries, instruction, tab_position))))
        return std::unexpected(std::string("The table of contents could not be inserted there."));
    return entries.size();
}

// Works in three stages: read the old table's instruction and pages, refresh styles, bookmarks and
// entries, then cut the new paragraphs into a fresh copy of the body text.
std::expected<std::size_t, std::string> update_table_of_contents(Document& document,
                                                                 std::span<const std::uint32_t> pages,
                                                                 std::uint32_t tab_position) {
    std::string xml = document.body.to_xml();
    auto location = find_toc_sdt(xml);
    if (!location) return std::unexpected(std::string(kNoContentsUpdateTarget));
    // These are copies, taken while the old table's offsets still fit the text; `xml` is replaced
    // further down.
    const auto old_pages = cached_pageref_pages(
        std::string_view(xml).substr(location->spans[location->first].first,
                                     location->spans[location->last].second - location->spans[location->first].first));

    std::vector<TocEntry> entries = collect_headings(document, location->instruction);
    const ReferenceStyles styles = ensure_reference_styles(document, toc_style_ids(entries, false));
    add_toc_bookmarks(document, entries);
    for (TocEntry& entry : entries) {
        // A page from the caller takes precedence. The old number is used only for blocks outside
        // `pages`, so an empty list keeps the numbers of headings whose bookmarks the old table
        // already cited.
        if (entry.block_index < pages.size()) {
            entry.page = page_text(pages, entry.block_index);
        } else if (entry.bookmark) {
            const auto old = std::ranges::find(old_pages, *entry.bookmark, &std::pair<std::string, std::string>::first);
            if (old != old_pages.end()) entry.page = old->second;
        }
    }

    // The bookmarks have changed the body, so the earlier text and spans no longer apply.
    xml = document.body.to_xml();
    location = find_toc_sdt(xml);
    // The replacement covers the children from the first up to, but not including, the last. A
    // field that begins and ends in the same child would leave an empty range.
    if (!location || location->first == location->last) return std::unexpected(std::string(kNoContentsUpdateTarget));
    const std::size_t from = location->spans[location->first].first;
    const std::size_t to = location->spans[location->last].first;
    // The runs that open the field: its begin run through its separate run.
    const std::vector<Field> fields = parse_fields(xml);
    // The range check ties the parsed field to the table just located. It must be an outermost
    // complex field that has a result, since the result's start marks where the opening runs stop.
    const auto field = std::ranges::find_if(fields, [&](const Field& f) {
        return !f.simple && f.depth == 0 && f.start >= from && f.start < to && f.result &&
               parse_field_instruction(f.instruction).name == "TOC";
    });
    // A locked table keeps the entries it shows.
    if (field == fields.end() || field->locked) return std::unexpected(std::string(kNoContentsUpdateTarget));
    // The opening runs are reused exactly as they stand, so the instruction keeps its text and
    // formatting.
    const std::string_view begin_xml = std::string_view(xml).substr(field->start, field->result->start - field->start);
    const TocSwitches s = parse_toc_switches(location->instruction);
    std::string paragraphs =
        styles.restyled(toc_entry_paragraphs(entries, s.hyperlinks, s.omit_page_numbers, tab_position, begin_xml));
    // Normally the last child stays whole, because it holds nothing but the end of the field and
    // what follows it.
    std::size_t kept_from = to;
    if (const std::optional<std::size_t> end_from =
            end_after_last_entry(xml, location->spans[location->last], field->result->end)) {
        constexpr std::string_view kParagraphEnd = "</w:p>";
        const std::size_t last_end = location->spans[location->last].second;
        // Moves the field end and what follows it into the last new paragraph, ahead of its
        // closing tag. With the old paragraph at 900 to 1000 and the end run at 950, the 44 bytes
        // from 950 to 994 move, the 6-byte closing tag is left behind, and copying resumes at
        // 1000.
        paragraphs.insert(paragraphs.rfind(kParagraphEnd),
                          std::string_view(xml).substr(*end_from, last_end - kParagraphEnd.size() - *end_from));
        kept_from = last_end;
    }
    std::string updated = xml.substr(0, from);
    updated += paragraphs;
    updated += std::string_view(xml).substr(kept_from);
    if (!document.body.adopt_xml(updated)) return std::unexpected(std::string(kNoContentsUpdateTarget));
    // Zero is a success too: the table then shows the placeholder paragraph.
    return entries.size();
}

}  // namespace docx

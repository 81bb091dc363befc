/*
 * Collects index marks from a document's XE fields and turns them into the paragraphs of an INDEX
 * field. gather_marks folds the marks into entries and subentries in document order;
 * build_index_blocks sorts them and has entry_line and index_page_runs write the text and page
 * part of a line. insert_index places a new field with that result in a two-column section, while
 * update_indexes rebuilds the top-level INDEX fields already there by their own switches. Both
 * take one page number per body block, and both pass the generated text through the style renames
 * before it goes into the body.
 */
#include "docx/references/index.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/document/document.hpp"
#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/references/reference_styles.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/sections/section_breaks.hpp"
#include "docx/sections/sections.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/sort_orders.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>
#include <unordered_map>

namespace docx {

namespace {

constexpr std::string_view kNoEntries = "No index entries found.";
constexpr std::string_view kNoUpdateTarget = "There is no index to update.";
constexpr std::uint32_t kColumnGap = 720;

// Quotes and colons escaped for an XE entry text; backslashes doubled so that the
// instruction reads back the text as written.
std::string escape_entry_text(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\\' || c == '"') out += '\\';
        // split_entry takes a bare colon as the break before a subentry, so a literal one is
        // written as \: and 9:30 goes out as 9\:30.
        if (c == ':')
            out += "\\:";
        else
            out += c;
    }
    return out;
}

// An XE entry argument split at its unescaped colons: (main, sub), each trimmed.
std::pair<std::string, std::string> split_entry(std::string_view argument) {
    std::vector<std::string> pieces(1);
    // The pair \: yields a literal colon and is consumed as one; a bare colon starts a new piece.
    // So a\:b:c gives the main text a:b and the subentry c. A backslash before another character
    // is kept as it stands.
    for (std::size_t i = 0; i < argument.size(); ++i) {
        const char c = argument[i];
        if (c == '\\' && i + 1 < argument.size() && argument[i + 1] == ':') {
            pieces.back() += ':';
            ++i;
        } else if (c == ':') {
            pieces.emplace_back();
        } else {
            pieces.back() += c;
        }
    }
    // pieces starts with one element, so pieces[0] exists even for an empty argument. Pieces after
    // the second are dropped: a:b:c gives a and b.
    return {std::string(trim_white_space(pieces[0])),
            pieces.size() > 1 ? std::string(trim_white_space(pieces[1])) : std::string()};
}

// The number a page text reads as: an unsigned 64-bit decimal with an optional "+".
std::optional<std::uint64_t> page_number(std::string_view text) {
    // from_chars accepts no plus sign, so one is taken off first.
    if (text.starts_with('+')) text.remove_prefix(1);
    std::uint64_t n = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text must be a number that fits. An empty text, 12a and a value above the 64-bit
    // range give no number, and index_page_runs then sorts the page behind the numbered ones.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return n;
}

std::string_view page_rpr(const IndexPage& page) {
    if (page.bold && page.italic) return "<w:rPr><w:b/><w:i/></w:rPr>";
    if (page.bold) return "<w:rPr><w:b/></w:rPr>";
    if (page.italic) return "<w:rPr><w:i/></w:rPr>";
    return "";
}

// Where the current mark's page or cross-reference goes: its main entry or one of the subentries.
// The pointers lead into elements of growing vectors, so they are set afresh for each mark and
// must not be kept past the next push_back.
struct Target {
    std::vector<IndexPage>* pages;
    std::vector<std::string>* cross_references;
};

// missing_pages turns true when a mark that needs a page lies in a block beyond the caller's page
// list. Its entry is still listed, without that page.
struct Gathered {
    std::vector<IndexEntry> entries;
    bool missing_pages = false;
};

// Marks are merged by exact text, so Apple and apple stay two entries. Fields other than XE, and
// marks with no argument or a blank main text, are passed over.
Gathered gather_marks(std::string_view xml, std::span<const std::uint32_t> pages) {
    Gathered out;
    std::unordered_map<std::string, std::size_t> main_index;
    // sub_index[i] maps the subentry texts of out.entries[i] to their positions. Both vectors must
    // grow together, or the pairing by position breaks.
    std::vector<std::unordered_map<std::string, std::size_t>> sub_index;
    for (const Field& field : parse_fields(xml)) {
        const FieldInstruction instruction = parse_field_instruction(field.instruction);
        if (instruction.name != "XE" || instruction.args.empty()) continue;
        auto [main, sub] = split_entry(instruction.args[0]);
        if (main.empty()) continue;
        // The current size is the position a new entry will take; for a known text try_emplace
        // ignores it and found holds the old position. The key is a copy of main, so main can
        // still be moved into the entry below.
        const auto [found, added] = main_index.try_emplace(main, out.entries.size());
        if (added) {
            out.entries.push_back(IndexEntry{.text = std::move(main)});
            sub_index.emplace_back();
        }
        IndexEntry& entry = out.entries[found->second];
        Target target{&entry.pages, &entry.cross_references};
        if (!sub.empty()) {
            auto& subs = sub_index[found->second];
            const auto [at, new_sub] = subs.try_emplace(sub, entry.subentries.size());
            if (new_sub) entry.subentries.push_back(IndexSubentry{.text = std::move(sub)});
            IndexSubentry& subentry = entry.subentries[at->second];
            target = {&subentry.pages, &subentry.cross_references};
        }
        const FieldSwitch* t = instruction.find_switch("\\t");
        // A mark with a cross-reference adds that text and no page number, so it cannot set
        // missing_pages.
        if (t && !t->value.empty()) {
            if (std::ranges::find(*target.cross_references, t->value) == target.cross_references->end())
                target.cross_references->push_back(t->value);
        } else if (field.first_block < pages.size()) {
            target.pages->push_back(IndexPage{.text = std::to_string(pages[field.first_block]),
                                              .bold = instruction.has_switch("\\b"),
                                              .italic = instruction.has_switch("\\i")});
        } else {
            out.missing_pages = true;
        }
    }
    return out;
}

FieldBlockParagraph entry_line(std::string_view style, std::string_view text, const std::vector<IndexPage>& pages,
                               const std::vector<std::string>& cross_references, std::string_view separator,
                               std::string_view tab_stops) {
    // Cross-references follow the text and precede the pages: Fruit with See Apples and See Pears
    // reads "Fruit. See Apples; See Pears".
    std::string shown(text);
    for (std::size_t i = 0; i < cross_references.size(); ++i)
        shown.append(i == 0 ? ". " : "; ").append(cross_references[i]);
    std::string content = text_run_xml(shown, "");
    // Without pages the separator is left out too, or the line would end in a stray comma or a tab
    // leader.
    if (!pages.empty()) content.append(separator).append(index_page_runs(pages, true));
    return {"<w:pPr><w:pStyle w:val=\"" + std::string(style) + "\"/>" + std::string(tab_stops) + "</w:pPr>",
            std::move(content)};
}

FieldBlockParagraph placeholder() { return {"", text_run_xml(kNoEntries, "")}; }

// update_indexes reads these switches back: the tab after \e asks for right-aligned pages, \h for
// letter headings, and \c gives the column count. A change here changes how an inserted index is
// later rebuilt.
std::string index_instruction() { return "INDEX \\e \"\t\" \\h \"A\" \\c \"2\" \\z \"3081\""; }

}  // namespace

std::string hidden_mark_runs(std::string_view instruction) {
    constexpr std::string_view rpr = "<w:rPr><w:vanish/></w:rPr>";
    std::string out;
    out.append("<w:r>").append(rpr).append(R"(<w:fldChar w:fldCharType="begin"/></w:r>)");
    // xml:space keeps the blanks around the instruction from being dropped when the document is
    // read.
    out.append("<w:r>").append(rpr).append(R"(<w:instrText xml:space="preserve"> )");
    out.append(escape_xml_text(instruction)).append(" </w:instrText></w:r>");
    out.append("<w:r>").append(rpr).append(R"(<w:fldChar w:fldCharType="end"/></w:r>)");
    return out;
}

// Writes the instruction in the form gather_marks reads. Main Fruit, sub Apple and bold give XE
// "Fruit:Apple" \b. The parts are trimmed first, so a blank subentry or cross-reference counts as
// none.
std::string xe_field_xml(const IndexMark& mark) {
    std::string_view main = trim_white_space(mark.main);
    const std::string_view sub = trim_white_space(mark.sub);
    const std::string_view cross_reference = trim_white_space(mark.cross_reference);
    // A backslash ending the main text would escape the colon before the subentry.
    if (!sub.empty())
        while (main.ends_with('\\')) main.remove_suffix(1);
    std::string entry = escape_entry_text(main);
    // This colon is added after both parts are escaped, so it stays bare and split_entry breaks
    // there.
    if (!sub.empty()) entry.append(":").append(escape_entry_text(sub));
    std::string instruction = "XE \"" + entry + "\"";
    if (!cross_reference.empty()) instruction.append(" \\t ").append(quote_field_argument(cross_reference));
    if (mark.bold) instruction.append(" \\b");
    if (mark.italic) instruction.append(" \\i");
    return hidden_mark_runs(instruction);
}

bool is_whole_word_at(std::span<const char32_t> chars, std::span<const char32_t> pattern, std::size_t position) {
    // The first test keeps the subtraction from wrapping below zero; adding position and the
    // pattern length instead could overflow.
    if (position > chars.size() || pattern.size() > chars.size() - position) return false;
    if (!std::ranges::equal(chars.subspan(position, pattern.size()), pattern)) return false;
    // A side with no neighbour passes. Looking for cat at position 0, "cats" fails on the s and
    // "cat." matches.
    if (position > 0 && is_alphanumeric(chars[position - 1])) return false;
    const std::size_t after = position + pattern.size();
    return after >= chars.size() || !is_alphanumeric(chars[after]);
}

std::string index_page_runs(std::vector<IndexPage> pages, bool merge_ranges) {
    // By number, texts that are no number after all numbers; repeats then stand
    // together in first-appearance order, since equal texts read as equal numbers.
    std::vector<std::pair<std::optional<std::uint64_t>, IndexPage>> keyed;
    keyed.reserve(pages.size());
    for (IndexPage& page : pages) keyed.emplace_back(page_number(page.text), std::move(page));
    // Texts without a number compare as equal to one another, so the stable sort leaves them at
    // the end in their given order.
    std::ranges::stable_sort(keyed, [](const auto& a, const auto& b) {
        if (a.first && b.first) return *a.first < *b.first;
        return a.first.has_value() && !b.first.has_value();
    });
    std::vector<std::pair<std::optional<std::uint64_t>, IndexPage>> unique;
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        // Pages with the same key stand together at the end of unique, so walking back over them
        // reaches all possible duplicates. Testing the last one alone is not enough: in plain 5,
        // bold 5, plain 5 the third repeats the first.
        std::size_t group = unique.size();
        while (group > 0 && unique[group - 1].first == keyed[i].first) --group;
        const auto same = [&](const auto& u) { return u.second == keyed[i].second; };
        if (std::ranges::none_of(std::span(unique).subspan(group), same)) unique.push_back(std::move(keyed[i]));
    }
    std::string out;
    for (std::size_t i = 0; i < unique.size();) {
        const auto& [number, first] = unique[i];
        std::size_t j = i + 1;
        // The range grows while the next number is one higher and looks the same. Plain 3, 4, 5, 7
        // give 3–5 and 7; with the 4 in bold all four stand alone. The test against the maximum
        // keeps the + 1 from wrapping to 0.
        if (merge_ranges && number) {
            while (j < unique.size() && unique[j].second.bold == first.bold &&
                   unique[j].second.italic == first.italic && unique[j].first &&
                   *unique[j - 1].first != std::numeric_limits<std::uint64_t>::max() &&
                   *unique[j].first == *unique[j - 1].first + 1)
                ++j;
        }
        if (!out.empty()) out += text_run_xml(", ", "");
        // Two pages already make a range, so 3 and 4 read 3–4.
        const std::string text = j - i >= 2 ? first.text + "\u2013" + unique[j - 1].second.text : first.text;
        out += text_run_xml(text, page_rpr(first));
        i = j;
    }
    return out;
}

IndexBlocks build_index_blocks(std::string_view document_xml, bool letter_headings, bool right_aligned,
                               std::span<const std::uint32_t> pages, std::uint32_t tab_position) {
    Gathered gathered = gather_marks(document_xml, pages);
    std::vector<IndexEntry>& entries = gathered.entries;
    const auto by_text = [](const auto& a, const auto& b) { return compare_index_entries(a.text, b.text); };
    // Stable sorting keeps texts that compare as equal in the order of their first marks.
    std::ranges::stable_sort(entries, by_text);
    for (IndexEntry& entry : entries) std::ranges::stable_sort(entry.subentries, by_text);

    // The tab run needs the tab stop in the paragraph properties, so the separator and tab_stops
    // must switch on the same flag.
    const std::string separator = right_aligned ? "<w:r><w:tab/></w:r>" : text_run_xml(", ", "");
    const std::string tab_stops = right_aligned ? "<w:tabs><w:tab w:val=\"right\" w:leader=\"dot\" w:pos=\"" +
                                                      std::to_string(tab_position) + "\"/></w:tabs>"
                                                : std::string();
    IndexBlocks out{.missing_pages = gathered.missing_pages};
    std::string heading;
    for (const IndexEntry& entry : entries) {
        if (letter_headings) {
            // gather_marks lets no empty main text through, so there is a character to read. at
            // ends up behind its last byte, which makes the substring one whole UTF-8 character.
            // Upper-casing puts apple and Avocado under one A.
            std::size_t at = 0;
            next_char_or_replacement(entry.text, at);
            std::string letter = upper_case(std::string_view(entry.text).substr(0, at));
            // The letter is compared with the previous heading alone, so the grouping rests on the
            // sort above. heading starts empty, which makes the first entry open a group.
            if (letter != heading) {
                out.paragraphs.push_back(
                    {R"(<w:pPr><w:pStyle w:val="IndexHeading"/></w:pPr>)", text_run_xml(letter, "")});
                heading = std::move(letter);
            }
        }
        out.paragraphs.push_back(
            entry_line("Index1", entry.text, entry.pages, entry.cross_references, separator, tab_stops));
        for (const IndexSubentry& sub : entry.subentries)
            out.paragraphs.push_back(
                entry_line("Index2", sub.text, sub.pages, sub.cross_references, separator, tab_stops));
    }
    return out;
}

// Two columns over 9360 twips are (9360 - 720) / 2 = 4320 wide. A count of 0 is taken as 1, which
// has no gap.
std::uint32_t index_column_width(std::uint32_t text_width, std::uint32_t columns) {
    columns = std::max(columns, 1U);
    // A large column count would overflow 32 bits here. Once the gaps are known to fit, the result
    // is at most text_width and the narrowing cast loses nothing.
    const std::uint64_t gaps = std::uint64_t{kColumnGap} * (columns - 1);
    if (gaps > text_width) return 0;
    return static_cast<std::uint32_t>((text_width - gaps) / columns);
}

std::expected<void, std::string> insert_index(Document& document, std::size_t before,
                                              std::span<const std::uint32_t> pages, std::uint32_t text_width) {
    Body& body = document.body;
    const ReferenceStyles styles = ensure_reference_styles(document, {"Index1", "Index2", "IndexHeading"});
    // The first index lists its entries without letter headings; a rebuild adds them.
    const IndexBlocks blocks = build_index_blocks(body.to_xml(), false, true, pages, index_column_width(text_width, 2));

    // The index gets a continuous two-column section of its own: a paragraph before it
    // ends the caret's section as it was, and the text after it continues on the page.
    const std::size_t last = body.blocks.empty() ? 0 : body.blocks.size() - 1;
    const std::size_t section = section_index_for_block(body, std::min(before, last));
    const std::vector<SectionEntry> sections = section_entries(body);
    // Without properties to copy, an empty w:sectPr still lets the added paragraph end a section.
    const std::string sect_pr = section < sections.size() && !trim_white_space(sections[section].sect_pr).empty()
                                    ? sections[section].sect_pr
                                    : std::string("<w:sectPr></w:sectPr>");
    FieldBlockContext context;
    context.sect_pr = set_section_columns(set_section_type(sect_pr, SectionBreak::Continuous), 2, false);

    std::string xml = "<w:p><w:pPr>" + sect_pr + "</w:pPr></w:p>";
    xml += styles.restyled(
        field_block_xml(index_instruction(), blocks.paragraphs, placeholder(), blocks.missing_pages, context));
    if (before >= body.blocks.size()) xml += "<w:p/>";
    if (!insert_xml_at_body_child(body, before, xml))
        return std::unexpected(std::string("The index could not be inserted there."));

    const std::vector<SectionEntry> after = section_entries(body);
    // Two section ends now stand before the remaining text. If section was 1, the part before the
    // index is still 1, the index is 2 and the rest is 3. The type in a w:sectPr says how its own
    // section begins, so the rest has to be made continuous to go on below the index.
    if (section + 2 < after.size())
        set_section_props(body, section + 2, set_section_type(after[section + 2].sect_pr, SectionBreak::Continuous));
    return {};
}

std::expected<std::size_t, std::string> update_indexes(Document& document, std::span<const std::uint32_t> pages,
                                                       std::uint32_t text_width) {
    // The edits hold positions in this copy, so it must stay as it is until apply_text_edits has
    // run. The indexes are all rebuilt from this one text and its marks.
    const std::string xml = document.body.to_xml();
    std::vector<TextEdit> edits;
    bool found = false;
    for (const Field& field : parse_fields(xml)) {
        if (field.depth != 0) continue;
        const FieldInstruction instruction = parse_field_instruction(field.instruction);
        if (instruction.name != "INDEX") continue;
        found = true;
        const FieldSwitch* e = instruction.find_switch("\\e");
        const FieldSwitch* c = instruction.find_switch("\\c");
        // A missing or unreadable \c counts as one column, and the number is held within 1 to 4.
        // Over 9360 twips, \c "9" becomes 4 columns of (9360 - 2160) / 4 = 1800, and the right tab
        // goes there.
        const auto columns = c ? read_uint32(c->value) : std::nullopt;
        const std::uint32_t width = index_column_width(text_width, std::clamp(columns.value_or(1), 1U, 4U));
        const IndexBlocks blocks =
            build_index_blocks(xml, instruction.has_switch("\\h"), e && e->value == "\t", pages, width);
        if (auto edit = insert_generated_block(xml, field, blocks.paragraphs, placeholder(), blocks.missing_pages))
            edits.push_back(std::move(*edit));
    }
    if (!found || edits.empty()) return std::unexpected(std::string(kNoUpdateTarget));
    // Styles are touched after the check above, so a document without an index to rebuild gains
    // none.
    const ReferenceStyles styles = ensure_reference_styles(document, {"Index1", "Index2", "IndexHeading"});
    // Restyling the edits alone leaves the style ids in the rest of the body as they are.
    for (TextEdit& edit : edits) edit.text = styles.restyled(edit.text);
    if (!document.body.adopt_xml(apply_text_edits(xml, edits))) return std::unexpected(std::string(kNoUpdateTarget));
    return edits.size();
}

}  // namespace docx

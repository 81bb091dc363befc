/*
 * Writes citation marks as hidden TA fields, gathers them back from the body's XML as authorities,
 * and lays these out as one table for each category. Inserting and updating both go through
 * build_table_of_authorities, which collects the marks afresh from the XML it is given. Pages come
 * from the caller as a list indexed by body block, and a mark whose block has no page flags the
 * table instead of failing. The \p switch carries the choice of "passim" from the inserted field
 * to later updates.
 */
#include "docx/references/table_of_authorities.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/document/document.hpp"
#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/references/reference_styles.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/sort_orders.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace docx {

namespace {

constexpr std::string_view kNoAuthoritiesEntries = "No table of authorities entries found.";
constexpr std::string_view kNoAuthoritiesUpdateTarget = "There is no table of authorities to update.";
// In twentieths of a point, the unit of a tab's position, so 1440 is one inch.
constexpr std::uint32_t kMinimumTab = 1440;
constexpr std::uint8_t kLastCategory = 16;

// Used for what is written, so 0 becomes 1 and 20 becomes 16. Reading goes through mark_category,
// which keeps 20.
std::uint8_t clamp_category(std::uint32_t category) {
    return static_cast<std::uint8_t>(std::clamp<std::uint32_t>(category, 1, kLastCategory));
}

// The category a mark's \c value names: 1 without a readable value, else the value.
std::uint8_t mark_category(const FieldInstruction& instruction) {
    const FieldSwitch* c = instruction.find_switch("\\c");
    const auto value = c ? read_uint32(c->value) : std::nullopt;
    // The limit of 255 comes before the cast so that it cannot wrap: "300" gives 1, not 44. Values
    // from 17 to 255 are kept as they are.
    if (!value || *value > 255 || *value <= 1) return 1;
    return static_cast<std::uint8_t>(*value);
}

// For category 2 this gives TOA \h \c "2" \p.
std::string toa_instruction(std::uint8_t category) {
    return "TOA \\h \\c \"" + std::to_string(clamp_category(category)) + "\" \\p";
}

// The paragraph handed over with every table, to stand in when it has no entries.
FieldBlockParagraph authorities_placeholder() { return {"", text_run_xml(kNoAuthoritiesEntries, "")}; }

}  // namespace

std::string authority_category_heading(std::uint8_t category) {
    static constexpr std::array<std::string_view, 7> kHeadings = {
        "Cases", "Statutes", "Other Authorities", "Rules", "Treatises", "Regulations", "Constitutional Provisions"};
    // Zero counts as category 1, which also keeps the index below from wrapping. Categories from 8
    // up have no name and are headed by their number, so 9 gives "9".
    if (category == 0) category = 1;
    if (category <= kHeadings.size()) return std::string(kHeadings[category - 1]);
    return std::to_string(category);
}

std::string ta_field_xml(const AuthorityMark& mark, bool short_form) {
    const std::string_view long_citation = trim_white_space(mark.long_citation);
    std::string_view short_text = trim_white_space(mark.short_citation);
    // The long citation stands in for a blank short one, so that a long and a short mark made from
    // the same data carry the same \s text. collect_ta_marks pairs them by that text.
    if (short_text.empty()) short_text = long_citation;
    std::string instruction;
    if (short_form) {
        // A short mark carries no category; it takes that of the authorities it matches.
        instruction = "TA \\s " + quote_field_argument(short_text);
    } else {
        instruction = "TA \\l " + quote_field_argument(long_citation) + " \\s " + quote_field_argument(short_text) +
                      " \\c " + std::to_string(clamp_category(mark.category));
    }
    return hidden_mark_runs(instruction);
}

// Works in two passes over the marks, since a short mark may stand before the long mark that
// defines its authority. Authorities come out in the order of their first long mark.
std::vector<Authority> collect_ta_marks(std::string_view document_xml) {
    std::vector<std::pair<FieldInstruction, std::size_t>> marks;
    for (const Field& field : parse_fields(document_xml)) {
        FieldInstruction instruction = parse_field_instruction(field.instruction);
        if (instruction.name == "TA" && !instruction.switches.empty())
            marks.emplace_back(std::move(instruction), field.first_block);
    }
    std::vector<Authority> authorities;
    // The category is part of the key, so one citation marked under categories 1 and 2 makes two
    // authorities.
    std::map<std::pair<std::string, std::uint8_t>, std::size_t> by_citation;
    for (const auto& [instruction, block] : marks) {
        const FieldSwitch* l = instruction.find_switch("\\l");
        if (!l) continue;
        std::string long_citation(trim_white_space(l->value));
        if (long_citation.empty()) continue;
        const FieldSwitch* s = instruction.find_switch("\\s");
        const std::uint8_t category = mark_category(instruction);
        // The present size is the index the new authority will get when it is pushed below. For a
        // citation already known, the stored index comes back and the first mark's short citation
        // stays.
        const auto [at, added] = by_citation.try_emplace({long_citation, category}, authorities.size());
        if (added) {
            authorities.push_back(Authority{.long_citation = std::move(long_citation),
                                            .short_citation = s ? std::string(trim_white_space(s->value)) : "",
                                            .category = category,
                                            .blocks = {}});
        }
        // Blocks are kept once for each mark, repeats included. The short marks are added after
        // all the long ones, so long marks in blocks 2 and 9 and a short one in block 5 give 2, 9,
        // 5.
        authorities[at->second].blocks.push_back(block);
    }
    // Several authorities may share a short citation, hence a multimap.
    std::multimap<std::string, std::size_t, std::less<>> by_short;
    for (std::size_t i = 0; i < authorities.size(); ++i) {
        const Authority& a = authorities[i];
        by_short.emplace(a.short_citation.empty() ? a.long_citation : a.short_citation, i);
    }
    for (const auto& [instruction, block] : marks) {
        const FieldSwitch* s = instruction.find_switch("\\s");
        if (instruction.has_switch("\\l") || !s) continue;
        const auto [from, to] = by_short.equal_range(trim_white_space(s->value));
        // A short mark counts for every authority with its text, whatever the category. One that
        // matches none is dropped.
        for (auto it = from; it != to; ++it) authorities[it->second].blocks.push_back(block);
    }
    return authorities;
}

// Only long marks create authorities, so a category counts as present only through a mark with a
// non-empty \l.
bool has_ta_category(std::string_view document_xml, std::uint8_t category) {
    return std::ranges::any_of(collect_ta_marks(document_xml),
                               [&](const Authority& a) { return a.category == category; });
}

IndexBlocks build_table_of_authorities(std::string_view document_xml, std::uint8_t category, bool passim,
                                       std::span<const std::uint32_t> pages, std::uint32_t tab_position) {
    std::vector<Authority> authorities = collect_ta_marks(document_xml);
    std::erase_if(authorities, [&](const Authority& a) { return a.category != category; });
    IndexBlocks out;
    // No authorities means no heading either, which leaves the caller's placeholder to fill the
    // table.
    if (authorities.empty()) return out;
    // Stable, so citations that compare equal stay in the order of their first marks.
    std::ranges::stable_sort(authorities, [](const Authority& a, const Authority& b) {
        return compare_index_entries(a.long_citation, b.long_citation);
    });
    // The right tab with its dot leader takes the tab character written after each citation, which
    // sets the pages at the right edge.
    const std::string ppr =
        R"(<w:pPr><w:pStyle w:val="TableofAuthorities"/><w:tabs><w:tab w:val="right" w:leader="dot" w:pos=")" +
        std::to_string(std::max(tab_position, kMinimumTab)) + R"("/></w:tabs></w:pPr>)";
    out.paragraphs.push_back({R"(<w:pPr><w:pStyle w:val="TOAHeading"/></w:pPr>)",
                              text_run_xml(authority_category_heading(category), "<w:rPr><w:b/></w:rPr>")});
    for (const Authority& authority : authorities) {
        std::vector<IndexPage> cited;
        for (const std::size_t block : authority.blocks) {
            if (block < pages.size())
                cited.push_back(IndexPage{.text = std::to_string(pages[block])});
            else
                out.missing_pages = true;
        }
        // Counts different pages, not marks: pages 3, 3, 4, 7 and 9 are four and are listed, while
        // adding 12 makes five and gives "passim". It must be built before `cited` is moved from
        // below.
        const std::set<std::string> distinct = [&] {
            std::set<std::string> texts;
            for (const IndexPage& page : cited) texts.insert(page.text);
            return texts;
        }();
        std::string content = text_run_xml(authority.long_citation + "\t", "");
        content +=
            passim && distinct.size() >= 5 ? text_run_xml("passim", "") : index_page_runs(std::move(cited), false);
        out.paragraphs.push_back({ppr, std::move(content)});
    }
    return out;
}

std::expected<std::size_t, std::string> insert_table_of_authorities(Document& document, std::size_t before,
                                                                    std::span<const std::uint32_t> pages,
                                                                    std::uint32_t text_width) {
    const ReferenceStyles styles = ensure_reference_styles(document, {"TableofAuthorities", "TOAHeading"});
    const std::string xml = document.body.to_xml();
    std::set<std::uint8_t> categories;
    for (const Authority& a : collect_ta_marks(xml))
        if (a.category <= kLastCategory) categories.insert(a.category);
    // Without a usable mark, one table for category 1 is still inserted, holding the placeholder,
    // and the result is 1.
    if (categories.empty()) categories.insert(1);
    std::string tables;
    for (const std::uint8_t category : categories) {
        // Passim is on here because toa_instruction writes \p.
        const IndexBlocks blocks = build_table_of_authorities(xml, category, true, pages, text_width);
        tables +=
            field_block_xml(toa_instruction(category), blocks.paragraphs, authorities_placeholder(), blocks.missing_pages, {});
    }
    // All tables go in as one piece, in ascending order of category.
    if (!insert_xml_at_body_child(document.body, before, styles.restyled(tables)))
        return std::unexpected(std::string("The table of authorities could not be inserted there."));
    return categories.size();
}

std::expected<std::size_t, std::string> update_tables_of_authorities(Document& document,
                                                                     std::span<const std::uint32_t> pages,
                                                                     std::uint32_t text_width) {
    const std::string xml = document.body.to_xml();
    std::vector<TextEdit> edits;
    for (const Field& field : parse_fields(xml)) {
        // Only outermost fields are rebuilt; a TOA field nested in another field is left alone.
        if (field.depth != 0) continue;
        const FieldInstruction instruction = parse_field_instruction(field.instruction);
        if (instruction.name != "TOA") continue;
        // Read as marks read it: a table for a category above 16 lists that category's
        // marks, rather than those of category 16.
        const std::uint8_t category = mark_category(instruction);
        const IndexBlocks blocks =
            build_table_of_authorities(xml, category, instruction.has_switch("\\p"), pages, text_width);
        // A field that yields no edit is passed over and not counted in the result.
        if (auto edit = insert_generated_block(xml, field, blocks.paragraphs, authorities_placeholder(), blocks.missing_pages))
            edits.push_back(std::move(*edit));
    }
    if (edits.empty()) return std::unexpected(std::string(kNoAuthoritiesUpdateTarget));
    // Styles are ensured only once there is something to update, so a document without a table is
    // left untouched.
    const ReferenceStyles styles = ensure_reference_styles(document, {"TableofAuthorities", "TOAHeading"});
    for (TextEdit& edit : edits) edit.text = styles.restyled(edit.text);
    // Every edit was worked out against the same `xml`, so they are applied to that text together;
    // applying them one by one would shift the later positions.
    if (!document.body.adopt_xml(apply_text_edits(xml, edits))) return std::unexpected(std::string(kNoAuthoritiesUpdateTarget));
    return edits.size();
}

}  // namespace docx

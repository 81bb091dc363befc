/*
 * Puts the sources in order, writes one paragraph for each, and refreshes the fields that show
 * them. The IEEE order and the printed numbers both come from citation_numbers with the same
 * inputs, so labels and positions agree. The update serialises the body once, and each field
 * offset, comparison and edit refers to that one string. It reads all fields before it formats any
 * result, because a citation's number depends on the tags cited before it. The edits are then
 * applied together and the body takes the new text in a single step.
 */
#include "docx/references/bibliography.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/document/document.hpp"
#include "docx/fields/field_discovery.hpp"
#include "docx/fields/field_instructions.hpp"
#include "docx/fields/field_update.hpp"
#include "docx/references/bibliography_entries.hpp"
#include "docx/references/reference_styles.hpp"

#include <algorithm>
#include <array>

namespace docx {

namespace {

constexpr std::string_view kEntryPpr =
    R"(<w:pPr><w:pStyle w:val="Bibliography"/><w:ind w:left="720" w:hanging="720"/></w:pPr>)";
// The tab stop and the hanging indent share the position 720 (twips, half an inch), so the text
// after the "[1]" label and its tab lines up with the wrapped lines below it.
constexpr std::string_view kIeeeEntryPpr =
    R"(<w:pPr><w:pStyle w:val="Bibliography"/><w:tabs><w:tab w:val="left" w:pos="720"/></w:tabs>)"
    R"(<w:ind w:left="720" w:hanging="720"/></w:pPr>)";
constexpr std::string_view kHeadingPpr = R"(<w:pPr><w:pStyle w:val="Heading2"/></w:pPr>)";

// One lettered section of an AGLC list. The array has room for three kinds, but only the first
// count slots belong to the group.
struct AglcGroup {
    std::string_view label;
    std::array<SourceType::Kind, 3> kinds;
    // Bounds the search in in_group. The slots after it are zero-initialised and would otherwise
    // compare equal to whichever kind has the value zero.
    std::size_t count;
};

// The order here is the order of the sections, and so of their letters. A source whose kind is in
// no group gets no paragraph in an AGLC list, so a new kind needs a place here.
constexpr std::array<AglcGroup, 4> kAglcGroups{{
    {"Articles/Books/Reports", {SourceType::Kind::Book, SourceType::Kind::JournalArticle, SourceType::Kind::Report}, 3},
    {"Cases", {SourceType::Kind::Case}, 1},
    {"Legislation", {SourceType::Kind::Statute}, 1},
    {"Other", {SourceType::Kind::InternetSite, SourceType::Kind::Other}, 2},
}};

bool in_group(const AglcGroup& group, SourceType::Kind kind) {
    return std::find(group.kinds.begin(), group.kinds.begin() + group.count, kind) != group.kinds.begin() + group.count;
}

FieldBlockParagraph entry_paragraph(const Source& source, CitationStyle style, std::size_t number) {
    const auto pieces = bibliography_entry(source, style, number);
    return {std::string(style == CitationStyle::IEEE ? kIeeeEntryPpr : kEntryPpr), italic_pieces_runs(pieces, {})};
}

}  // namespace

std::vector<Source> bibliography_order(std::span<const Source> sources, CitationStyle style,
                                       std::span<const std::string> cited) {
    std::vector<Source> ordered(sources.begin(), sources.end());
    if (style == CitationStyle::IEEE) {
        // With sources A, B, C and citations of C then A, the numbers are C 1, A 2, B 3, and the
        // list follows them: C, A, B.
        const CitationNumbers numbers = citation_numbers(sources, cited);
        std::ranges::stable_sort(
            ordered, [&](const Source& a, const Source& b) { return compare_sources_by_rank(numbers, a, b); });
        return ordered;
    }
    // Each key is computed once and paired with its source's index, so comparisons don't rebuild
    // it and the sort moves small pairs instead of whole sources.
    std::vector<std::pair<std::string, std::size_t>> keys;
    for (std::size_t i = 0; i < ordered.size(); ++i) keys.emplace_back(bibliography_sort_key(ordered[i]), i);
    // Only the key is compared. The stable sort then leaves sources with equal keys in the order
    // they came in.
    std::ranges::stable_sort(keys, [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Source> sorted;
    // Each index occurs once in keys, so no source is moved from twice.
    for (const auto& key : keys) sorted.push_back(std::move(ordered[key.second]));
    return sorted;
}

std::vector<FieldBlockParagraph> bibliography_paragraphs(std::span<const Source> sources, CitationStyle style,
                                                         std::span<const std::string> cited) {
    const std::vector<Source> ordered = bibliography_order(sources, style, cited);
    std::vector<FieldBlockParagraph> paragraphs;
    if (style == CitationStyle::IEEE) {
        const CitationNumbers numbers = citation_numbers(sources, cited);
        // The lookup finds each tag, because citation_numbers also numbers the sources that are
        // not cited.
        for (const Source& source : ordered)
            paragraphs.push_back(entry_paragraph(source, style, numbers.at(source.tag)));
    } else if (style == CitationStyle::AGLC) {
        // The letter advances only when a heading is written, so an empty group leaves no gap:
        // with one book and one statute the headings are "A Articles/Books/Reports" and "B
        // Legislation".
        char letter = 'A';
        for (const AglcGroup& group : kAglcGroups) {
            bool headed = false;
            // Walks the whole ordered list for each group, so entries keep their sorted order
            // inside the group.
            for (const Source& source : ordered) {
                if (!in_group(group, source.source_type.kind)) continue;
                if (!headed) {
                    const CitationPiece heading =
                        plain_piece(std::string(1, letter++) + " " + std::string(group.label));
                    paragraphs.push_back({std::string(kHeadingPpr), italic_pieces_runs({&heading, 1}, {})});
                    headed = true;
                }
                paragraphs.push_back(entry_paragraph(source, style, 1));
            }
        }
    } else {
        for (const Source& source : ordered) paragraphs.push_back(entry_paragraph(source, style, 1));
    }
    return paragraphs;
}

std::expected<bool, std::string> update_citations_and_bibliography(Document& document) {
    const std::vector<Source> all = sources(document.package);
    const CitationStyle style = citation_style(document.package);
    // The field offsets index into this string, so it has to stay unchanged until the edits are
    // applied.
    const std::string xml = document.body.to_xml();
    const std::vector<Field> fields = parse_fields(xml);
    std::vector<FieldInstruction> instructions;
    instructions.reserve(fields.size());
    std::vector<std::string> cited;
    for (const Field& field : fields) {
        instructions.push_back(parse_field_instruction(field.instruction));
        const FieldInstruction& instruction = instructions.back();
        // Locked and nested citations count here too. Their results are left alone below, but they
        // still take their place in the numbering.
        if (instruction.name == "CITATION" && !instruction.args.empty()) cited.push_back(instruction.args[0]);
    }
    const CitationNumbers numbers = citation_numbers(all, cited);
    // The keys are views of the tags in all and the values point at its elements, so all must
    // outlive the map. When a tag occurs twice, emplace keeps the first source.
    std::unordered_map<std::string_view, const Source*> by_tag;
    for (const Source& source : all) by_tag.emplace(source.tag, &source);

    std::vector<TextEdit> edits;
    std::optional<std::vector<FieldBlockParagraph>> paragraphs;
    const FieldBlockParagraph fallback{{}, text_run_xml(kNoSources, {})};
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        const FieldInstruction& instruction = instructions[i];
        if (instruction.name == "CITATION") {
            if (field.locked || field.has_nested || instruction.args.empty() || all.empty()) continue;
            const auto found = by_tag.find(instruction.args[0]);
            if (found == by_tag.end()) continue;
            const FieldSwitch* page = instruction.find_switch("\\p");
            const auto pieces = format_citation(*found->second, style, numbers.at(found->second->tag),
                                                page ? std::string_view(page->value) : std::string_view{});
            // The new runs take their base properties from the field's present result, so a
            // refresh keeps its formatting.
            const std::string runs = italic_pieces_runs(pieces, result_run_properties(xml, field));
            // A result that already matches adds no edit, which is how the function can report
            // that nothing changed.
            if (field.result &&
                std::string_view(xml).substr(field.result->start, field.result->end - field.result->start) == runs)
                continue;
            if (auto edit = field_result_edit(xml, field, runs)) edits.push_back(std::move(*edit));
        } else if (instruction.name == "BIBLIOGRAPHY" && field.depth == 0) {
            // Built at the first top-level bibliography and reused for later ones; a document
            // without one skips the work.
            if (!paragraphs) {
                paragraphs = bibliography_paragraphs(all, style, cited);
                // Written with the styles the document holds them under, as the inserted list was.
                const ReferenceStyles styles = find_reference_styles(document, {"Bibliography"});
                for (FieldBlockParagraph& paragraph : *paragraphs) paragraph.ppr = styles.restyled(paragraph.ppr);
            }
            auto edit = insert_generated_block(xml, field, *paragraphs, fallback, false);
            // Compares the replacement with the text it would replace, so a current bibliography
            // doesn't count as a change.
            if (edit && std::string_view(xml).substr(edit->start, edit->end - edit->start) != edit->text)
                edits.push_back(std::move(*edit));
        }
    }
    if (edits.empty()) return false;
    // The offsets of all edits refer to the unedited text, so they are applied in one call;
    // applying them one by one would shift the later ones.
    if (!document.body.adopt_xml(apply_text_edits(xml, std::move(edits))))
        return std::unexpected(std::string(kCitationsNotUpdated));
    return true;
}

}  // namespace docx

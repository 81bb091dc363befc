/*
 * Reads links out of raw run XML and writes new ones into a document's body. For reading,
 * hyperlink_runs tells the link forms apart by the leading tag; both field forms pass their
 * instruction to parse_hyperlink_instruction, and a complex field's display text is taken from the
 * XML that complex_field_result_xml cuts out. For writing, both insert functions build a
 * w:hyperlink element in the same character style, but an external link first needs a relationship
 * whose id the element can name. Each checks that the block is a paragraph before it changes
 * anything.
 */
#include "docx/references/hyperlinks.hpp"

#include "docx/body/body_edit.hpp"
#include "docx/body/field_chars.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/document/check_boxes.hpp"
#include "docx/document/document.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/relationships.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"

#include <array>
#include <vector>

namespace docx {
namespace {

// The start tag of the element the text begins with, or none when it never closes.
std::optional<std::string_view> leading_start_tag(std::string_view text) {
    // Cutting at the first '>' keeps the attribute lookups of the callers on this element and away
    // from its children.
    const std::size_t gt = text.find('>');
    if (gt == std::string_view::npos) return std::nullopt;
    return text.substr(0, gt + 1);
}

// Sets `next` past the whole character at `at`, whether or not it is white space, so that callers
// advance by characters and not by bytes.
bool white_space_at(std::string_view text, std::size_t at, std::size_t& next) {
    next = at;
    return is_white_space(next_char_or_replacement(text, next));
}

// The words of a HYPERLINK instruction: a double-quoted word runs to the next double
// quote (or to the end) and may be empty; any other word runs to the next white space.
std::vector<std::string_view> instruction_words(std::string_view text) {
    // The words are views into `text` and must not outlive it. For example, HYPERLINK \l "Part 2"
    // gives the three words HYPERLINK, \l and Part 2, the last without its quotes.
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t next = 0;
        if (white_space_at(text, at, next)) {
            at = next;
            continue;
        }
        if (text[at] == '"') {
            const std::size_t close = text.find('"', at + 1);
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            words.push_back(text.substr(at + 1, end - at - 1));
            at = close == std::string_view::npos ? text.size() : close + 1;
            continue;
        }
        // A quote inside an unquoted word opens nothing: a"b c" is split into a"b and c".
        const std::size_t start = at;
        while (at < text.size() && !white_space_at(text, at, next)) at = next;
        words.push_back(text.substr(start, at - start));
    }
    return words;
}

}  // namespace

std::optional<LinkTarget> parse_hyperlink_instruction(std::string_view instruction) {
    const std::vector<std::string_view> words = instruction_words(trim_white_space(instruction));
    // The field name matches in either case, while the \l switch below must be lower case.
    if (words.empty() || !equal_ignoring_ascii_case(words.front(), "HYPERLINK")) return std::nullopt;
    // The anchor is looked for first, so it wins even when an address stands before it: HYPERLINK
    // "a.htm" \l "top" gives the anchor top, and the address is dropped.
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (words[i] != "\\l") continue;
        // A trailing \l without a value means no target at all, even when the instruction also has
        // an address.
        if (i + 1 == words.size()) return std::nullopt;
        return LinkTarget{LinkTargetKind::Anchor, std::string(words[i + 1])};
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        // An empty quoted word is no switch either, so HYPERLINK "" gives an address with empty
        // text and not none.
        if (!words[i].starts_with('\\')) return LinkTarget{LinkTargetKind::Address, std::string(words[i])};
    }
    return std::nullopt;
}

std::optional<std::string_view> complex_field_result_xml(std::string_view fragment) {
    // Wrapped so that every top-level element of the fragment is a direct child.
    constexpr std::size_t kOpen = 3;  // "<x>"
    std::string wrapped = "<x>";
    wrapped.append(fragment).append("</x>");
    // Counts the open fields, so that the markers of a field nested in the instruction or the
    // result are not taken for those of the outer one.
    int depth = 0;
    bool separated = false;
    std::size_t result_start = 0;
    for (const ChildElement& element : child_elements(wrapped)) {
        const std::string_view element_xml =
            std::string_view(wrapped).substr(element.start, element.end - element.start);
        for (const FieldPiece& piece : parse_complex_field(element_xml)) {
            switch (piece.kind) {
                case FieldPieceKind::Begin:
                    ++depth;
                    break;
                case FieldPieceKind::Separate:
                    if (depth == 1) {
                        separated = true;
                        // Element offsets count from the start of `wrapped`, so the length of the
                        // opening tag is taken off. A separate run ending at 40 and an end run
                        // starting at 90 there give the range 37 to 87 of the fragment.
                        result_start = element.end - kOpen;
                    }
                    break;
                case FieldPieceKind::End:
                    if (--depth != 0) break;
                    // The first outermost field to close decides the outcome; later fields in the
                    // fragment are not tried.
                    if (!separated) return std::nullopt;
                    {
                        // Separate and end in one element leave no XML between them.
                        const std::size_t result_end = std::max(result_start, element.start - kOpen);
                        // Cut from the caller's fragment and not from `wrapped`, which is gone
                        // once the function returns.
                        return fragment.substr(result_start, result_end - result_start);
                    }
                case FieldPieceKind::Instruction:
                    break;
            }
        }
    }
    return std::nullopt;
}

std::optional<HyperlinkInfo> hyperlink_runs(std::string_view fragment) {
    const std::string_view xml = trim_white_space(fragment);
    if (starts_with_tag(xml, "w:hyperlink")) {
        const auto tag = leading_start_tag(xml);
        if (!tag) return std::nullopt;
        LinkTarget target;
        if (const auto id = attribute_value(*tag, "r:id"))
            target = {LinkTargetKind::RelationshipId, unescape_xml(*id)};
        else if (const auto anchor = attribute_value(*tag, "w:anchor"))
            target = {LinkTargetKind::Anchor, unescape_xml(*anchor)};
        else
            return std::nullopt;
        return HyperlinkInfo{std::move(target), xml_fragment_text(xml)};
    }
    if (starts_with_tag(xml, "w:fldSimple")) {
        const auto tag = leading_start_tag(xml);
        if (!tag) return std::nullopt;
        const auto instr = attribute_value(*tag, "w:instr");
        if (!instr) return std::nullopt;
        // The attribute is raw XML, so it is decoded before it is split: a quote written as an
        // entity would otherwise not hold a target with spaces together.
        auto target = parse_hyperlink_instruction(unescape_xml(*instr));
        if (!target) return std::nullopt;
        return HyperlinkInfo{std::move(*target), xml_fragment_text(xml)};
    }
    const std::array<std::string_view, 1> texts{xml};
    const std::vector<CollectedField> fields = collect_complex_fields(texts, "HYPERLINK");
    if (fields.empty()) return std::nullopt;
    auto target = parse_hyperlink_instruction(fields.front().instruction);
    if (!target) return std::nullopt;
    const auto result = complex_field_result_xml(xml);
    // A field without a usable result is still a link, only with empty display text.
    return HyperlinkInfo{std::move(*target), result ? xml_fragment_text(*result) : std::string()};
}

namespace {

constexpr std::string_view kLinkRunProperties = R"(<w:rPr><w:rStyle w:val="Hyperlink"/></w:rPr>)";

// The id of a hyperlink relationship of the main part to exactly `target`, kept or added.
std::expected<std::string, std::string> hyperlink_relationship(Package& package, std::string_view target) {
    const std::string& main = package.main_part();
    // A main part without a relationships part is no error here; the search is skipped and the
    // relationship is added. An internal relationship with the same target text does not match.
    if (const auto rels = package.read_part_text(relationships_part_name(main)))
        for (const Relationship& relationship : parse_relationships(*rels))
            if (relationship.external && relationship.target == target && !relationship.id.empty() &&
                is_relationship_type(relationship.type, "hyperlink"))
                return relationship.id;
    return add_relationship(package, main, relationship_type_uri("hyperlink"), target, TargetMode::External);
}

}  // namespace

std::optional<std::pair<std::size_t, std::size_t>> insert_anchor_link(Document& document, std::size_t block,
                                                                      std::size_t offset, std::string_view bookmark,
                                                                      std::string_view text) {
    // Nothing changes, the styles included, when there is no paragraph to take the link.
    if (!paragraph_at(document.body.blocks, block)) return std::nullopt;
    define_builtin_styles(document, {"Hyperlink"});
    // Trimming only decides whether the text is blank; the text goes in with its outer white
    // space, unlike in insert_external_link.
    const std::string_view shown = trim_white_space(text).empty() ? bookmark : text;
    std::string link = R"(<w:hyperlink w:anchor=")";
    // The link is assembled as raw XML, so a quote or ampersand in the bookmark name must be
    // escaped to keep the attribute intact.
    link.append(escape_xml_attribute(bookmark)).append(R"(" w:history="1">)");
    link.append(text_run_xml(shown, kLinkRunProperties));
    link.append("</w:hyperlink>");
    return Body::insert_run_xml(document.body.blocks, block, offset, link);
}

std::optional<std::expected<std::pair<std::size_t, std::size_t>, std::string>> insert_external_link(
    Document& document, std::size_t block, std::size_t offset, std::string_view target, std::string_view text) {
    if (!paragraph_at(document.body.blocks, block)) return std::nullopt;
    // Comes before the changes to the body and the styles, so a failure here returns with both
    // untouched.
    auto id = hyperlink_relationship(document.package, target);
    if (!id) return std::unexpected(std::move(id.error()));
    // A main part that cannot take the declaration keeps its text; the link still goes in.
    const std::array<NamespaceBinding, 1> r{{{"r", relationships_namespace}}};
    (void)ensure_body_namespaces(document.body, r, {});
    define_builtin_styles(document, {"Hyperlink"});
    const std::string_view shown = trim_white_space(text).empty() ? target : trim_white_space(text);
    std::string link = R"(<w:hyperlink r:id=")";
    link.append(escape_xml_attribute(*id)).append(R"(" w:history="1">)");
    link.append(text_run_xml(shown, kLinkRunProperties)).append("</w:hyperlink>");
    // The outer optional is empty when there is no place for the link, while the inner expected
    // carries the error text, so the range is unwrapped and not returned as it is.
    const auto range = Body::insert_run_xml(document.body.blocks, block, offset, link);
    if (!range) return std::nullopt;
    return *range;
}

}  // namespace docx

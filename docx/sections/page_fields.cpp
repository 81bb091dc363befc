/*
 * Recognises page number fields in the raw XML of runs and fills in their text for given page
 * numbers. The search and the filling walk the same way, through paragraphs and table cells, with
 * the block and body functions calling each other for nested tables. parse_page_number_field
 * decides for both what counts as a field, and page_field_text chooses the number and its format.
 * Filling changes only a run's text and keeps its raw XML, so the same body can be filled again
 * with other numbers.
 */
#include "docx/sections/page_fields.hpp"

#include "docx/body/body.hpp"
#include "docx/body/field_chars.hpp"
#include "docx/body/table.hpp"
#include "docx/lists/format_num.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace docx {

namespace {

// The instruction of a complex field: the outer field's instruction text before its
// separator; nested fields' instructions are theirs, not its.
std::optional<std::string> complex_field_instruction(std::string_view xml) {
    // `depth` is 1 inside the outer field, and only text met there before its separator is
    // collected. Begin, " PAGE ", Separate, End gives " PAGE "; an instruction inside a nested
    // field is met at depth 2 and skipped.
    std::string instruction;
    int depth = 0;
    bool separated = false;
    for (const FieldPiece& piece : parse_complex_field(xml)) {
        if (piece.kind == FieldPieceKind::Begin) {
            ++depth;
        } else if (piece.kind == FieldPieceKind::Separate) {
            if (depth == 1) separated = true;
        } else if (piece.kind == FieldPieceKind::End) {
            // Stops at the end of the outer field, so a second field in the same text adds nothing
            // to the instruction.
            if (--depth == 0) break;
        } else if (depth == 1 && !separated) {
            instruction.append(piece.instruction);
        }
    }
    if (trim_white_space(instruction).empty()) return std::nullopt;
    return instruction;
}

// Case carries meaning here: "roman" and "ROMAN" give different formats, and "Roman" gives none.
// The results are number format names as format_num takes them.
std::optional<std::string_view> switch_format(std::string_view word) {
    if (word == "roman") return "lowerRoman";
    if (word == "ROMAN") return "upperRoman";
    if (word == "arabic" || word == "Arabic") return "decimal";
    if (word == "alphabetic") return "lowerLetter";
    if (word == "ALPHABETIC") return "upperLetter";
    return std::nullopt;
}

}  // namespace

std::optional<PageNumberField> parse_page_number_field(std::string_view xml) {
    xml = trim_white_space(xml);
    std::optional<std::string> instruction;
    if (starts_with_tag(xml, "w:fldSimple")) {
        const std::string_view tag = start_tag_of(xml);
        if (!tag.ends_with('>')) return std::nullopt;
        const auto instr = attribute_value(tag, "w:instr");
        if (!instr) return std::nullopt;
        // The attribute is decoded because an instruction may contain escaped characters, such as
        // quotes.
        instruction = decode_attribute_value(*instr);
    } else if (xml.find("<w:fldChar") != std::string_view::npos) {
        instruction = complex_field_instruction(xml);
    }
    if (!instruction) return std::nullopt;
    // The words are views into `instruction`, which must stay unchanged while they are used.
    const std::vector<std::string_view> words = split_at_white_space(*instruction);
    if (words.empty()) return std::nullopt;
    PageNumberField field;
    if (equal_ignoring_ascii_case(words[0], "PAGE"))
        field.kind = PageFieldKind::Page;
    else if (equal_ignoring_ascii_case(words[0], "NUMPAGES"))
        field.kind = PageFieldKind::NumPages;
    else if (equal_ignoring_ascii_case(words[0], "SECTIONPAGES"))
        field.kind = PageFieldKind::SectionPages;
    else
        return std::nullopt;
    // A format switch is the word \* followed by its argument, so the loop stops one word early.
    // Unknown arguments are passed over and the last known one wins: in PAGE \* roman \*
    // MERGEFORMAT, i = 1 sets lowerRoman and i = 3 leaves it.
    for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (words[i] != "\\*") continue;
        if (const auto format = switch_format(words[i + 1])) field.num_fmt = std::string(*format);
    }
    return field;
}

namespace {

// A run without raw XML is never a field, whatever its text looks like.
bool holds_page_field(const Run& run) { return run.raw && parse_page_number_field(*run.raw); }

}  // namespace

PageNumType section_page_num_type(std::string_view sect_pr) {
    PageNumType type;
    const auto tag = find_child_start_tag(sect_pr, "w:pgNumType");
    // Without a w:pgNumType the default values are returned, which is not an error.
    if (!tag) return type;
    if (const auto format = attribute_value(*tag, "w:fmt")) type.format = decode_attribute_value(*format);
    if (const auto start = attribute_value(*tag, "w:start")) type.start = read_uint32(*start);
    return type;
}

std::string page_field_text(const PageNumberField& field, const PageFieldNumbers& numbers) {
    std::int64_t value = numbers.page;
    if (field.kind == PageFieldKind::NumPages) value = numbers.total_pages;
    if (field.kind == PageFieldKind::SectionPages) value = numbers.section_pages;
    // The page's own number format applies to PAGE alone; the two counts fall back to decimal.
    // With lowerRoman, page 4 of 12 gives "iv" for PAGE and "12" for NUMPAGES. A format switch in
    // the field overrides either fallback.
    const std::string_view fallback =
        field.kind == PageFieldKind::Page ? std::string_view(numbers.num_fmt) : std::string_view("decimal");
    return format_num(value, field.num_fmt ? std::string_view(*field.num_fmt) : fallback);
}

bool holds_page_fields(const Block& block) {
    if (const Paragraph* paragraph = block.paragraph()) return std::ranges::any_of(paragraph->runs, holds_page_field);
    // An element block that is not a table is not searched and counts as holding no field.
    if (const ElementBlock* element = block.element(); element && element->table) {
        for (const TableRow& row : element->table->rows)
            for (const TableCell& cell : row.cells)
                if (has_page_fields(cell.body)) return true;
    }
    return false;
}

bool has_page_fields(const Body& body) {
    return std::ranges::any_of(body.blocks, [](const BlockPtr& block) { return holds_page_fields(*block); });
}

void fill_page_fields(BlockPtr& pointer, const PageFieldNumbers& numbers) {
    // Only blocks that hold a page field are copied.
    if (!holds_page_fields(*pointer)) return;
    if (pointer->paragraph()) {
        for (Run& run : std::get<Paragraph>(Block::make_mut(pointer).content).runs) {
            if (!run.raw) continue;
            // The field is parsed afresh from the raw XML, so runs that hold something else keep
            // their text.
            if (const auto field = parse_page_number_field(*run.raw)) run.text = page_field_text(*field, numbers);
        }
    } else if (const ElementBlock* element = pointer->element(); element && element->table) {
        // The table is reached through a shared pointer, so other holders may see it. The cells
        // are filled in a clone, which then replaces the pointer in this block only.
        auto table = std::make_shared<Table>(element->table->clone_table());
        for (TableRow& row : table->rows)
            for (TableCell& cell : row.cells) fill_page_fields(cell.body, numbers);
        // make_mut may put a new block behind `pointer`, so `element`, taken from the old one,
        // must not be used after this call.
        std::get<ElementBox>(Block::make_mut(pointer).content)->table = std::move(table);
    }
}

void fill_page_fields(Body& body, const PageFieldNumbers& numbers) {
    // The pointers are taken by reference, so a block that had to be copied takes its old place in
    // the body.
    for (BlockPtr& pointer : body.blocks) fill_page_fields(pointer, numbers);
}

}  // namespace docx

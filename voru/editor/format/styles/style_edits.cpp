#include "voru/editor/format/styles/style_edits.hpp"

#include "docx/body/table.hpp"
#include "docx/format/paragraph_format.hpp"
#include "docx/format/run_format.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/lists/style_links.hpp"
#include "docx/package/part_names.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/schema_order.hpp"
#include "voru/editor/core/selected_paragraphs.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace voru {

namespace {

constexpr std::string_view kDefaultFont = "Calibri";

std::string alignment_word(docx::ParagraphAlignment alignment) {
    switch (alignment) {
        case docx::ParagraphAlignment::Center: return "center";
        case docx::ParagraphAlignment::Right: return "right";
        case docx::ParagraphAlignment::Justify: return "both";
        case docx::ParagraphAlignment::Left: break;
    }
    return "left";
}

// A count of `per_point` units per point, to the nearest whole one, never below 0.
std::string units(float points, float per_point) {
    const float value = std::round(points * per_point);
    return std::to_string(value > 0 ? static_cast<unsigned long long>(value) : 0ULL);
}

std::string with_child(std::string_view container, std::string_view name, std::string_view child,
                       std::optional<std::string> xml, docx::OrderTable order) {
    std::string text = container.empty() ? "<" + std::string(name) + "></" + std::string(name) + ">"
                                         : std::string(container);
    return docx::set_property_child(text, name, child, xml, order);
}

std::string with_attributes(std::string_view container, std::string_view name, std::string_view child,
                            std::vector<docx::AttributeChange> changes, docx::OrderTable order) {
    std::string text = container.empty() ? "<" + std::string(name) + "></" + std::string(name) + ">"
                                         : std::string(container);
    // A child that is missing is added empty first, so that its attributes have a home.
    if (!docx::find_child_element(text, child))
        text = docx::set_property_child(text, name, child, "<" + std::string(child) + "/>", order);
    return docx::set_property_child_attributes(text, name, child, changes, order);
}

std::optional<std::string> flag(bool on, std::string_view name) {
    return on ? std::optional("<" + std::string(name) + "/>") : std::nullopt;
}

// The style's properties are written only when they differ from what it has, so that
// an edit that changes nothing takes no step.
void store_style_properties(Editor& editor, std::string_view id, std::string_view ppr, std::string_view rpr) {
    const auto index = editor.document().styles.find(id);
    if (!index) return;
    const docx::Style& style = editor.document().styles.styles[*index];
    if (style.ppr == ppr && style.rpr == rpr) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    if (docx::update_style_properties(edit->document(), id, ppr, rpr)) edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

// Whether a paragraph of `blocks`, or of a table among them, is in the style `id`.
bool uses_style(const std::vector<docx::BlockPtr>& blocks, std::string_view id) {
    return std::ranges::any_of(blocks, [&](const docx::BlockPtr& block) {
        if (const docx::Paragraph* paragraph = block->paragraph()) return paragraph->style == id;
        const docx::ElementBlock* element = block->element();
        if (!element || !element->table) return false;
        return std::ranges::any_of(element->table->rows, [&](const docx::TableRow& row) {
            return std::ranges::any_of(row.cells,
                                       [&](const docx::TableCell& cell) { return uses_style(cell.body.blocks, id); });
        });
    });
}

// Puts the paragraphs in the style `from`, those in tables too, in the style `to` (none:
// the default paragraph style).
void restyle_paragraphs(docx::Body& body, std::string_view from, std::optional<std::string_view> to) {
    for (std::size_t b = 0; b < body.blocks.size(); ++b) {
        if (const docx::Paragraph* paragraph = body.blocks[b]->paragraph()) {
            if (paragraph->style == from) docx::set_paragraph_style(body.blocks, b, to);
            continue;
        }
        const docx::ElementBlock* element = body.blocks[b]->element();
        if (!element || !element->table) continue;
        const std::size_t rows = element->table->rows.size();
        for (std::size_t r = 0; r < rows; ++r) {
            // A cell made unique may give the block a table of its own: read it afresh.
            const std::size_t cells = body.blocks[b]->element()->table->rows[r].cells.size();
            for (std::size_t c = 0; c < cells; ++c)
                if (uses_style(body.blocks[b]->element()->table->rows[r].cells[c].body.blocks, from))
                    restyle_paragraphs(*body.table_cell_mut(b, r, c), from, to);
        }
    }
}

// Takes the deleted style `id` out of every other place that names it: the styles
// based on it, following it or linked to it; the paragraphs, runs and tables of the
// headers, footers, notes and comments; the list levels and list definitions linked
// to it; the runs and tables of the body (its paragraphs are restyled on their own).
// Paragraphs and following styles move to `successor`, based-on styles to `parent`;
// the other references go.
void forget_style(docx::Document& document, std::string_view id, const std::optional<std::string>& parent,
                  const std::optional<std::string>& successor) {
    static constexpr std::array<std::string_view, 1> kBasedOn{"w:basedOn"};
    static constexpr std::array<std::string_view, 2> kFollowing{"w:next", "w:pStyle"};
    static constexpr std::array<std::string_view, 3> kDropped{"w:link", "w:rStyle", "w:tblStyle"};
    const auto forgotten = [&](std::string_view xml) {
        std::string text = docx::restyled_references(xml, kBasedOn, id, parent);
        text = docx::restyled_references(text, kFollowing, id, successor);
        return docx::restyled_references(text, kDropped, id, std::nullopt);
    };
    const std::string styles = docx::styles_xml(document);
    if (const std::string changed = forgotten(styles); changed != styles) (void)docx::set_styles_xml(document, changed);

    docx::Package& package = document.package;
    const std::string main = package.main_part();
    const auto rels = package.read_part_text(docx::relationships_part_name(main));
    for (const docx::Relationship& relationship : rels ? docx::parse_relationships(*rels) : std::vector<docx::Relationship>{}) {
        constexpr std::array<std::string_view, 5> kTextParts{"header", "footer", "footnotes", "endnotes", "comments"};
        if (relationship.external || std::ranges::none_of(kTextParts, [&](std::string_view kind) {
                return docx::is_relationship_type(relationship.type, kind);
            }))
            continue;
        const std::optional<std::string> part = docx::resolve_relationship_target(main, relationship);
        if (!part) continue;
        const auto text = package.read_part_text(*part);
        if (!text) continue;
        if (const std::string changed = forgotten(*text); changed != *text) package.set_part_text(*part, changed);
    }

    // A list level linked to the style loses the link rather than pass it on: the
    // successor has a list of its own, or none. Lists linked to a deleted numbering
    // style keep its levels without the link.
    static constexpr std::array<std::string_view, 1> kLevelStyle{"w:pStyle"};
    const std::string numbering = docx::numbering_xml(package);
    if (const std::string changed =
            docx::restyled_references(docx::without_style_links(numbering, id), kLevelStyle, id, std::nullopt);
        changed != numbering)
        (void)docx::set_numbering_xml(package, changed);

    const std::string body = document.body.to_xml();
    if (const std::string changed = forgotten(body); changed != body) (void)document.body.adopt_xml(changed);
}

}  // namespace

StyleLook style_look(const docx::Styles& styles, std::string_view id) {
    const docx::RunProps run = docx::resolve_run_props(styles, id, "");
    const docx::ParagraphProps paragraph = docx::resolve_paragraph_props(styles, id, "");
    return {
        .font = run.font.value_or(std::string(kDefaultFont)),
        .colour = run.colour.value_or(""),
        .alignment = alignment_word(paragraph.alignment),
        .size = run.size,
        .space_before = paragraph.space_before,
        .space_after = paragraph.space_after,
        .bold = run.bold,
        .italic = run.italic,
    };
}

std::pair<std::string, std::string> style_properties_with_look(const docx::Style& style, const StyleLook& look) {
    std::string font = look.font;
    std::erase(font, '"');
    font = docx::escape_xml_attribute(font);
    const std::optional<std::string> none;
    std::string rpr = with_attributes(style.rpr, "w:rPr", "w:rFonts",
                                      {{"w:ascii", font}, {"w:hAnsi", font}, {"w:cs", font},
                                       {"w:asciiTheme", none}, {"w:hAnsiTheme", none}, {"w:cstheme", none}},
                                      docx::RPR_CHILD_ORDER);
    rpr = with_child(rpr, "w:rPr", "w:b", flag(look.bold, "w:b"), docx::RPR_CHILD_ORDER);
    rpr = with_child(rpr, "w:rPr", "w:i", flag(look.italic, "w:i"), docx::RPR_CHILD_ORDER);
    // A colour that does not read as one leaves the style's colour as it is.
    if (look.colour.empty())
        rpr = with_child(rpr, "w:rPr", "w:color", none, docx::RPR_CHILD_ORDER);
    else if (const auto colour = docx::normalize_hex_colour(look.colour))
        rpr = with_child(rpr, "w:rPr", "w:color", R"(<w:color w:val=")" + *colour + R"("/>)", docx::RPR_CHILD_ORDER);
    const std::string half_points = units(look.size, 2);
    rpr = with_child(rpr, "w:rPr", "w:sz", R"(<w:sz w:val=")" + half_points + R"("/>)", docx::RPR_CHILD_ORDER);
    rpr = with_child(rpr, "w:rPr", "w:szCs", R"(<w:szCs w:val=")" + half_points + R"("/>)", docx::RPR_CHILD_ORDER);

    std::string ppr = with_attributes(style.ppr, "w:pPr", "w:spacing",
                                      {{"w:before", units(look.space_before, 20)},
                                       {"w:after", units(look.space_after, 20)}},
                                      docx::PPR_CHILD_ORDER);
    ppr = with_child(ppr, "w:pPr", "w:jc",
                     R"(<w:jc w:val=")" + docx::escape_xml_attribute(look.alignment) + R"("/>)",
                     docx::PPR_CHILD_ORDER);
    return {ppr, rpr};
}

void modify_style(Editor& editor, std::string_view id, const StyleLook& look) {
    const auto index = editor.document().styles.find(id);
    if (!index) return;
    const auto [ppr, rpr] = style_properties_with_look(editor.document().styles.styles[*index], look);
    store_style_properties(editor, id, ppr, rpr);
}

void update_style_from_selection(Editor& editor, std::string_view id) {
    if (!editor.selection()) return;
    const auto [ppr, rpr] = editor.caret_formatting_for_style();
    store_style_properties(editor, id, ppr, rpr);
}

void delete_document_style(Editor& editor, std::string_view id) {
    const docx::Styles& styles = editor.document().styles;
    const auto index = styles.find(id);
    if (!index || !styles.styles[*index].custom_style) return;
    // What named it names the style it was based on, so that each still names a style:
    // any style for the styles based on it, a paragraph style for its paragraphs.
    std::optional<std::string> parent = styles.styles[*index].based_on;
    if (parent && (*parent == id || !styles.find(*parent))) parent.reset();
    std::optional<std::string> successor = parent;
    if (successor && styles.styles[*styles.find(*successor)].style_type != "paragraph") successor.reset();
    const std::string deleted(id);
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    if (!docx::delete_custom_style(edit->document(), deleted)) return;
    edit->parts_changed();
    restyle_paragraphs(edit->body(), deleted, successor);
    forget_style(edit->document(), deleted, parent, successor);
    edit->commit(kKeepCaretFormatAndCells);
}

void clear_paragraph_direct_formatting(Editor& editor) {
    edit_selected_paragraphs(editor, [](std::vector<docx::BlockPtr>& blocks, std::size_t index) {
        docx::clear_direct_formatting(blocks, index, 0, 0);
    });
}

}  // namespace voru

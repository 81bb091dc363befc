/*
 * Lists paragraphs by style, works out their numbering, and carries out the editor commands that
 * apply or create paragraph styles. The free functions only read the document and return copies,
 * with rewritten properties as text for a caller to store. The commands do their checks first,
 * then open a transaction, change the styles part if needed, restyle the blocks and commit, so
 * that one undo step covers it all. Text taken from the document's XML may still hold character
 * references, which are decoded before it is written again.
 */
#include "voru/editor/format/styles/paragraph_styles.hpp"

#include "docx/format/paragraph_format.hpp"
#include "docx/format/style_edit.hpp"
#include "docx/lists/lists.hpp"
#include "docx/lists/numbering_part.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/styles/style_ids.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "voru/editor/core/editor.hpp"

#include <algorithm>
#include <array>

namespace voru {

namespace {

constexpr std::string_view kNoStylesToAddTo = "This document has no styles to add to.";
constexpr std::string_view kStylesEnd = "</w:styles>";
constexpr std::array<std::string_view, 6> kBuiltinStyleIds = {"Normal",   "Title",    "Subtitle",
                                                              "Heading1", "Heading2", "Heading3"};

// Whether new styles can be added: the styles part exists, is the main part's own
// and reads as a closed styles element.
bool can_add_styles(const docx::Document& document) {
    // The closing tag is looked for because a self-closed styles element has no place to insert a
    // style before it.
    const auto part = docx::styles_part_name(document.package);
    return part && docx::styles_xml(document).find(kStylesEnd) != std::string::npos &&
           docx::check_related_part_target(document.package, *part, "styles");
}

// Decoding first keeps a later escape from doubling: "A&amp;B" becomes "A&B" and is written as
// "A&amp;B" again, not "A&amp;amp;B".
std::string plain(std::string_view written) { return docx::decode_references(written, docx::ReferenceRules{}); }

// A property element without the named direct children; empty text when nothing is left.
std::string without_children(std::string text, std::span<const std::string_view> names, std::string_view empty_element,
                             std::string_view empty_pair) {
    // Both spellings of an empty element count as nothing left; one that still has attributes is
    // kept.
    for (std::string_view name : names) text = docx::remove_child_element(text, name);
    if (text == empty_element || text == empty_pair) return {};
    return text;
}

// A style id from a style name: its ASCII letters and digits.
std::string style_id_from_name(std::string_view name) {
    std::string id;
    for (char c : name)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) id += c;
    // "My Style 2" gives "MyStyle2"; a name without any ASCII letter or digit would give an empty
    // id, so it gets a fixed one.
    return id.empty() ? std::string("Style") : id;
}

}  // namespace

// The match is exact and case-sensitive. Heading4 to Heading9 are not in the table, so
// custom_styles lists them even when apply_heading_style added them.
bool is_builtin_style(std::string_view id) { return std::ranges::find(kBuiltinStyleIds, id) != kBuiltinStyleIds.end(); }

std::vector<StyleEntry> custom_styles(std::span<const StyleEntry> entries, const docx::Styles& styles) {
    std::vector<StyleEntry> found;
    for (const StyleEntry& entry : entries)
        if (styles.find(entry.first) && !is_builtin_style(entry.first))
            found.push_back(entry);
    return found;
}

std::optional<docx::ListLevel> paragraph_list_level(const docx::Paragraph& paragraph, const docx::Styles& styles,
                                                    const docx::Numbering& numbering) {
    // The style's numbering is only the fallback handed on; a paragraph without a style has none
    // to offer.
    const auto from_style = paragraph.style ? docx::style_num_pr(styles, *paragraph.style) : std::nullopt;
    return docx::effective_list_level(numbering, docx::read_num_pr(paragraph.ppr), from_style, paragraph.style);
}

std::vector<StyledParagraph> paragraphs_with_style(const docx::Body& body, std::string_view style_id,
                                                   const docx::Numbering& numbering, const docx::Styles& styles) {
    std::vector<StyledParagraph> found;
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        const docx::Paragraph* paragraph = body.blocks[i]->paragraph();
        // A paragraph that names no style never matches, not even when the default style is asked
        // for.
        if (paragraph && paragraph->style == style_id)
            found.push_back({paragraph_list_level(*paragraph, styles, numbering), i, paragraph->ppr.str()});
    }
    return found;
}

std::vector<ParagraphNumbering> paragraph_numbering(std::span<const std::pair<std::size_t, std::string>> entries,
                                                    const docx::Document& document, const docx::Numbering& numbering) {
    std::vector<ParagraphNumbering> found;
    const auto& blocks = document.body.blocks;
    // Results follow the order of the entries, and an index given twice gives two results. Stale
    // indices and blocks that are not paragraphs are skipped.
    for (const auto& [index, num_id] : entries) {
        const docx::Paragraph* paragraph = index < blocks.size() ? blocks[index]->paragraph() : nullptr;
        if (!paragraph) continue;
        const auto list = paragraph_list_level(*paragraph, document.styles, numbering);
        // The level comes from the effective list, so a paragraph numbered through its style at
        // level 2 keeps level 2 under the new numId.
        if (list) found.push_back({index, docx::set_num_pr(paragraph->ppr, num_id, list->level)});
    }
    return found;
}

std::vector<ParagraphNumbering> find_list_paragraph_numbering(std::span<const std::size_t> indices,
                                                              const std::vector<docx::BlockPtr>* blocks,
                                                              std::string_view num_id) {
    std::vector<ParagraphNumbering> found;
    if (!blocks) return found;
    for (std::size_t index : indices) {
        const docx::Paragraph* paragraph = index < blocks->size() ? (*blocks)[index]->paragraph() : nullptr;
        if (!paragraph) continue;
        // Unlike paragraph_numbering, this ignores the style's list and also takes paragraphs that
        // are in no list; those start at level 0.
        const auto own = docx::read_num_pr(paragraph->ppr);
        const std::uint8_t level = own && own->ilvl ? *own->ilvl : 0;
        found.push_back({index, docx::set_num_pr(paragraph->ppr, num_id, level)});
    }
    return found;
}

void Editor::apply_heading_style(unsigned level) {
    if (level < 1 || level > 9) return;
    const std::string id = "Heading" + std::to_string(level);
    const std::vector<std::size_t> indices = selected_paragraph_indices();
    if (indices.empty()) return;
    // A document without the style gets the built-in one, in the same undo step.
    const bool missing = !document_.styles.find(id);
    // Checked before the transaction opens, so a refusal leaves only the status message behind.
    if (missing && !can_add_styles(document_)) {
        status_message_ = std::string(kNoStylesToAddTo);
        return;
    }
    // The wider scope is needed only when the styles part changes too; otherwise the body is
    // enough to undo the step.
    std::optional<EditTransaction> edit =
        begin_transaction(EditKind::Untracked, missing ? UndoScope::BodyAndParts : UndoScope::Body);
    if (!edit) return;
    if (missing) {
        docx::ensure_builtin_styles(edit->document(), {id});
        edit->parts_changed();
    }
    {
        // The indices count blocks of the container that holds the focus, which may be a table
        // cell, so they must be applied to that container and not to the body. The handle's scope
        // ends before the commit.
        CellBody container = body_at(selection_->focus.cell);
        if (!container) return;
        for (std::size_t index : indices) docx::set_paragraph_style(container->blocks, index, id);
    }
    edit->commit(kKeepCaretFormatAndCells);
}

std::pair<std::string, std::string> Editor::caret_formatting_for_style() const {
    if (!selection_) return {};
    const docx::Body* container = container_of(document_.body, selection_->focus.cell);
    const std::size_t block = selection_->focus.pos.block;
    if (!container || block >= container->blocks.size()) return {};
    const docx::Paragraph* paragraph = container->blocks[block]->paragraph();
    if (!paragraph) return {};
    // These children belong to the one paragraph: its style reference, list, section break, mark
    // formatting and tracked change. Left in, they would spread to every paragraph of a style made
    // from this text.
    constexpr std::array<std::string_view, 5> ppr_children = {"w:pStyle", "w:numPr", "w:sectPr", "w:rPr",
                                                              "w:pPrChange"};
    constexpr std::array<std::string_view, 1> rpr_children = {"w:rStyle"};
    return {without_children(paragraph->ppr.str(), ppr_children, "<w:pPr/>", "<w:pPr></w:pPr>"),
            without_children(selection_run_properties(), rpr_children, "<w:rPr/>", "<w:rPr></w:rPr>")};
}

std::optional<std::string> Editor::start_block_properties() const {
    if (!selection_) return std::nullopt;
    // Uses the start of the selection, whereas caret_formatting_for_style uses the focus, so the
    // two can look at different paragraphs. The id is returned as written, with references
    // undecoded.
    const Place& start = selection_->start();
    const docx::Body* container = container_of(document_.body, start.cell);
    if (!container || start.pos.block >= container->blocks.size()) return std::nullopt;
    const docx::Block& block = *container->blocks[start.pos.block];
    if (const docx::Paragraph* paragraph = block.paragraph()) return paragraph->style;
    return block.element()->style;
}

void Editor::new_style_from_selection(std::string_view name) {
    const auto [ppr, rpr] = caret_formatting_for_style();
    // Falls back to "Normal" both without a selection and when the block names no style.
    const std::string base = start_block_properties().transform(plain).value_or("Normal");
    if (!can_add_styles(document_)) {
        status_message_ = std::string(kNoStylesToAddTo);
        return;
    }
    const std::string text = docx::styles_xml(document_);
    const std::string id = style_id_from_name(name);
    std::string candidate = id;
    // Numbering starts at 2: with "Quote" and "Quote2" taken, the new style becomes "Quote3".
    for (unsigned counter = 2; docx::has_style_id(text, candidate); ++counter) candidate = id + std::to_string(counter);
    std::string xml = R"(<w:style w:type="paragraph" w:customStyle="1" w:styleId=")";
    xml.append(docx::escape_xml_attribute(candidate)).append(R"("><w:name w:val=")");
    xml.append(docx::escape_xml_attribute(name)).append(R"("/><w:basedOn w:val=")");
    // The schema fixes the order of a style's children: name, basedOn, qFormat, then pPr and rPr.
    // Either property text may be empty and then adds nothing.
    xml.append(docx::escape_xml_attribute(base)).append(R"("/><w:qFormat/>)");
    xml.append(ppr).append(rpr).append("</w:style>");
    // The new style goes with the step, so that undo takes it away with its use.
    std::optional<EditTransaction> edit = begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    docx::add_style_if_missing(edit->document(), candidate, xml);
    edit->parts_changed();
    const std::vector<std::size_t> indices = selected_paragraph_indices();
    if (indices.empty()) return;
    {
        CellBody container = body_at(selection_->focus.cell);
        if (!container) return;
        for (std::size_t index : indices) docx::set_paragraph_style(container->blocks, index, candidate);
    }
    edit->commit(kKeepCaretFormatAndCells);
}

void Editor::apply_paragraph_style(std::string_view from, std::string_view to) {
    const docx::Numbering numbering = docx::numbering(document_.package);
    // Collected before any edit, since the list each paragraph is in must be known while it still
    // has the old style. Restyling keeps the number of blocks, so the indices stay valid
    // throughout.
    const std::vector<StyledParagraph> matching =
        paragraphs_with_style(document_.body, from, numbering, document_.styles);
    if (matching.empty()) return;
    std::optional<EditTransaction> edit = begin_transaction(EditKind::Untracked);
    if (!edit) return;
    auto& blocks = edit->body().blocks;
    for (const StyledParagraph& before : matching) {
        docx::set_paragraph_style(blocks, before.block, to);
        // Fetched after the style is set, so that its properties are the current ones.
        const docx::Paragraph* paragraph = blocks[before.block]->paragraph();
        const auto after = paragraph_list_level(*paragraph, document_.styles, numbering);
        // Direct numbering is written only where the new style would change the list. A paragraph
        // numbered by its old style gets that list as its own; one that was in no list gets numId
        // 0, which switches off the numbering of the new style.
        if (before.list == after) continue;
        const std::string ppr = before.list
                                    ? docx::set_num_pr(paragraph->ppr, plain(before.list->num_id), before.list->level)
                                    : docx::set_num_pr(paragraph->ppr, "0", 0);
        docx::replace_paragraph_properties(blocks, before.block, ppr);
    }
    ++revision_;
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru

/*
 * Reads and changes the properties of the section holding the caret, along with the header and
 * footer parts it references. Section changes follow one pattern: take the w:sectPr as text,
 * compute a new text, and store it through a transaction, in several places after a trial on a
 * copy of the body. Header and footer text makes a round trip instead: it is read as one line per
 * block, edited outside, and compared line by line with the stored blocks when it comes back, so
 * that untouched blocks keep their XML. Both directions need the same `numbers`, or lines with
 * page fields will not match.
 */
#include "voru/editor/pages/section_commands.hpp"

#include "docx/body/block_text.hpp"
#include "docx/drawings/paragraph_borders.hpp"
#include "docx/package/settings.hpp"
#include "docx/sections/page_setup.hpp"
#include "docx/sections/sections.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/schema_order.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"

#include <array>
#include <vector>

namespace voru {

namespace {

constexpr const char* kSectionLocked = "This section's settings cannot be changed here.";

std::size_t caret_section(const Editor& editor) {
    return docx::section_index_for_block(editor.document().body, caret_top_block(editor));
}

// Stores a new w:sectPr for a section as one undo step; false, with nothing changed
// and no step taken, when the section cannot take it.
bool store_section(Editor& editor, std::size_t section, std::string_view sect_pr, UndoScope scope) {
    // The trial runs before a transaction is opened, so a section that cannot take the properties
    // costs no more than a copy of the body.
    docx::Body trial = editor.document().body;
    if (!docx::set_section_props(trial, section, sect_pr)) return false;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, scope);
    if (!edit || !docx::set_section_props(edit->body(), section, sect_pr)) return false;
    edit->commit(kKeepCaretFormatAndCells);
    return true;
}

// Checks the character after the name too, since a bare "w:p" prefix would also match w:pPr or
// w:pict.
bool is_paragraph_xml(std::string_view xml) {
    return xml.starts_with("<w:p>") || xml.starts_with("<w:p ") || xml.starts_with("<w:p/");
}

// Returns one more line than there are line feeds: "a\nb\n" gives "a", "b" and "", and an empty
// text gives one empty line. The lines are views into `text`, which must outlive them.
std::vector<std::string_view> split_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos; lf = text.find('\n', from)) {
        lines.push_back(text.substr(from, lf - from));
        from = lf + 1;
    }
    lines.push_back(text.substr(from));
    return lines;
}

// The direct runs of a paragraph that hold a picture, a drawing or an object.
std::string object_runs_xml(std::string_view paragraph) {
    std::string runs;
    if (!is_paragraph_xml(paragraph)) return runs;
    for (const docx::ChildElement& child : docx::child_elements(paragraph)) {
        if (child.name != "w:r") continue;
        const std::string_view run = paragraph.substr(child.start, child.end - child.start);
        for (const std::string_view marker : {"<w:pict", "<wp:anchor", "<w:object"})
            if (run.find(marker) != std::string_view::npos) {
                // One marker is enough; going on could append the same run twice.
                runs.append(run);
                break;
            }
    }
    return runs;
}

// Whether a header's block can be rebuilt from its text without losing more than its
// formatting: a paragraph without fields (its objects are kept apart).
bool is_plain_enough(std::string_view block) {
    return is_paragraph_xml(block) && block.find("<w:fldChar") == std::string_view::npos &&
           block.find("<w:fldSimple") == std::string_view::npos;
}

// A header's or footer's body as a page shows it: its page-number fields showing
// `numbers` where given. Only the blocks that hold such fields are copied.
docx::Body shown_body(docx::Body body, const std::optional<docx::PageFieldNumbers>& numbers) {
    if (numbers) docx::fill_page_fields(body, *numbers);
    return body;
}

}  // namespace

std::string section_properties_at_caret(const Editor& editor) {
    const std::vector<docx::SectionEntry> entries = docx::section_entries(editor.document().body);
    const std::size_t section = caret_section(editor);
    return section < entries.size() ? entries[section].sect_pr : std::string();
}

// An entry's block is the last block of its section, so the first entry at or after `block` is the
// one that holds it. With sections ending at blocks 4 and 9, block 5 belongs to the second. A
// block past the last entry falls to the last section, and a body without entries gets a fixed 468
// points.
float section_text_width(const Editor& editor, std::size_t block) {
    const std::vector<docx::SectionEntry> entries = docx::section_entries(editor.document().body);
    if (entries.empty()) return 468.0F;
    const docx::SectionEntry* chosen = &entries.back();
    for (const docx::SectionEntry& entry : entries)
        if (entry.block >= block) {
            chosen = &entry;
            break;
        }
    return docx::PageSetup::from_sect_pr(chosen->sect_pr).text_width();
}

// An id without a body gives an empty text. Empty blocks still yield a line, so line i stands for
// block i as long as no block's text holds a line feed itself; set_header_footer_text relies on
// that pairing.
std::string header_footer_text(const Editor& editor, std::string_view id,
                               const std::optional<docx::PageFieldNumbers>& numbers) {
    const auto body = docx::header_footer_body(editor.document().package, id);
    if (!body) return {};
    const docx::Body shown = shown_body(*body, numbers);
    std::string text;
    for (std::size_t i = 0; i < shown.blocks.size(); ++i) {
        if (i > 0) text.push_back('\n');
        text.append(docx::block_text(*shown.blocks[i]));
    }
    return text;
}

std::expected<std::string, std::string> ensure_header_footer(Editor& editor, bool footer, docx::HeaderFooterKind kind) {
    const std::size_t section = caret_section(editor);
    const std::string sect_pr = section_properties_at_caret(editor);
    // An existing reference is answered before the check for refusals, so looking up a header
    // works even where editing is refused.
    if (auto id = docx::section_header_ref(sect_pr, footer, kind)) return *id;
    if (auto refusal = edit_refusal(editor, EditKind::Untracked)) return std::unexpected(*refusal);

    // The part is made on a copy, so that a section that cannot take the reference
    // leaves the package as it was; the undo step then takes the new part away too.
    docx::Package package = editor.document().package;
    auto id = docx::add_header_footer_part(package, footer);
    if (!id) return std::unexpected(id.error());
    const std::string updated = docx::set_header_footer_ref(docx::open_sect_pr(sect_pr), footer, kind, *id);
    docx::Body trial = editor.document().body;
    // Tried before the transaction begins, so a refusal here leaves both the document and the undo
    // history alone.
    if (!docx::set_section_props(trial, section, updated)) return std::unexpected(std::string(kSectionLocked));
    std::expected<EditTransaction, std::string> edit =
        begin_transaction_or_refusal(editor, EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return std::unexpected(edit.error());
    edit->document().package = std::move(package);
    // The result is not checked because the same change has just succeeded on a copy of this body.
    docx::set_section_props(edit->body(), section, updated);
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
    return *id;
}

void remove_header_footer_reference(Editor& editor, bool footer, docx::HeaderFooterKind kind) {
    if (!may_edit(editor, EditKind::Untracked)) return;
    const std::string sect_pr = section_properties_at_caret(editor);
    const std::string updated = docx::set_header_footer_ref(sect_pr, footer, kind, std::nullopt);
    // An unchanged text means there was no such reference; stopping here avoids an undo step that
    // does nothing.
    if (updated == sect_pr) return;
    store_section(editor, caret_section(editor), updated, UndoScope::Body);
}

// Works in three passes: build the new content, refuse if a block that would be lost cannot be
// rebuilt, then carry over the objects of the replaced blocks. Nothing is written to the package
// until all three are done, so a refusal leaves the part as it was. An id without a body counts as
// success with nothing to do.
std::expected<void, std::string> set_header_footer_text(Editor& editor, std::string_view id, std::string_view text,
                                                        const std::optional<docx::PageFieldNumbers>& numbers) {
    std::expected<EditTransaction, std::string> edit =
        begin_transaction_or_refusal(editor, EditKind::Untracked, UndoScope::None);
    if (!edit) return std::unexpected(edit.error());
    docx::Package& package = edit->document().package;
    const auto old_body = docx::header_footer_body(package, id);
    if (!old_body) return {};
    // Used for comparing only. The content is copied from old_body, so the page number shown to
    // the user does not replace the field's stored result.
    const docx::Body shown = shown_body(*old_body, numbers);
    const auto part = docx::header_footer_part(package, id);
    const std::string style = part && part->is_footer ? "Footer" : "Header";

    const std::vector<std::string_view> lines = split_lines(text);
    const std::size_t old_count = old_body->blocks.size();
    std::vector<bool> kept(old_count, false);
    std::string content;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines are matched by position, not searched for. With blocks A, B, C and the text
        // "A\nX", A is kept, X is written new, and B and C count as replaced. A line inserted at
        // the top shifts the rest, so those are rebuilt unless they happen to equal the block now
        // at their index.
        if (i < old_count && docx::block_text(*shown.blocks[i]) == lines[i]) {
            content.append(old_body->block_xml(i));
            kept[i] = true;
            continue;
        }
        content.append(R"(<w:p><w:pPr><w:pStyle w:val=")")
            .append(style)
            .append(R"("/></w:pPr><w:r><w:t xml:space="preserve">)")
            .append(docx::escape_xml_text(lines[i]))
            .append("</w:t></w:r></w:p>");
    }

    // Covers blocks beyond the last line as well as changed ones, so deleting a line that holds a
    // field or a table is refused too.
    for (std::size_t i = 0; i < old_count; ++i)
        if (!kept[i] && !is_plain_enough(old_body->block_xml(i))) return std::unexpected(std::string(kHeaderFooterNotPlain));

    std::string runs;
    for (std::size_t i = 0; i < old_count; ++i)
        if (!kept[i]) runs.append(object_runs_xml(old_body->block_xml(i)));
    // An empty self-closed first paragraph has no end tag to insert before and is replaced by one
    // holding the runs. Otherwise the runs go in before the first paragraph end, and content
    // without any gets a paragraph of its own for them.
    if (!runs.empty()) {
        if (content.starts_with("<w:p/>"))
            content.replace(0, 6, "<w:p>" + runs + "</w:p>");
        else if (const std::size_t close = content.find("</w:p>"); close != std::string::npos)
            content.insert(close, runs);
        else
            content.append("<w:p>" + runs + "</w:p>");
    }

    if (!part) return {};
    if (auto stored = docx::set_header_footer_content(package, part->name, part->is_footer, part->xml, content);
        !stored)
        return std::unexpected(stored.error());
    const auto after = docx::header_footer_part(package, id);
    // Comparing the XML before and after keeps a rewrite that changed nothing from being reported
    // as a change of parts.
    if (after && after->xml != part->xml) edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
    return {};
}

void set_even_and_odd_pages(Editor& editor, bool on) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return;
    docx::Package& package = edit->document().package;
    // A setting already on (whichever way it is written) stays as written.
    if (on && docx::even_and_odd_headers(package)) return;
    // Kept so that the change is reported below only when the settings text really differs, for
    // example not when switching off a setting that was absent.
    const std::string before = docx::settings_text(package);
    const auto written = docx::set_setting(package, "w:evenAndOddHeaders",
                                           on ? std::optional<std::string_view>("<w:evenAndOddHeaders/>") : std::nullopt);
    if (!written) {
        editor.set_status(written.error());
        return;
    }
    if (docx::settings_text(package) != before) edit->settings_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

// The start is written one lower than requested: count_by 5 and start 3 give w:countBy 5 and
// w:start 2. A start of 0 or 1 writes no attribute, and a count_by of 0 becomes 1. For a restart
// other than the two named here the attribute is left out, which the format reads as restarting on
// each page.
std::string line_numbering_xml(const LineNumbering& numbering) {
    std::string xml = R"(<w:lnNumType w:countBy=")" + std::to_string(numbering.count_by == 0 ? 1 : numbering.count_by);
    xml.push_back('"');
    if (numbering.start > 1) xml.append(R"( w:start=")" + std::to_string(numbering.start - 1) + '"');
    if (numbering.distance) xml.append(R"( w:distance=")" + std::to_string(*numbering.distance) + '"');
    if (numbering.restart == LineNumberRestart::EachSection)
        xml.append(R"( w:restart="newSection")");
    else if (numbering.restart == LineNumberRestart::Continuous)
        xml.append(R"( w:restart="continuous")");
    xml.append("/>");
    return xml;
}

void set_line_numbering(Editor& editor, const std::optional<LineNumbering>& numbering) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    docx::Body& body = edit->body();
    const auto section = docx::section_at_block(body, caret_top_block(editor));
    if (!section) return;
    const auto& [index, opened] = *section;
    // Removing numbering that is not there ends before the commit.
    if (!numbering && !docx::find_child_element(opened, "w:lnNumType")) return;
    std::optional<std::string> child;
    if (numbering) child = line_numbering_xml(*numbering);
    std::string updated = docx::set_property_child(opened, "w:sectPr", "w:lnNumType", child, docx::SECTPR_CHILD_ORDER);
    // An empty result would leave nothing to store for the section, so an empty element stands in
    // for it.
    if (updated.empty()) updated = "<w:sectPr/>";
    if (updated != opened) docx::set_section_props(body, index, updated);
    edit->commit(kKeepCaretFormatAndCells);
}

// Sets the property and does not clear it: a paragraph that already has w:suppressLineNumbers is
// left as it is. A caret inside a table cell, or on a block that is not a paragraph, changes
// nothing.
void toggle_suppress_line_numbers(Editor& editor) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    if (editor.selection() && editor.selection()->focus.cell) return;
    docx::Body& body = edit->body();
    const std::size_t block = caret_top_block(editor);
    const std::string xml = body.block_xml(block);
    if (!is_paragraph_xml(xml)) return;
    // The second search runs on the w:pPr text alone, because the property is a child of w:pPr and
    // not of the paragraph itself.
    if (const auto ppr = docx::find_child_element(xml, "w:pPr"))
        if (docx::find_child_element(std::string_view(xml).substr(ppr->start, ppr->end - ppr->start),
                                     "w:suppressLineNumbers"))
            return;
    docx::set_paragraph_property(body.blocks, block, "w:suppressLineNumbers", "<w:suppressLineNumbers/>");
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru

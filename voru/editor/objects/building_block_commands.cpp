/*
 * Keeps selected body blocks as w:docPart entries in the glossary part, puts them back into the
 * body, deletes them, and changes watermarks in headers. Saving builds the entry as text, places
 * it in the glossary's text and writes the whole part back; deleting cuts the entry's span out of
 * the same text. Inserting goes the other way, from the glossary into a copy of the body. Every
 * change runs inside an EditTransaction, and where package parts were written parts_changed comes
 * before commit.
 */
#include "voru/editor/objects/building_block_commands.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/body/building_blocks.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/root_namespaces.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/text/siphash.hpp"

#include <cstdio>
#include <vector>

namespace voru {

namespace {

// The starting text for a document without a glossary part. It already holds an empty w:docParts,
// so with_entry can append the first entry as it does later ones.
constexpr std::string_view kNewGlossary =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    R"(<w:glossaryDocument xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
    R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    "<w:docParts></w:docParts></w:glossaryDocument>";

std::uint64_t hash_of(const std::vector<std::uint8_t>& bytes) { return siphash13(bytes); }

// Pads with zeros, in upper case, but `digits` is only a minimum width: 0xAB with 4 gives "00AB",
// while 0x12345 with 4 would give five digits. Callers therefore shift or mask the value first.
// The buffer holds the 16 digits of a full 64-bit value and the closing null.
std::string hex(std::uint64_t value, int digits) {
    char text[17];
    std::snprintf(text, sizeof text, "%0*llX", digits, static_cast<unsigned long long>(value));
    return text;
}

// `last` is included, so the caller must have checked that it is below the block count.
std::string outer_block_range_xml(const docx::Body& body, std::size_t first, std::size_t last) {
    std::string content;
    for (std::size_t i = first; i <= last; ++i) content.append(body.block_xml(i));
    return content;
}

// The glossary text with `entry` in place of the entry of the same name and gallery,
// or added as the last one; none when the text has no place for it.
std::optional<std::string> with_entry(std::string_view glossary, std::string_view name,
                                      docx::BuildingBlockGallery gallery, std::string_view entry) {
    // Replacing the span where it stands keeps the order of the entries. This branch returns at
    // once, so saving an identical entry again counts as placed and does not meet the comparison
    // at the end.
    if (const auto found = docx::find_building_block(glossary, name, gallery)) {
        std::string text(glossary);
        text.replace(found->start, found->end - found->start, entry);
        return text;
    }
    std::string text;
    if (docx::find_element_span(glossary, "w:docParts"))
        text = docx::append_child_xml(glossary, "w:docParts", entry);
    else
        text = docx::append_child_xml(glossary, "w:glossaryDocument",
                                      "<w:docParts>" + std::string(entry) + "</w:docParts>");
    // Unchanged text after an append means that the parent element was not found or could not take
    // a child.
    if (text == glossary) return std::nullopt;
    return text;
}

}  // namespace

// Hashes name, 0x1F, gallery, 0x1F, "General", 0xFF to h, then the same bytes with h added to k.
// The separators keep the fields apart, so "ab" with "c" differs from "a" with "bc". Changing any
// of these bytes would give entries saved again a new guid.
std::string building_block_guid(std::string_view name, std::string_view gallery) {
    std::vector<std::uint8_t> bytes(name.begin(), name.end());
    bytes.push_back(0x1F);
    bytes.insert(bytes.end(), gallery.begin(), gallery.end());
    bytes.push_back(0x1F);
    for (const char c : std::string_view("General")) bytes.push_back(static_cast<std::uint8_t>(c));
    bytes.push_back(0xFF);
    const std::uint64_t h = hash_of(bytes);
    // The shifts put the lowest byte first on every machine, so the second hash does not depend on
    // the machine's own byte order.
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(h >> (8 * i)));
    const std::uint64_t k = hash_of(bytes);
    // All 64 bits of h fill the first three groups and all of k the last two, 16 bits and then 48.
    // An h of 0x0123456789ABCDEF begins the guid with "{01234567-89AB-CDEF-".
    return "{" + hex(h >> 32, 8) + "-" + hex((h >> 16) & 0xFFFF, 4) + "-" + hex(h & 0xFFFF, 4) + "-" + hex(k >> 48, 4) +
           "-" + hex(k & 0xFFFF'FFFF'FFFFULL, 12) + "}";
}

bool save_building_block(Editor& editor, std::string_view name, bool auto_text) {
    // Only the focus is tested here. The other end of the selection may still lie in a table cell,
    // which `outer` deals with below.
    if (!editor.selection() || editor.selection()->focus.cell) {
        editor.set_status(editor.selection() ? kBuildingBlockInCell : kBuildingBlockRefused);
        return false;
    }
    const std::string trimmed(docx::trim_white_space(name));
    const docx::Body& body = editor.document().body;
    // A place in a cell counts as its whole table. A selection from a cell of the table at block 3
    // to a paragraph at block 5 thus saves blocks 3 to 5, table included.
    const auto outer = [](const Place& place) { return place.cell ? place.cell->table : place.pos.block; };
    const std::size_t first = outer(editor.selection()->start());
    const std::size_t last = outer(editor.selection()->end());
    if (trimmed.empty() || first > last || last >= body.blocks.size()) {
        editor.set_status(kBuildingBlockRefused);
        return false;
    }
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return false;

    // This string goes into both the entry and its guid, and must name the same gallery as the
    // enum value handed to with_entry. Otherwise a later save would not find the entry to replace.
    const std::string_view gallery = auto_text ? "autoTxt" : "docParts";
    // The name is escaped for the attribute only; the guid is made from the unescaped trimmed
    // name.
    std::string entry = R"(<w:docPart><w:docPartPr><w:name w:val=")" + docx::escape_xml_attribute(trimmed);
    entry.append(R"("/><w:category><w:name w:val="General"/><w:gallery w:val=")").append(gallery);
    entry.append(R"("/></w:category><w:behaviors><w:behavior w:val="content"/></w:behaviors><w:guid w:val=")");
    entry.append(building_block_guid(trimmed, gallery)).append(R"("/></w:docPartPr><w:docPartBody>)");
    entry.append(outer_block_range_xml(body, first, last)).append("</w:docPartBody></w:docPart>");

    docx::Package& package = edit->document().package;
    std::string glossary(kNewGlossary);
    if (const auto part = docx::related_part_name(package, kGlossaryRelationshipType))
        if (auto text = package.read_part_text(*part)) glossary = std::move(*text);
    const auto placed =
        with_entry(glossary, trimmed,
                   auto_text ? docx::BuildingBlockGallery::AutoText : docx::BuildingBlockGallery::QuickParts, entry);
    if (!placed) {
        editor.set_status(kGlossaryUnreadable);
        return false;
    }

    // The blocks keep the prefixes the main text's root declares.
    std::vector<docx::NamespaceBinding> bindings;
    // The declarations are read from the root of the body's XML and added to the glossary's root
    // after the entry is in place, so copied markup finds its prefixes there.
    const std::vector<docx::DeclaredNamespace> declared = docx::declared_namespaces(body.to_xml(), "w:document");
    for (const docx::DeclaredNamespace& binding : declared) bindings.push_back({binding.prefix, binding.uri});
    const std::string text = docx::ensure_namespaces(*placed, "w:glossaryDocument", bindings, {});

    if (auto written = docx::write_related_part(package, kGlossaryRelationshipType, "glossary/document.xml",
                                                kGlossaryContentType, text, "glossaryDocument");
        !written) {
        editor.set_status(written.error());
        return false;
    }
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells, trimmed + " saved.");
    return true;
}

void insert_building_block(Editor& editor, std::string_view name, docx::BuildingBlockGallery gallery) {
    const std::size_t after = caret_top_block(editor);
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const bool auto_text = gallery == docx::BuildingBlockGallery::AutoText;
    for (const docx::BuildingBlock& entry : docx::building_blocks(editor.document().package)) {
        // Names are compared byte for byte, and the gallery through the auto_text flag, so one
        // name can stand in both galleries without being mixed up.
        if (entry.name != name || entry.auto_text != auto_text) continue;
        // On a copy, so that content the body cannot take leaves it as it was.
        docx::Body body = editor.document().body;
        // Index after + 1 is the place right behind the caret's block: with the caret in block 2
        // the content starts at block 3. The copy replaces the body only if the insertion worked.
        if (docx::insert_body_child_xml(body, after + 1, entry.body)) edit->body() = std::move(body);
        break;
    }
    edit->commit(kKeepCaretFormatAndCells);
}

void delete_building_block(Editor& editor, std::string_view name, docx::BuildingBlockGallery gallery) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::None);
    if (!edit) return;
    docx::Package& package = edit->document().package;
    // Stays empty when there is no glossary part or its text cannot be read; no entry is then
    // found and nothing is written.
    std::string glossary;
    if (const auto part = docx::related_part_name(package, kGlossaryRelationshipType))
        glossary = package.read_part_text(*part).value_or("");
    const std::optional<docx::ElementSpan> found = docx::find_building_block(glossary, name, gallery);
    if (!found) return;
    // Only the entry goes. The w:docParts around it stays, even when empty, ready for the next
    // save.
    glossary.erase(found->start, found->end - found->start);
    if (auto written = docx::write_related_part(package, kGlossaryRelationshipType, "glossary/document.xml",
                                                kGlossaryContentType, glossary, "glossaryDocument");
        !written) {
        editor.set_status(written.error());
        return;
    }
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

// A watermark lives in header parts, and a section may get a header for it: the step
// keeps the parts and the body, so that undo takes it away again.
void apply_watermark(Editor& editor, const std::optional<docx::WatermarkSpec>& spec) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    // An incomplete result is still committed: headers that were changed keep the change, and the
    // message tells the user that some were not.
    const bool complete = docx::set_section_watermark(edit->document(), caret_top_block(editor), spec);
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells, complete ? std::nullopt : std::optional<std::string>(kWatermarkIncomplete));
}

void remove_watermarks(Editor& editor) {
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    // Takes no block, unlike set_section_watermark, because it covers the whole document. A
    // partial removal is committed too, with its own message.
    const bool complete = docx::remove_watermark(edit->document());
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells, complete ? std::nullopt : std::optional<std::string>(kWatermarksLeft));
}

}  // namespace voru

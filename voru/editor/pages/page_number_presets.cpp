/*
 * Puts a page number into the default header or footer of the caret's section by building a
 * paragraph as XML text and writing it over the part's content. Applying a preset looks up the
 * section's part, or makes and references one, and then stores the generated paragraph, all
 * through one transaction. The gallery table, the labels and the paragraph builder work from their
 * arguments alone and touch no document, so a gallery can use them without starting an edit.
 */
#include "voru/editor/pages/page_number_presets.hpp"

#include "docx/sections/header_footer.hpp"
#include "docx/sections/sections.hpp"
#include "docx/xml/lexer.hpp"
#include "voru/editor/core/caret_jump.hpp"

namespace voru {

namespace {

constexpr std::string_view kCannotAdd = "Page numbers cannot be added to this section.";

// The loop nesting fixes a preset's index as 6 * x_of_y + 3 * bottom + alignment: bottom, centred,
// "Page X of Y" is 6 + 3 + 1 = 10. Reordering the loops reorders the gallery.
constexpr std::array<PageNumberPreset, 12> kPresets = [] {
    std::array<PageNumberPreset, 12> presets{};
    std::size_t i = 0;
    for (const bool x_of_y : {false, true})
        for (const bool bottom : {false, true})
            for (std::uint8_t alignment = 0; alignment < 3; ++alignment) presets[i++] = {bottom, x_of_y, alignment};
    return presets;
}();

// The instruction says what the field counts, while the text in its run is the result stored for
// `numbers`. With neither bold nor italic no w:rPr is written, and the run keeps the formatting of
// its paragraph's style.
std::string field(docx::PageFieldKind kind, PageNumberLook look, const docx::PageFieldNumbers& numbers) {
    std::string rpr;
    if (look.bold || look.italic)
        rpr = std::string("<w:rPr>") + (look.bold ? "<w:b/>" : "") + (look.italic ? "<w:i/>" : "") + "</w:rPr>";
    const char* instruction = kind == docx::PageFieldKind::Page ? "PAGE" : "NUMPAGES";
    return R"(<w:fldSimple w:instr=" )" + std::string(instruction) + R"( \* MERGEFORMAT "><w:r>)" + rpr + "<w:t>" +
           docx::escape_xml_text(docx::page_field_text({kind, std::nullopt}, numbers)) + "</w:t></w:r></w:fldSimple>";
}

// The text goes in unescaped, so it must hold no markup characters. The preserve attribute keeps
// the outer spaces of " of ", which a reader may otherwise drop.
std::string text_run(std::string_view text) {
    return R"(<w:r><w:t xml:space="preserve">)" + std::string(text) + "</w:t></w:r>";
}

// The relationship id of the section's default header or footer, with the part made
// and referenced when there is none; none when the section cannot take a reference.
std::optional<std::string> default_part_id(EditTransaction& edit, std::size_t section, bool footer) {
    docx::Document& document = edit.document();
    const std::vector<docx::SectionEntry> entries = docx::section_entries(document.body);
    if (section >= entries.size()) return std::nullopt;
    const std::string& sect_pr = entries[section].sect_pr;
    if (std::optional<std::string> id = docx::section_header_ref(sect_pr, footer, docx::HeaderFooterKind::Default))
        return id;
    // Made on copies, so that a section that cannot take the reference changes nothing.
    docx::Package package = document.package;
    std::expected<std::string, std::string> id = docx::add_header_footer_part(package, footer);
    if (!id) return std::nullopt;
    const std::string updated =
        docx::set_header_footer_ref(docx::open_sect_pr(sect_pr), footer, docx::HeaderFooterKind::Default, *id);
    docx::Body body = document.body;
    if (!docx::set_section_props(body, section, updated)) return std::nullopt;
    // Reached once the part, its reference and the section have all been accepted on the copies,
    // so package and body change together.
    document.package = std::move(package);
    document.body = std::move(body);
    return *id;
}

}  // namespace

const std::array<PageNumberPreset, 12>& page_number_presets() { return kPresets; }

std::string page_number_preset_label(const PageNumberPreset& preset) {
    constexpr std::array<std::string_view, 3> kAlignments{"left", "centre", "right"};
    std::string label = preset.bottom ? "Bottom " : "Top ";
    // The modulo keeps the index inside the table for a value above 2; 3 reads as "left".
    label += kAlignments[preset.alignment % 3];
    if (preset.page_x_of_y) label += ", Page X of Y";
    return label;
}

std::string page_number_paragraph(const PageNumberPreset& preset, PageNumberLook look,
                                  const docx::PageFieldNumbers& numbers) {
    std::string xml = R"(<w:p><w:pPr><w:pStyle w:val=")";
    xml += preset.bottom ? "Footer" : "Header";
    xml += R"("/>)";
    // Left alignment writes no w:jc, which leaves the paragraph with the alignment of its style.
    if (preset.alignment == 1) xml += R"(<w:jc w:val="center"/>)";
    if (preset.alignment == 2) xml += R"(<w:jc w:val="right"/>)";
    xml += "</w:pPr>";
    if (preset.page_x_of_y)
        xml += text_run("Page ") + field(docx::PageFieldKind::Page, look, numbers) + text_run(" of ") +
               field(docx::PageFieldKind::NumPages, look, numbers);
    else
        xml += field(docx::PageFieldKind::Page, look, numbers);
    return xml + "</w:p>";
}

void apply_page_number_preset(Editor& editor, const PageNumberPreset& preset, PageNumberLook look,
                              const docx::PageFieldNumbers& numbers) {
    const std::size_t section = docx::section_index_for_block(editor.document().body, caret_top_block(editor));
    // One step for the new part, the section's reference and the content.
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return;
    docx::Package& package = edit->document().package;
    // This may replace the package's contents, but `package` refers to the object itself, so the
    // lookup below finds a part that was just made.
    const std::optional<std::string> id = default_part_id(*edit, section, preset.bottom);
    const std::optional<docx::HeaderFooterPart> part = id ? docx::header_footer_part(package, *id) : std::nullopt;
    if (!part || !docx::set_header_footer_content(package, part->name, part->is_footer, part->xml,
                                                  page_number_paragraph(preset, look, numbers))) {
        editor.set_status(std::string(kCannotAdd));
        return;
    }
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace voru

/*
 * Inserts signature lines and text boxes, and changes the check box or text box at the caret. New
 * objects are written as WordprocessingML text and placed after the top-level block that holds the
 * caret. A check box is edited as the raw XML of its one run, through rewrite_check_box, which
 * both check box commands share. The text of a text box goes through rewrite_picture.
 */
#include "voru/editor/objects/form_objects.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/body/raw_runs.hpp"
#include "docx/drawings/drawing_edits.hpp"
#include "docx/drawings/new_pictures.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/namespaces.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/form_filling.hpp"
#include "voru/editor/objects/picture_commands.hpp"

#include <algorithm>
#include <array>

namespace voru {

namespace {

// text_box_run_xml adds the drawing's id to this base, so a box with a higher id gets a higher
// relativeHeight and lies in front: id 1 gives 251659265, id 5 gives 251659269.
constexpr std::int64_t kFirstRelativeHeight = 251659264;

// The line is escaped here, so callers pass plain text. xml:space="preserve" keeps spaces at its
// ends, and w:after="0" keeps the lines of the block close together.
std::string signature_paragraph(std::string_view line) {
    return R"(<w:p><w:pPr><w:spacing w:after="0"/></w:pPr><w:r><w:t xml:space="preserve">)" +
           docx::escape_xml_text(line) + "</w:t></w:r></w:p>";
}

// The raw XML of the run that starts at a body position; none when there is none.
std::optional<std::string> body_raw_run(const Editor& editor, docx::Pos at) {
    // The offset must equal the run's start exactly; a position inside a run finds nothing. The
    // result is a copy, so it stays usable while the body changes.
    const std::vector<docx::RawRun> runs = docx::raw_runs_with_offsets(editor.document().body.blocks, at.block);
    const auto run = std::ranges::find(runs, at.at, &docx::RawRun::offset);
    if (run == runs.end()) return std::nullopt;
    return std::string(run->xml);
}

// Rewrites the check box at the caret through `rewrite`, given its markup and whether
// it is ticked; `fills_form` when only its state changes, as filling in a form does.
template <typename Rewrite>
void rewrite_check_box(Editor& editor, bool fills_form, Rewrite rewrite) {
    // The box is looked up before a transaction opens, so a caret elsewhere only sets the status
    // message.
    const std::optional<docx::Pos> at = check_box_at_caret(editor);
    if (!at) {
        editor.set_status(kNoCheckBoxAtCaret);
        return;
    }
    std::optional<EditTransaction> edit = fills_form ? editor.begin_form_fill()
                                                     : editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    const std::optional<std::string> xml = body_raw_run(editor, *at);
    if (!xml) return;
    const docx::CheckBoxState state = docx::check_box_state(*xml);
    // The run is tested again from its own markup, so `rewrite` is called only for a real check
    // box, ticked or not.
    if (state == docx::CheckBoxState::NotACheckBox) return;
    // `rewrite` may return none to leave the run as it is; the replacement is then skipped.
    const std::optional<std::string> changed = rewrite(*xml, state == docx::CheckBoxState::Checked);
    if (changed) edit->body().replace_object_run(at->block, at->at, *changed);
    edit->commit(kKeepCaretFormatAndCells);
}

}  // namespace

void insert_signature_line(Editor& editor, const SignatureFields& fields) {
    const std::size_t block = caret_top_block(editor);
    // The block's own XML leads the text that will replace it, so the replacement works as an
    // insertion after it. The empty paragraph separates the signature from what comes before.
    std::string xml = editor.document().body.block_xml(block) + "<w:p/>";
    // The first line is fixed and never blank; the other three are skipped when blank. With only a
    // signer given, three paragraphs are added: the empty one, the line to sign on and the signer.
    const std::array<std::string_view, 4> lines = {"X ______________________________", fields.signer, fields.title,
                                                   fields.email};
    for (std::string_view line : lines)
        if (!docx::trim_white_space(line).empty()) xml += signature_paragraph(line);
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    docx::Body& body = edit->body();
    if (block >= body.blocks.size()) return;
    const std::array<std::pair<std::size_t, std::string>, 1> replacement{{{block, std::move(xml)}}};
    (void)body.replace_blocks_xml(replacement);
    edit->commit(kKeepCaretFormatAndCells);
}

void toggle_check_box(Editor& editor) {
    // Flips the state but passes the box's own symbols back in, so a box with custom symbols keeps
    // them. If they cannot be read, the run stays as it is.
    rewrite_check_box(editor, true, [](std::string_view xml, bool ticked) -> std::optional<std::string> {
        const std::optional<docx::CheckBoxSymbols> own = docx::check_box_symbols(xml);
        if (!own) return std::nullopt;
        return docx::set_check_box_state(xml, !ticked, *own);
    });
}

void set_check_box_symbols(Editor& editor, const docx::CheckBoxSymbols& symbols) {
    // The reverse of toggling: the state is passed through and the symbols change. As this alters
    // the form itself, it does not run as form filling.
    rewrite_check_box(editor, false, [&](std::string_view xml, bool ticked) {
        return docx::set_check_box_state(xml, ticked, symbols);
    });
}

// `content` goes into w:txbxContent as it is, so it must be finished block-level XML such as
// paragraphs, already escaped. Only the prefix a is declared on the spot; w, wp, wps and mc must
// come from the root of the document that takes the run.
std::string text_box_run_xml(std::int64_t id, std::string_view content) {
    const std::string number = std::to_string(id);
    std::string xml =
        R"(<w:r><mc:AlternateContent><mc:Choice Requires="wps"><w:drawing><wp:anchor distT="45720" distB="45720" )"
        R"(distL="114300" distR="114300" simplePos="0" relativeHeight=")" +
        std::to_string(kFirstRelativeHeight + id) +
        R"(" behindDoc="0" locked="0" layoutInCell="1" allowOverlap="1"><wp:simplePos x="0" y="0"/>)"
        R"(<wp:positionH relativeFrom="column"><wp:posOffset>0</wp:posOffset></wp:positionH>)"
        R"(<wp:positionV relativeFrom="paragraph"><wp:posOffset>0</wp:posOffset></wp:positionV>)"
        R"(<wp:extent cx="2360930" cy="1404620"/><wp:effectExtent l="0" t="0" r="0" b="0"/>)"
        R"(<wp:wrapSquare wrapText="bothSides"/><wp:docPr id=")" +
        number + R"(" name="Text Box )" + number + R"("/><wp:cNvGraphicFramePr/><a:graphic xmlns:a=")";
    xml.append(docx::drawingml_namespace).append(R"("><a:graphicData uri=")");
    // The size here repeats wp:extent above, and the two should be changed together. Sizes are in
    // EMU, 914400 to the inch: 2360930 by 1404620 is about 2.58 by 1.54 inches, and the side
    // insets of 91440 are 0.1 inch.
    xml.append(docx::wordprocessing_shape_namespace)
        .append(R"("><wps:wsp><wps:cNvSpPr txBox="1"/><wps:spPr><a:xfrm><a:off x="0" y="0"/>)"
                R"(<a:ext cx="2360930" cy="1404620"/></a:xfrm><a:prstGeom prst="rect"><a:avLst/></a:prstGeom>)"
                R"(<a:solidFill><a:srgbClr val="FFFFFF"/></a:solidFill><a:ln w="9525"><a:solidFill>)"
                R"(<a:srgbClr val="000000"/></a:solidFill><a:miter lim="800000"/><a:headEnd/><a:tailEnd/></a:ln>)"
                R"(</wps:spPr><wps:txbx><w:txbxContent>)")
        .append(content)
        .append(R"(</w:txbxContent></wps:txbx><wps:bodyPr rot="0" vert="horz" wrap="square" lIns="91440" )"
                R"(tIns="45720" rIns="91440" bIns="45720" anchor="t" anchorCtr="0"><a:noAutofit/></wps:bodyPr>)"
                R"(</wps:wsp></a:graphicData></a:graphic></wp:anchor></w:drawing></mc:Choice></mc:AlternateContent></w:r>)");
    return xml;
}

void insert_text_box(Editor& editor, std::string_view text) {
    const std::size_t block = caret_top_block(editor);
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    docx::Body& body = edit->body();
    if (block >= body.blocks.size()) return;
    // The run is written under mc:AlternateContent, so the root declares mc as well.
    const std::array<docx::NamespaceBinding, 3> bindings{{
        {"wp", docx::wordprocessing_drawing_namespace},
        {"wps", docx::wordprocessing_shape_namespace},
        {"mc", docx::markup_compatibility_namespace},
    }};
    // Declaring the namespaces and inserting the paragraph can each fail. Both work on this copy,
    // so an early return leaves the real body without a half-made change.
    docx::Body trial = body;
    if (!docx::ensure_body_namespaces(trial, bindings, {})) return;
    // One above the highest drawing id in the text: if that is 7, the box gets id 8, the name
    // "Text Box 8" and relativeHeight 251659272.
    const std::int64_t id = docx::max_drawing_id(trial.to_xml()) + 1;
    // A run cannot stand directly in the body, so it gets a paragraph of its own.
    const std::string paragraph = "<w:p>" + text_box_run_xml(id, docx::paragraphs_xml_from_text(text)) + "</w:p>";
    if (!docx::insert_body_child_xml(trial, block + 1, paragraph)) return;
    body = std::move(trial);
    edit->parts_changed();
    edit->commit(kKeepCaretFormatAndCells);
}

void set_selected_text_box_text(Editor& editor, std::string_view text) {
    if (!text_box_at_caret(editor)) {
        editor.set_status(kNoTextBoxSelected);
        return;
    }
    // When the text cannot be set, the callback hands back the XML it was given, which amounts to
    // no change.
    rewrite_picture(editor, [text](std::string_view xml) {
        return docx::set_text_box_text(xml, text).value_or(std::string(xml));
    });
}

}  // namespace voru

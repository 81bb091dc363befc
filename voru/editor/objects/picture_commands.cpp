/*
 * Finds the picture, text box or check box at the selection, changes a picture's run and inserts
 * new pictures. A drawing takes up one position in its paragraph, so a selected one is a selection
 * exactly one position wide, and selected_picture is the test the other commands build on. Changes
 * to wrapping and position go through rewrite_picture, which swaps the raw run for a rewritten one
 * and selects it again. Insertion adds an image part as well as a run, so its undo step covers the
 * parts too and is taken back when any stage fails.
 */
#include "voru/editor/objects/picture_commands.hpp"

#include "docx/body/raw_runs.hpp"
#include "docx/document/check_boxes.hpp"
#include "docx/drawings/new_pictures.hpp"
#include "docx/drawings/pictures.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/xml_elements.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/editor/core/writable_document.hpp"
#include "voru/editor/pages/section_commands.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string_view>

namespace voru {

namespace {

// The raw XML of the run that starts at the place's offset; none when there is none.
std::optional<std::string> raw_run_at(const Editor& editor, const Place& place) {
    // The block index counts within the cell when the place has one, and within the body
    // otherwise, so the container has to be found first.
    const docx::Body* container = container_of(editor.document().body, place.cell);
    if (!container) return std::nullopt;
    const std::vector<docx::RawRun> runs = docx::raw_runs_with_offsets(container->blocks, place.pos.block);
    // Only an exact match counts: an offset in the middle of a text run gives none.
    const auto run = std::ranges::find(runs, place.pos.at, &docx::RawRun::offset);
    if (run == runs.end()) return std::nullopt;
    return std::string(run->xml);
}

constexpr double kEmuPerPixel = 9525;  // at 96 pixels to the inch
// A point is 20 twips of 635 EMU each, 12700 in all.
constexpr double kEmuPerPoint = 20 * 635;

// Rounded to the nearest integer, saturating; not-a-number gives 0.
std::int64_t saturated(double value) {
    // Comes first because not-a-number fails both comparisons below and would reach llround, whose
    // result is then unspecified.
    if (std::isnan(value)) return 0;
    // The highest 64-bit integer has no exact double and rounds up to 2 to the power 63, so the
    // test has to be "at least" and not "greater than" to keep that value from llround.
    constexpr double kHighest = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (value >= kHighest) return std::numeric_limits<std::int64_t>::max();
    if (value <= -kHighest) return std::numeric_limits<std::int64_t>::min();
    return std::llround(value);
}

// The picture's extent in EMU: its pixel size, narrowed to `limit` keeping its shape.
std::pair<std::int64_t, std::int64_t> picture_extent(const docx::ImageInfo& image, double limit) {
    // An 800 by 600 pixel image is 7620000 by 5715000 EMU. With a limit of 468 points, 5943600
    // EMU, it becomes 5943600 by 4457700. Only the width is limited, and a smaller picture is not
    // enlarged.
    double cx = image.width * kEmuPerPixel;
    double cy = image.height * kEmuPerPixel;
    if (cx > limit) {
        // The height must be worked out while cx still holds the old width.
        cy = cy * limit / cx;
        cx = limit;
    }
    return {saturated(cx), saturated(cy)};
}

// Adds the picture's part and puts its run at the caret; the caret after the picture,
// or the error (empty when the picture cannot go there).
std::expected<Place, std::string> add_and_insert(EditTransaction& edit, Editor& editor,
                                                 std::span<const std::uint8_t> bytes, const docx::ImageInfo& image) {
    // A copy, since deleting the selection below changes what the editor holds.
    const Place caret = editor.selection()->start();
    // Sections are looked up by top-level block, so a caret in a cell uses its table's index. The
    // limit is then the section's text width, not the cell's.
    const std::size_t top_block = caret.cell ? caret.cell->table : caret.pos.block;
    const double limit = section_text_width(editor, top_block) * kEmuPerPoint;
    const auto [cx, cy] = picture_extent(image, limit);
    const std::int64_t id = docx::next_drawing_id(editor.document().body.to_xml());

    // The part comes before the run because the run names it by the relationship id returned here.
    // A failure further down leaves the part in the package until the caller takes the step back.
    std::expected<docx::AddedImage, std::string> added =
        docx::add_image(edit.document().package, editor.document().package.main_part(), bytes);
    if (!added) return std::unexpected(added.error());
    const std::string run =
        docx::inline_picture_run_xml(added->relationship_id, cx, cy, id, "Picture " + std::to_string(id));

    Place place = caret;
    // A picture replaces what is selected, and the deletion reports where the caret then stands.
    if (!editor.selection()->collapsed()) {
        std::expected<Place, std::string> start = editor.delete_selection();
        if (!start) return std::unexpected(std::string());
        place = *start;
    }
    // Looked up after the deletion, so that it is found in the blocks as they are now.
    CellBody container = WritableDocument::body_at(editor, place.cell);
    if (!container) return std::unexpected(std::string());
    const auto inserted = docx::Body::insert_run_xml(container->blocks, place.pos.block, place.pos.at, run);
    if (!inserted) return std::unexpected(std::string());
    return Place{place.cell, {place.pos.block, inserted->second}};
}

}  // namespace

// `rewrite` gets the raw run and returns the new one. Returning it unchanged is how it says there
// is nothing to do, and then no undo step is opened.
void rewrite_picture(Editor& editor, const std::function<std::string(std::string_view)>& rewrite) {
    const auto picture = selected_picture(editor);
    if (!picture) return;
    const Place place = picture->first;
    const std::optional<std::string> old_xml = raw_run_at(editor, place);
    if (!old_xml) return;
    const std::string new_xml = rewrite(*old_xml);
    if (new_xml == *old_xml) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    CellBody body = WritableDocument::body_at(editor, place.cell);
    if (!body || !body->replace_object_run(place.pos.block, place.pos.at, new_xml)) return;
    Place end = place;
    // The new run still takes one position, so this selects it again and a further command finds
    // the same picture.
    ++end.pos.at;
    edit->commit(editor.normalize_selection(Selection{place, end}));
}

// Works on a given place and needs no selected picture. A refusal comes back as its text with
// nothing changed; none means the step was committed.
std::optional<std::string> replace_picture_run(Editor& editor, const Place& place, std::string_view xml) {
    std::expected<EditTransaction, std::string> edit = begin_transaction_or_refusal(editor, EditKind::Untracked);
    if (!edit) return std::move(edit.error());
    if (CellBody body = WritableDocument::body_at(editor, place.cell))
        body->replace_object_run(place.pos.block, place.pos.at, xml);
    edit->commit(kKeepCaretFormatAndCells);
    return std::nullopt;
}

// Both ends must lie in the same cell, or both outside cells, and in the same block, one position
// apart, such as 4 and 5. Whether the run there is a drawing is left to parse_drawing.
std::optional<std::pair<Place, docx::DrawingProps>> selected_picture(const Editor& editor) {
    if (!editor.selection()) return std::nullopt;
    const Place& start = editor.selection()->start();
    const Place& end = editor.selection()->end();
    if (start.cell != end.cell || start.pos.block != end.pos.block || end.pos.at != start.pos.at + 1) {
        return std::nullopt;
    }
    const std::optional<std::string> xml = raw_run_at(editor, start);
    if (!xml) return std::nullopt;
    std::optional<docx::DrawingProps> props = docx::parse_drawing(*xml);
    if (!props) return std::nullopt;
    return std::pair{start, std::move(*props)};
}

void make_picture_inline(Editor& editor) {
    rewrite_picture(editor, [](std::string_view xml) { return docx::drawing_set_wrap(xml, docx::TextWrap::InLine); });
}

void set_picture_wrapping(Editor& editor, docx::TextWrap wrap) {
    rewrite_picture(editor, [wrap](std::string_view xml) { return docx::drawing_set_wrap(xml, wrap); });
}

void set_picture_position(Editor& editor, docx::DrawingAlignH horizontal, docx::DrawingAlignV vertical) {
    rewrite_picture(editor, [horizontal, vertical](std::string_view xml) {
        return docx::drawing_set_alignment(xml, horizontal, vertical);
    });
}

// The ballot box characters of Unicode: empty, with a check mark and with an X.
bool is_check_box_char(char32_t c) { return c == U'\u2610' || c == U'\u2611' || c == U'\u2612'; }

// The position after the caret is tried before the one in front of it. A box at offset 3 is found
// from 3 and from 4, and between two boxes the second one wins. A caret in a table cell finds
// none.
std::optional<Pos> check_box_at_caret(const Editor& editor) {
    if (!editor.selection() || editor.selection()->focus.cell) return std::nullopt;
    const Pos focus = editor.selection()->focus.pos;
    if (focus.block >= editor.document().body.blocks.size()) return std::nullopt;
    const std::u32string chars = paragraph_chars(editor.document().body, std::nullopt, focus.block);
    // A check box content control counts whatever symbol it shows.
    const auto is_check_box_at = [&](std::size_t at) {
        // At the end of the paragraph the caret's offset equals the length, and there is no
        // character to read.
        if (at >= chars.size()) return false;
        if (is_check_box_char(chars[at])) return true;
        const std::optional<std::string> run = raw_run_at(editor, Place{std::nullopt, {focus.block, at}});
        return run && docx::check_box_state(*run) != docx::CheckBoxState::NotACheckBox;
    };
    if (is_check_box_at(focus.at)) return focus;
    // The test for 0 comes first because the offset is unsigned and would wrap around.
    if (focus.at > 0 && is_check_box_at(focus.at - 1)) return Pos{focus.block, focus.at - 1};
    return std::nullopt;
}

// Returns the place of the selected drawing and the text of its box, one line per paragraph. Only
// paragraphs directly in the box are read, so a table in it adds nothing.
std::optional<std::pair<Place, std::string>> text_box_at_caret(const Editor& editor) {
    const auto picture = selected_picture(editor);
    if (!picture) return std::nullopt;
    const std::optional<std::string> xml = raw_run_at(editor, picture->first);
    if (!xml) return std::nullopt;
    const auto content = docx::find_element_span(*xml, "w:txbxContent");
    if (!content) return std::nullopt;
    const std::string_view box = std::string_view(*xml).substr(content->start, content->end - content->start);
    std::string text;
    // A flag and not a test for empty text, so that empty paragraphs at the top keep their lines:
    // an empty one followed by "b" gives a line break and then "b".
    bool first = true;
    for (const docx::ChildElement& child : docx::child_elements(box)) {
        if (child.name != "w:p") continue;
        if (!first) text += '\n';
        first = false;
        text += docx::xml_fragment_text(box.substr(child.start, child.end - child.start));
    }
    return std::pair{picture->first, std::move(text)};
}

std::expected<void, std::string> insert_picture_at_caret(Editor& editor, std::span<const std::uint8_t> bytes) {
    if (!editor.selection()) return std::unexpected(std::string("Put the caret where the picture goes first."));
    const std::optional<docx::ImageInfo> image = docx::sniff_image(bytes);
    // An image without width or height is refused here, before any undo step exists.
    if (!image || image->width == 0 || image->height == 0)
        return std::unexpected(std::string("Choose a PNG, JPEG, GIF or BMP picture."));
    // The picture's part and the text change in one step that also brings the parts back;
    // a drawing is no tracked change, so a restriction to tracked changes refuses it.
    std::expected<EditTransaction, std::string> edit =
        begin_transaction_or_refusal(editor, EditKind::Untracked, UndoScope::BodyAndParts);
    if (!edit) return std::unexpected(std::move(edit.error()));
    const std::expected<Place, std::string> after = add_and_insert(*edit, editor, bytes, *image);
    if (!after) {
        // Back to the state before the step, which leaves no redo behind either.
        editor.take_back_step();
        // An empty error means the place would not take the picture; a failure to add the image
        // brings its own text.
        if (after.error().empty()) return std::unexpected(std::string("A picture cannot go here."));
        return std::unexpected(after.error());
    }
    edit->commit(editor.normalize_selection(Selection{*after, *after}));
    return {};
}

}  // namespace voru

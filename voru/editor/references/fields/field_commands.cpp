/*
 * Finds fields, recomputes their results, and locks or unlinks them. Updating writes the body out
 * as XML, computes text edits, and lets the body adopt the new text only if it differs. Locking
 * and unlinking instead collect copies of the selected field runs and replace them one by one by
 * paragraph and offset. The editing commands work inside an editor transaction that is committed
 * only on success, while going to a field merely moves the caret.
 */
#include "voru/editor/references/fields/field_commands.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/body/raw_runs.hpp"
#include "docx/fields/field_discovery.hpp"
#include "docx/package/document_properties.hpp"
#include "docx/references/hyperlinks.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/core/caret_jump.hpp"
#include "voru/editor/core/protection.hpp"
#include "voru/layout/pages/page_numbering.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <limits>
#include <optional>
#include <ranges>
#include <utility>

namespace voru {

namespace {

// Both markers are matched as plain text. The first is an attribute in the middle of a tag; the
// second leaves the tag open, since its attributes follow.
constexpr std::string_view kBegin = R"(w:fldCharType="begin")";
constexpr std::string_view kSimple = "<w:fldSimple";

bool starts_field(std::string_view xml) {
    return xml.find(kBegin) != std::string_view::npos || xml.find(kSimple) != std::string_view::npos;
}

// Wider than starts_field: a run that holds only the separator or the end of a complex field
// counts here too.
bool holds_field_piece(std::string_view xml) {
    return xml.find(kSimple) != std::string_view::npos || xml.find("<w:fldChar") != std::string_view::npos;
}

using BlockOffset = std::pair<std::size_t, std::size_t>;

std::optional<BlockOffset> next_field_start(const Editor& editor, bool forward) {
    // Positions compare by block first, then by offset. From a table in block 4, the largest
    // offset makes a forward search go on at block 5, and offset 0 makes a backward search end at
    // block 3.
    BlockOffset from{0, 0};
    if (editor.selection()) {
        const Place& focus = editor.selection()->focus;
        // In a table cell the reference is the table as a whole, whose cells hold no
        // field starts of the body's own paragraphs.
        if (focus.cell)
            from = {focus.cell->table, forward ? std::numeric_limits<std::size_t>::max() : 0};
        else
            from = {focus.pos.block, focus.pos.at};
    }
    // Both searches need the starts in ascending order. They are strict on either side, so a field
    // at the caret is not found again: with starts (0,5) and (2,1), going forward from (0,5) gives
    // (2,1), and going back gives nothing.
    const auto starts = docx::field_starts(editor.document().body.blocks);
    if (forward) {
        const auto it = std::ranges::upper_bound(starts, from);
        if (it == starts.end()) return std::nullopt;
        return *it;
    }
    const auto it = std::ranges::lower_bound(starts, from);
    if (it == starts.begin()) return std::nullopt;
    return *std::prev(it);
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or an empty replacement would never let
// the loop advance.
void replace_all(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The byte range of the field run at the focus in the written body: the field
// start whose run contains the focus offset (the earlier of two that touch there),
// found among the paragraph's raw runs in run order within its own block span.
std::optional<docx::ByteSpan> focus_field_bytes(const docx::Body& body, std::string_view xml, const Pos& focus) {
    // The XML passed in must be this same body written out, because block indexes and run texts
    // are carried over from one to the other.
    if (focus.block >= body.blocks.size()) return std::nullopt;
    const docx::Paragraph* paragraph = body.blocks[focus.block]->paragraph();
    if (!paragraph || paragraph->runs.empty()) return std::nullopt;
    const std::vector<docx::RawRun> raw = docx::raw_runs_with_offsets(body.blocks, focus.block);
    std::optional<std::size_t> target;
    std::size_t start = 0;
    // Counts raw runs of every kind, field or not, so that it can serve as an index into the list
    // of raw runs.
    std::size_t ordinal = 0;
    for (const docx::Run& run : paragraph->runs) {
        const std::size_t end = start + docx::char_count(run.text);
        if (run.raw) {
            // Both ends count as inside. With a field over offsets 2 to 5 and another over 5 to 8,
            // a focus at 5 takes the first, because the loop stops there.
            if (starts_field(*run.raw) && start <= focus.at && focus.at <= end) {
                target = ordinal;
                break;
            }
            ++ordinal;
        }
        start = end;
    }
    if (!target || *target >= raw.size()) return std::nullopt;
    const std::vector<docx::ElementSpan> spans = docx::body_block_spans(xml);
    if (focus.block >= spans.size()) return std::nullopt;
    const std::string_view block =
        xml.substr(spans[focus.block].start, spans[focus.block].end - spans[focus.block].start);
    std::size_t from = 0;
    // Walks through all raw runs up to the target instead of searching for the target alone. Two
    // identical page fields have the same XML, and only by passing the first can the second be
    // found.
    for (std::size_t i = 0; i <= *target; ++i) {
        const std::size_t at = block.find(raw[i].xml, from);
        if (at == std::string_view::npos) return std::nullopt;
        if (i == *target) {
            // The match is relative to the block, so the block's start is added to get a position
            // in the whole body.
            const std::size_t s = spans[focus.block].start + at;
            return docx::ByteSpan{s, s + raw[i].xml.size()};
        }
        from = at + raw[i].xml.size();
    }
    return std::nullopt;
}

// What updating the fields would do: none found, all current, or the new text.
struct FieldUpdatePlan {
    enum class Outcome : std::uint8_t { NoFields, UpToDate, Changed } outcome = Outcome::NoFields;
    std::string xml;
};

FieldUpdatePlan plan_field_update(const Editor& editor, std::span<const std::uint32_t> pages, bool current_only,
                                  const docx::FieldUpdateContext& context) {
    using enum FieldUpdatePlan::Outcome;
    const std::string xml = editor.document().body.to_xml();
    const auto provider = page_number_text(pages);
    std::vector<docx::TextEdit> edits;
    // Without a selection, a request for the current field falls through to updating the whole
    // body.
    if (current_only && editor.selection()) {
        // The cells' fields are not the body's own paragraphs' fields.
        if (editor.selection()->focus.cell) return {};
        const auto range = focus_field_bytes(editor.document().body, xml, editor.selection()->focus.pos);
        if (!range) return {};
        // The filter works on byte positions in this very XML, so the range and the edits must
        // come from the same text.
        edits = docx::update_fields_in_xml(xml, provider, context, field_within_range(range->start, range->end));
    } else {
        if (docx::parse_fields(xml).empty()) return {};
        edits = docx::update_fields_in_xml(xml, provider, context);
    }
    std::string updated = docx::apply_text_edits(xml, std::move(edits));
    // Compares the resulting text rather than counting edits, since an edit may write the result
    // that was already there.
    if (updated == xml) return {UpToDate, {}};
    return {Changed, std::move(updated)};
}

}  // namespace

void go_to_field(Editor& editor, bool forward) {
    const auto target = next_field_start(editor, forward);
    if (!target) {
        editor.set_status(kNoMoreFields);
        return;
    }
    // The starts belong to the body's own paragraphs, so the target place carries no cell.
    jump_caret(editor, Place{std::nullopt, {target->first, target->second}});
}

void update_fields(Editor& editor, std::span<const std::uint32_t> pages, bool current_only) {
    update_fields(editor, pages, current_only, local_date_time());
}

void update_fields(Editor& editor, std::span<const std::uint32_t> pages, bool current_only, const docx::DateTime& now) {
    // Gathers the document properties and the time once, so that all fields of one update show the
    // same moment.
    const docx::FieldUpdateContext context{docx::core_properties_xml(editor.document().package), now};
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    // Planned only after the transaction has been granted, so a refused edit computes nothing and
    // sets none of the field messages.
    FieldUpdatePlan plan = plan_field_update(editor, pages, current_only, context);
    if (plan.outcome != FieldUpdatePlan::Outcome::Changed) {
        editor.set_status(plan.outcome == FieldUpdatePlan::Outcome::NoFields ? kNoFieldsToUpdate : kFieldsUpToDate);
        return;
    }
    if (!edit->body().adopt_xml(plan.xml)) {
        editor.set_status(kFieldsNotUpdated);
        return;
    }
    // A result of another length may leave the caret past its paragraph's end, where
    // the commit fits it back.
    edit->commit(kKeepCaretFormatAndCells);
}

std::vector<std::uint32_t> print_page_numbers(const Editor& editor, LayoutSession& session) {
    return block_page_numbers(session, editor.document(), editor.document_id(), editor.revision());
}

void update_fields(Editor& editor, LayoutSession& session, bool current_only) {
    // Asked before the pages are numbered, so that a refused edit does not run the layout.
    if (!may_edit(editor, EditKind::Untracked)) return;
    const std::vector<std::uint32_t> pages = print_page_numbers(editor, session);
    update_fields(editor, pages, current_only);
}

std::vector<FieldRun> fields_in_selection(const Editor& editor) {
    if (!editor.selection() || editor.selection()->focus.cell) return {};
    Pos start = editor.selection()->anchor.pos;
    Pos end = editor.selection()->focus.pos;
    // A selection made backwards has its focus before its anchor; the loops below need the earlier
    // end first.
    if (std::pair{end.block, end.at} < std::pair{start.block, start.at}) std::swap(start, end);
    const auto& blocks = editor.document().body.blocks;
    std::vector<FieldRun> found;
    for (std::size_t b = start.block; b <= end.block && b < blocks.size(); ++b) {
        for (const docx::RawRun& run : docx::raw_runs_with_offsets(blocks, b)) {
            if (!holds_field_piece(run.xml)) continue;
            // A run that starts one character before the selection is still taken: with the start
            // at 5, a run at 4 stays and one at 3 is skipped. The limits apply in the first and
            // last block only; blocks between them give all their field runs.
            if (b == start.block && run.offset + 1 < start.at) continue;
            if (b == end.block && run.offset > end.at) continue;
            found.push_back(FieldRun{b, run.offset, std::string(run.xml)});
        }
    }
    return found;
}

void set_fields_locked(Editor& editor, bool lock) {
    // Collected before the transaction begins, so a selection without fields returns with no undo
    // step.
    const std::vector<FieldRun> runs = fields_in_selection(editor);
    if (runs.empty()) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    for (const FieldRun& run : runs)
        edit->body().replace_object_run(run.paragraph, run.offset, locked_field_xml(run.xml, lock));
    edit->commit(kKeepCaretFormatAndCells);
}

void unlink_fields(Editor& editor) {
    // The copies keep the offsets as they were before any replacement, which is why the order of
    // the loop below matters.
    const std::vector<FieldRun> runs = fields_in_selection(editor);
    if (runs.empty()) return;
    std::optional<EditTransaction> edit = editor.begin_transaction(EditKind::Untracked);
    if (!edit) return;
    // From the last to the first, so that no replacement moves a run still to come.
    for (const FieldRun& run : std::views::reverse(runs)) {
        const std::string result = field_result_xml(run.xml);
        // Replacing a field by an empty result would simply delete it, so the field is left as it
        // is.
        if (docx::trim_white_space(result).empty()) continue;
        edit->body().replace_object_run(run.paragraph, run.offset, result);
    }
    edit->commit(kKeepCaretFormatAndCells);
}

docx::PageNumberProvider page_number_text(std::span<const std::uint32_t> pages) {
    return [pages](std::size_t block) -> std::optional<std::string> {
        // With pages 1, 1, 2, block 2 gives "2" and block 3 gives no value.
        if (block >= pages.size()) return std::nullopt;
        return std::to_string(pages[block]);
    };
}

docx::FieldFilter field_within_range(std::size_t start, std::size_t end) {
    return [start, end](const docx::Field& field, const docx::FieldInstruction&) {
        // Both limits are inclusive, so the field that fills the range passes along with those
        // nested in it. For bytes 10 to 50, fields at 10 to 50 and 20 to 30 are taken, but one at
        // 5 to 60 around them is not.
        return field.start >= start && field.end <= end;
    };
}

docx::DateTime local_date_time() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // If the conversion fails, the caller gets a default DateTime instead of half-filled parts.
    if (!localtime_r(&now, &local)) return docx::DateTime{};
    // Negative values become 0 before the cast, which would otherwise turn them into huge unsigned
    // numbers.
    const auto part = [](int value) { return static_cast<std::uint32_t>(std::max(value, 0)); };
    // The C library counts years from 1900 and months from 0, so 124 and 0 mean January 2024. It
    // may report second 60 for a leap second, which is brought down to 59.
    return docx::DateTime{.year = local.tm_year + 1900,
                          .month = part(local.tm_mon + 1),
                          .day = part(local.tm_mday),
                          .hour = part(local.tm_hour),
                          .minute = part(local.tm_min),
                          .second = part(std::min(local.tm_sec, 59))};
}

std::string locked_field_xml(std::string_view xml, bool lock) {
    std::string out(xml);
    if (!lock) {
        // The pattern includes the blank before the attribute, so no double blank is left in the
        // tag.
        replace_all(out, R"( w:fldLock="1")", "");
        replace_all(out, R"( w:fldLock="true")", "");
        return out;
    }
    // Each field start's tag gets the attribute unless it has one already.
    for (const std::string_view marker : {kSimple, kBegin}) {
        // The attribute is inserted behind the marker and the search goes on one character later,
        // so the same field start is not met twice.
        for (std::size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + 1)) {
            const std::size_t open = out.rfind('<', at);
            // Finds the bounds of the tag around the marker, so that only this tag's attributes
            // are examined and not those of a neighbouring field.
            const std::size_t close = out.find('>', at);
            if (open == std::string::npos || close == std::string::npos) break;
            if (std::string_view(out).substr(open, close - open).find("w:fldLock=") != std::string_view::npos) continue;
            out.insert(at + marker.size(), R"( w:fldLock="1")");
        }
    }
    return out;
}

std::string field_result_xml(std::string_view xml) {
    const std::size_t simple = xml.find(kSimple);
    const std::size_t complex = xml.find("<w:fldChar");
    // Whichever kind of field begins first is the outer one and decides how the result is cut out.
    if (simple != std::string_view::npos && (complex == std::string_view::npos || simple < complex)) {
        const std::size_t gt = xml.find('>', simple);
        // A self-closing simple field has no content and therefore no result.
        if (gt == std::string_view::npos || xml[gt - 1] == '/') return {};
        // Takes the last closing tag, so a simple field nested in the result stays whole. Without
        // a closing tag behind the opening one, everything up to the end counts as the result.
        std::size_t close = xml.rfind("</w:fldSimple>");
        if (close == std::string_view::npos || close < gt) close = xml.size();
        return std::string(xml.substr(gt + 1, close - gt - 1));
    }
    const auto result = docx::complex_field_result_xml(xml);
    return result ? std::string(*result) : std::string();
}

}  // namespace voru

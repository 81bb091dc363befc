/*
 * Finds the fields in WordprocessingML text and reports each with its byte offsets, blocks,
 * instruction and nesting depth. parse_fields makes one forward pass: a begin character pushes an
 * OpenField, later tags fill in the innermost one, and its end character pops it and reports it if
 * its runs are usable. RunTracker follows the same pass and supplies the run around each marker,
 * while w:fldSimple elements are reported as soon as they are met. run_bounds_at finds the run
 * around a single position without such a pass, and field_starts only locates runs where fields
 * begin.
 */
#include "docx/fields/field_discovery.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/body/raw_runs.hpp"
#include "docx/xml/element_ends.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/on_off.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace docx {

namespace {

constexpr std::string_view kRunClose = "</w:r>";
constexpr std::string_view kFldSimpleClose = "</w:fldSimple>";

// The bracket or space after the name keeps tags such as <w:rPr> from passing as runs.
bool is_run_start_tag(std::string_view tag) { return tag.starts_with("<w:r>") || tag.starts_with("<w:r "); }

bool is_lock_on(std::string_view tag) { return read_on_off(attribute_value(tag, "w:fldLock"), false); }

// The runs around markers met in one forward scan. The scan reports every run
// start and run end tag it passes, so finding the run of a marker costs no search
// backwards, and the forward search for its end is shared by the markers before it.
class RunTracker {
public:
    explicit RunTracker(std::string_view text) : text_(text) {}

    // Must be given each tag in ascending order, before run_at is asked about that tag. Only the
    // latest run start is kept, so the end of a run nested in another leaves no run open.
    void saw_tag(std::size_t lt, std::string_view tag) {
        if (is_run_start_tag(tag)) {
            open_ = lt;
        } else if (tag.starts_with(kRunClose)) {
            open_.reset();
        }
    }

    // The run holding the marker at `lt`, or none when it lies outside any run.
    std::optional<ByteSpan> run_at(std::size_t lt) {
        if (!open_) return std::nullopt;
        // Markers come in ascending order, so a close found earlier still serves while it lies at
        // or after `lt`. Once a search has reached the end of the text without a match, no later
        // one can succeed, and the flag saves repeating it.
        if (close_ == npos || close_ < lt) {
            if (close_searched_to_end_) return std::nullopt;
            close_ = text_.find(kRunClose, lt);
            if (close_ == npos) {
                close_searched_to_end_ = true;
                return std::nullopt;
            }
        }
        return ByteSpan{*open_, close_ + kRunClose.size()};
    }

private:
    std::string_view text_;
    std::optional<std::size_t> open_;
    std::size_t close_ = npos;
    bool close_searched_to_end_ = false;
};

// What is known of a complex field between its begin and end characters. One still on the stack
// when the text ends is dropped without being reported.
struct OpenField {
    std::optional<ByteSpan> begin_run;  // none when the begin character is outside a run
    std::optional<ByteSpan> separate_run;
    bool separated = false;
    bool broken = false;  // a separate character outside a run
    std::string instruction;
    bool locked = false;
    bool has_nested = false;
};

}  // namespace

std::optional<ByteSpan> run_bounds_at(std::string_view text, std::size_t lt, ByteSpan within) {
    if (lt < within.start || lt >= within.end || within.end > text.size()) return std::nullopt;
    const std::string_view before = text.substr(within.start, lt - within.start);
    const std::size_t plain = before.rfind("<w:r>");
    const std::size_t with_attributes = before.rfind("<w:r ");
    // npos is the largest value of its type, so a plain max would pick a missing match over a real
    // one; it is used only when both forms were found.
    const std::size_t open = plain == npos             ? with_attributes
                             : with_attributes == npos ? plain
                                                       : std::max(plain, with_attributes);
    // A run end after the last run start means that `lt` lies between runs.
    if (open == npos || before.find(kRunClose, open) != npos) return std::nullopt;
    const std::size_t start = within.start + open;
    const std::size_t close = text.substr(0, within.end).find(kRunClose, lt);
    if (close == npos) return std::nullopt;
    return ByteSpan{start, close + kRunClose.size()};
}

std::size_t block_index_at(std::span<const ElementSpan> children, std::size_t offset) {
    if (children.empty()) return 0;
    // Finds the first child that ends after the offset, so the children must be in ascending
    // order. With ends at 10 and 25, offset 10 gives index 1; an offset of 30 is past them all and
    // is held at the last index, also 1.
    const auto after = std::upper_bound(children.begin(), children.end(), offset,
                                        [](std::size_t at, const ElementSpan& child) { return at < child.end; });
    return std::min(static_cast<std::size_t>(after - children.begin()), children.size() - 1);
}

std::vector<Field> parse_fields(std::string_view xml) {
    const std::vector<ElementSpan> children = body_block_spans(xml);
    std::vector<Field> fields;
    std::vector<OpenField> open;
    RunTracker runs(xml);
    std::optional<ElementEnds> simple_ends;

    std::size_t pos = 0;
    for (std::size_t lt = xml.find('<'); lt != npos; lt = xml.find('<', pos)) {
        const std::string_view tag = tag_at(xml, lt);
        pos = lt + tag.size();
        runs.saw_tag(lt, tag);
        if (starts_with_tag(tag, "w:fldChar")) {
            const auto type = attribute_value(tag, "w:fldCharType");
            if (type == "begin") {
                // Marking the direct parent is enough, as that parent marked its own when it
                // began.
                if (!open.empty()) open.back().has_nested = true;
                OpenField& field = open.emplace_back();
                field.begin_run = runs.run_at(lt);
                field.locked = is_lock_on(tag);
            } else if (type == "separate") {
                // A separator with no open field, or a second one in the same field, is ignored,
                // so the first one fixes where the result starts.
                if (open.empty() || open.back().separated) continue;
                open.back().separated = true;
                open.back().separate_run = runs.run_at(lt);
                open.back().broken = !open.back().separate_run;
            } else if (type == "end") {
                if (open.empty()) continue;
                OpenField field = std::move(open.back());
                // Popped before the checks below, so a field that is rejected still leaves the
                // stack right for the one around it.
                open.pop_back();
                const auto end_run = runs.run_at(lt);
                // A field whose characters are not each in their own run, in order, has
                // no result span that an edit could replace: it is not reported.
                if (!field.begin_run || !end_run || field.broken || field.begin_run->end > end_run->start) continue;
                if (field.separate_run && field.separate_run->end > end_run->start) continue;
                Field& found = fields.emplace_back();
                // Without a separator there is no result span, and result_insert_at, just before
                // the end run, tells where one could go.
                if (field.separate_run) found.result = ByteSpan{field.separate_run->end, end_run->start};
                found.instruction = std::string(trim_white_space(field.instruction));
                found.start = field.begin_run->start;
                found.end = end_run->end;
                found.result_insert_at = end_run->start;
                found.first_block = block_index_at(children, found.start);
                found.last_block = block_index_at(children, end_run->start);
                // The field itself is already popped, so this counts the complex fields still open
                // around it; an outermost field gets 0.
                found.depth = open.size();
                found.locked = field.locked;
                found.has_nested = field.has_nested;
            }
        } else if (starts_with_tag(tag, "w:instrText") && !tag.ends_with("/>")) {
            const std::size_t close = xml.find("</w:instrText>", pos);
            const std::size_t content_end = close == npos ? xml.size() : close;
            // Word may split an instruction over several runs. The pieces are joined untrimmed and
            // trimmed once at the end, so " PAGE" and "REF x " give "PAGEREF x". Text after the
            // separator belongs to the result and is left out.
            if (!open.empty() && !open.back().separated)
                open.back().instruction.append(unescape_xml(xml.substr(pos, content_end - pos)));
            pos = content_end;
        } else if (starts_with_tag(tag, "w:fldSimple")) {
            if (!open.empty()) open.back().has_nested = true;
            // Built on first use, so text without simple fields does not pay for it.
            if (!simple_ends) simple_ends.emplace(xml, "w:fldSimple");
            const bool empty = tag.ends_with("/>");
            const ElementEnds::End element = simple_ends->end_of(lt);
            // An element never closed has no end to replace up to: no field.
            if (!empty && element.kind != ElementEnds::Kind::Closed) continue;
            // Guards the subtraction below: the element must have room for its closing tag after
            // the start tag.
            if (!empty && element.end < pos + kFldSimpleClose.size()) continue;
            Field& found = fields.emplace_back();
            if (!empty) {
                found.result = ByteSpan{pos, element.end - kFldSimpleClose.size()};
                const std::string_view content = xml.substr(pos, found.result->end - pos);
                // Scanning goes on right after the start tag, so fields inside this one are also
                // found and reported on their own.
                found.has_nested = content.find("<w:fldChar") != npos || content.find("<w:fldSimple") != npos;
            }
            const auto instr = attribute_value(tag, "w:instr");
            found.instruction = std::string(trim_white_space(instr ? unescape_xml(*instr) : std::string()));
            found.start = lt;
            found.end = empty ? pos : element.end;
            found.result_insert_at = found.end;
            found.first_block = block_index_at(children, found.start);
            // The end is exclusive, so the last byte of the field is used; the end itself could
            // already belong to the next block.
            found.last_block = block_index_at(children, found.end - 1);
            found.depth = open.size();
            found.locked = is_lock_on(tag);
            found.simple = true;
        }
    }
    // Complex fields are added when they end, which puts inner ones before outer ones; sorting by
    // start restores document order.
    std::stable_sort(fields.begin(), fields.end(), [](const Field& a, const Field& b) { return a.start < b.start; });
    return fields;
}

std::vector<std::pair<std::size_t, std::size_t>> field_starts(std::span<const BlockPtr> blocks) {
    std::vector<std::pair<std::size_t, std::size_t>> starts;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        for (const RawRun& run : raw_runs_with_offsets(blocks, i)) {
            // One entry per run, however many fields begin in it, as a pair of block index and run
            // offset. The test is on text alone and does not check that the field ever ends, so a
            // start listed here may have no counterpart in parse_fields.
            if (run.xml.find("w:fldCharType=\"begin\"") != npos || run.xml.find("<w:fldSimple") != npos)
                starts.emplace_back(i, run.offset);
        }
    }
    return starts;
}

}  // namespace docx

/*
 * Recomputes field results in a document's XML and returns them as byte edits, leaving the text
 * itself untouched. An update first parses the fields and indexes the bookmarks, then numbers the
 * SEQ fields in document order, and only then works out each result and compares it with the text
 * shown now. A changed result is wrapped in a run with the old formatting, joined with the markers
 * the old result held, and turned into an edit. Every offset refers to the text that was parsed,
 * so the edits belong together and are applied in one go to that same text.
 */
#include "docx/fields/field_update.hpp"

#include "docx/body/body_splice.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace docx {

namespace {

// Folds A to Z only and leaves the bytes of multi-byte characters as they are. Stored bookmark
// names and looked-up names both pass through here, which is what makes them meet in the map.
std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

// The bookmarks of a document, found in one pass over their start tags and one over
// their end tags; a bookmark's text is read only when a field asks for it.
class Bookmarks {
public:
    Bookmarks(std::string_view xml, std::span<const ElementSpan> children) : xml_(xml) {
        // Filled before the start tags are read, since each start looks up its end here. The
        // forward scan leaves every list in ascending order, as the binary search below requires.
        std::unordered_map<std::string, std::vector<std::size_t>> ends;  // by w:id, in order
        for (std::size_t lt = xml.find("<w:bookmarkEnd"); lt != npos; lt = xml.find("<w:bookmarkEnd", lt + 1)) {
            if (const auto id = attribute_value(tag_at(xml, lt), "w:id")) ends[std::string(*id)].push_back(lt);
        }
        for (std::size_t lt = xml.find("<w:bookmarkStart"); lt != npos;) {
            const std::string_view tag = tag_at(xml, lt);
            const std::size_t after = lt + tag.size();
            const auto name = attribute_value(tag, "w:name");
            const auto id = attribute_value(tag, "w:id");
            if (name && id) {
                Target target{unescape_xml(*name), lt, after, npos, block_index_at(children, lt), {}};
                if (const auto found = ends.find(std::string(*id)); found != ends.end()) {
                    // Takes the first end tag with this id behind the start tag, so a reused id
                    // still pairs sensibly: with ends at 40 and 160 and a start tag finishing at
                    // 100, the end is 160. It also keeps `end` from lying before `content`.
                    const auto end = std::lower_bound(found->second.begin(), found->second.end(), after);
                    if (end != found->second.end()) target.end = *end;
                }
                // try_emplace does not overwrite, so the first of several bookmarks with one name
                // wins.
                by_name_.try_emplace(ascii_lower(target.name), targets_.size());
                targets_.push_back(std::move(target));
            }
            lt = xml.find("<w:bookmarkStart", after);
        }
    }

    // Offsets are bytes into the document text. `text` stays unset until the first request and
    // then serves as a cache.
    struct Target {
        std::string name;
        std::size_t position = 0;  // its "<w:bookmarkStart"
        std::size_t content = 0;  // just past that tag
        std::size_t end = npos;  // its "<w:bookmarkEnd", npos when there is none
        std::size_t block = 0;
        std::optional<std::string> text;
    };

    // The first bookmark, in document order, with this name ignoring ASCII case.
    Target* find(std::string_view name) {
        const auto found = by_name_.find(ascii_lower(name));
        return found == by_name_.end() ? nullptr : &targets_[found->second];
    }

    // The bookmarked text: the plain text of each paragraph piece, empty ones left
    // out, joined by single spaces.
    const std::string& text_of(Target& target) {
        // An empty text is cached too, so a bookmark is read once however many fields refer to it.
        if (target.text) return *target.text;
        std::string text;
        if (target.end != npos) {
            const std::string_view marked = xml_.substr(target.content, target.end - target.content);
            for (std::size_t from = 0; from <= marked.size();) {
                const std::size_t close = marked.find("</w:p>", from);
                const std::string piece = xml_fragment_text(marked.substr(from, close == npos ? npos : close - from));
                if (!piece.empty()) {
                    if (!text.empty()) text += ' ';
                    text.append(piece);
                }
                if (close == npos) break;
                // Skips the 6 bytes of "</w:p>". What follows the last closing tag is a piece as
                // well, as a bookmark may end in the middle of a paragraph.
                from = close + 6;
            }
        }
        return target.text.emplace(std::move(text));
    }

private:
    std::string_view xml_;
    std::vector<Target> targets_;
    std::unordered_map<std::string, std::size_t> by_name_;
};

// The value of a core property element such as "title" or "dc:title".
std::string core_property(std::string_view core_xml, std::string_view element) {
    for (std::size_t lt = core_xml.find('<'); lt != npos; lt = core_xml.find('<', lt + 1)) {
        const std::string_view tag = tag_at(core_xml, lt);
        // In a closing tag the slash comes right after "<", so the name is empty and matches no
        // element.
        const std::size_t name_end = tag.find_first_of(" />", 1);
        const std::string_view name = tag.substr(1, name_end == npos ? npos : name_end - 1);
        // The character before the suffix has to be a colon: "dc:title" matches "title", but
        // "subtitle" does not.
        const bool matches = name == element || (name.size() > element.size() && name.ends_with(element) &&
                                                 name[name.size() - element.size() - 1] == ':');
        // A self-closing element has no value, so the search goes on behind it.
        if (!matches || tag.ends_with("/>")) continue;
        const std::size_t from = lt + tag.size();
        const std::size_t close = core_xml.find("</", from);
        return std::string(trim_white_space(unescape_xml(core_xml.substr(from, close == npos ? npos : close - from))));
    }
    return {};
}

std::optional<std::string_view> core_property_element(std::string_view field_name) {
    static constexpr std::pair<std::string_view, std::string_view> kProperties[] = {
        {"TITLE", "title"},       {"AUTHOR", "creator"},       {"SUBJECT", "subject"},
        {"KEYWORDS", "keywords"}, {"COMMENTS", "description"}, {"LASTSAVEDBY", "lastModifiedBy"},
    };
    // The comparison is exact and relies on the parser having put the field name in upper case.
    for (const auto& [name, element] : kProperties) {
        if (name == field_name) return element;
    }
    return std::nullopt;
}

}  // namespace

std::string run_properties_of(std::string_view run) {
    const std::size_t at = run.find("<w:rPr");
    // The tag check rejects longer element names that merely begin with the same letters. The
    // result is the entire element with its tags, ready to be placed in another run.
    if (at == npos || !starts_with_tag(run.substr(at), "w:rPr")) return {};
    return std::string(run.substr(at, element_end(run, at, "w:rPr") - at));
}

bool is_whole_elements(std::string_view fragment) {
    // A stack of the names still open, as views into the fragment. `</w:p><w:p>` fails at its
    // first tag because nothing is open, so a result that crosses a paragraph border is refused
    // even though its tags balance in number.
    std::vector<std::string_view> open;
    for (std::size_t lt = fragment.find('<'); lt != npos;) {
        const std::size_t gt = fragment.find('>', lt);
        if (gt == npos) return false;
        const std::string_view tag = fragment.substr(lt, gt + 1 - lt);
        if (tag.starts_with("</")) {
            const std::string_view name = tag.substr(2, tag.size() - 3);
            if (open.empty() || open.back() != name) return false;
            // Declarations, processing instructions, comments and self-closing tags open nothing
            // and are passed over below.
            open.pop_back();
        } else if (!tag.starts_with("<?") && !tag.starts_with("<!") && !tag.ends_with("/>")) {
            const std::size_t name_end = tag.find_first_of(" \t\r\n>", 1);
            open.push_back(tag.substr(1, name_end - 1));
        }
        lt = fragment.find('<', gt);
    }
    return open.empty();
}

namespace {

// The markers inside an old result that must outlive it: starts of ranges go before
// the new result, ends and comment references after it.
struct KeptMarkers {
    std::string before;
    std::string after;
};

// Putting starts in front and ends behind makes a range that covered part of the old result cover
// the whole new one. A start whose partner lies outside the result is kept just the same, so the
// pair stays complete.
KeptMarkers kept_markers(std::string_view xml, ByteSpan result) {
    static constexpr std::string_view kStarts[] = {"w:bookmarkStart", "w:commentRangeStart", "w:permStart"};
    static constexpr std::string_view kEnds[] = {"w:bookmarkEnd", "w:commentRangeEnd", "w:permEnd"};
    KeptMarkers kept;
    const std::string_view old = xml.substr(result.start, result.end - result.start);
    for (std::size_t lt = old.find('<'); lt != npos;) {
        const std::string_view tag = tag_at(old, lt);
        std::size_t next = lt + tag.size();
        const auto is_one_of = [&](std::span<const std::string_view> names) {
            return std::ranges::any_of(names, [&](std::string_view name) { return starts_with_tag(tag, name); });
        };
        if (is_one_of(kStarts) && tag.ends_with("/>")) {
            kept.before.append(tag);
        } else if (is_one_of(kEnds) && tag.ends_with("/>")) {
            kept.after.append(tag);
        } else if (starts_with_tag(tag, "w:commentReference")) {
            // A comment reference lives inside a run, so its whole run is copied. Offsets found in
            // `old` are relative to the result, while the run is searched in the full text, hence
            // adding and later subtracting result.start.
            if (const auto run = run_bounds_at(xml, result.start + lt, result)) {
                kept.after.append(xml.substr(run->start, run->end - run->start));
                // Continues behind the copied run, so that a second reference in it does not copy
                // the run again.
                next = run->end - result.start;
            }
        }
        lt = old.find('<', next);
    }
    return kept;
}

std::optional<std::string> sequence_result(const FieldInstruction& instruction, std::optional<std::uint32_t> number) {
    // No value means the field is to be left alone, whereas an empty string means its shown text
    // is to be removed.
    if (!number) return std::nullopt;
    if (instruction.has_switch("\\h")) return std::string();
    return apply_format_switches(std::to_string(*number), instruction.switches);
}

}  // namespace

std::vector<TextEdit> update_fields_in_xml(std::string_view xml, const PageNumberProvider& pages,
                                           const std::optional<FieldUpdateContext>& context,
                                           const FieldFilter& filter) {
    const std::vector<Field> fields = parse_fields(xml);
    if (fields.empty()) return {};
    const std::vector<ElementSpan> children = body_block_spans(xml);
    Bookmarks bookmarks(xml, children);

    std::vector<FieldInstruction> instructions;
    instructions.reserve(fields.size());
    std::vector<std::optional<std::uint32_t>> sequence(fields.size());
    std::unordered_map<std::string, std::uint32_t> counters;
    // Numbers every SEQ field, including locked ones and those the filter will refuse, because
    // they still count: if only the second of three is updated, it must get 2.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const FieldInstruction& instruction = instructions.emplace_back(parse_field_instruction(fields[i].instruction));
        if (instruction.name != "SEQ" || instruction.args.empty()) continue;
        // A new label starts at 0, so its first field gets 1. Labels differing only in letter case
        // share one counter.
        std::uint32_t& counter = counters[lower_case(instruction.args[0])];
        const FieldSwitch* reset = instruction.find_switch("\\r");
        const auto reset_to = reset ? read_uint32(reset->value) : std::nullopt;
        // With "\r 5" the field shows 5 and the next one 6. When the value is no number the field
        // counts on as usual, "\c" repeats the current number, and the counter stops at its
        // maximum instead of wrapping to 0.
        if (reset_to)
            counter = *reset_to;
        else if (!instruction.has_switch("\\c") && counter < std::numeric_limits<std::uint32_t>::max())
            ++counter;
        sequence[i] = counter;
    }

    std::vector<TextEdit> edits;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const Field& field = fields[i];
        const FieldInstruction& instruction = instructions[i];
        // Replacing the result of a field that holds others could delete them or clash with their
        // own edits, so only the inner fields are updated. An empty filter accepts every field.
        if (field.locked || field.has_nested || (filter && !filter(field, instruction))) continue;
        const auto formatted = [&](std::string_view text) { return apply_format_switches(text, instruction.switches); };
        // Gives no value when there is no page provider or it knows no page for the block, which
        // leaves the field as it is.
        const auto page_of = [&](std::size_t block) -> std::optional<std::string> {
            const auto page = pages ? pages(block) : std::nullopt;
            return page ? std::optional(formatted(*page)) : std::nullopt;
        };
        const auto reference_found = !instruction.args.empty() ? bookmarks.find(instruction.args[0]) : nullptr;
        std::optional<std::string> result;
        if (instruction.name == "SEQ") {
            result = sequence_result(instruction, sequence[i]);
        } else if (instruction.name == "REF" && !instruction.args.empty()) {
            // Results for these switches are not computed here, so such a field keeps the text it
            // has.
            const bool other_form =
                std::ranges::any_of(std::initializer_list<std::string_view>{"\\n", "\\r", "\\w", "\\f", "\\t"},
                                    [&](std::string_view s) { return instruction.has_switch(s); });
            if (other_form)
                result = std::nullopt;
            else if (!reference_found)
                result = std::string(kReferenceNotFound);
            else if (instruction.has_switch("\\p"))
                result = reference_found->position < field.start ? "above" : "below";
            else
                result = formatted(bookmarks.text_of(*reference_found));
        } else if (instruction.name == "PAGEREF" && !instruction.args.empty()) {
            // The page is that of the block where the bookmark starts, not where it ends.
            result = reference_found ? page_of(reference_found->block) : std::string(kBookmarkNotDefined);
        } else if (instruction.name == "PAGE") {
            result = page_of(field.first_block);
        } else if ((instruction.name == "DATE" || instruction.name == "TIME") && context) {
            const FieldSwitch* picture = instruction.find_switch("\\@");
            const std::string_view fallback = instruction.name == "DATE" ? "dd/MM/yyyy" : "h:mm am/pm";
            // An "\@" switch without a value counts as absent and takes the default picture.
            result = format_date_picture(picture && !picture->value.empty() ? picture->value : fallback, context->now);
        } else if (const auto element = core_property_element(instruction.name);
                   element && context && instruction.args.empty()) {
            result = formatted(core_property(context->core_xml, *element));
        }
        // Nothing could be computed, so the old text stays; an empty result does go on and clears
        // it.
        if (!result) continue;

        const std::string current =
            field.result ? xml_fragment_text(xml.substr(field.result->start, field.result->end - field.result->start))
                         : std::string();
        // Skipping equal texts means a second update over unchanged data gives no edits. A missing
        // result counts as empty here.
        if (*result == current) continue;
        std::string runs;
        const KeptMarkers kept = field.result ? kept_markers(xml, *field.result) : KeptMarkers{};
        runs.append(kept.before);
        // An empty result writes no run, but the kept markers around it are still written.
        if (!result->empty()) runs.append(text_run_xml(*result, result_run_properties(xml, field)));
        runs.append(kept.after);
        if (auto edit = field_result_edit(xml, field, runs)) edits.push_back(std::move(*edit));
    }
    return edits;
}

std::string apply_text_edits(std::string_view text, std::vector<TextEdit> edits) {
    // Orders the edits from the back of the text to the front, a longer one first where two start
    // together. An insertion at the start of a replacement is thus chosen after it and written
    // before it. Of two insertions at one point, the one listed later is written first.
    std::stable_sort(edits.begin(), edits.end(), [](const TextEdit& a, const TextEdit& b) {
        return a.start != b.start ? a.start > b.start : a.end > b.end;
    });
    // Choose from the last edit to the first, then write the text once from the front,
    // so that a long list of edits costs one copy of the text.
    std::vector<const TextEdit*> applied;
    std::size_t limit = std::numeric_limits<std::size_t>::max();
    for (const TextEdit& edit : edits) {
        // Drops edits that are inverted, out of range or overlapping one already chosen. With 10
        // to 20 and 15 to 25, the second is chosen first and sets the limit to 15, so the first,
        // ending at 20, is left out.
        if (edit.start > edit.end || edit.end > text.size() || edit.end > limit) continue;
        applied.push_back(&edit);
        limit = edit.start;
    }
    std::string out;
    out.reserve(text.size());
    std::size_t copied = 0;
    // Walking backwards restores ascending order, and as no chosen edits overlap, each start is at
    // or behind `copied`.
    for (auto edit = applied.rbegin(); edit != applied.rend(); ++edit) {
        out.append(text.substr(copied, (*edit)->start - copied)).append((*edit)->text);
        copied = (*edit)->end;
    }
    out.append(text.substr(copied));
    return out;
}

std::string result_run_properties(std::string_view xml, const Field& field) {
    // The bounds are checked because the field may have been parsed from another text.
    if (field.result && field.result->start <= field.result->end && field.result->end <= xml.size()) {
        const std::string_view result = xml.substr(field.result->start, field.result->end - field.result->start);
        const std::size_t plain = result.find("<w:t>");
        const std::size_t with_attributes = result.find("<w:t ");
        // npos is the largest value, so the minimum is the earlier match, or the only one.
        // Searching for both spellings avoids matching tags such as "<w:tab/>".
        const std::size_t text = std::min(plain, with_attributes);
        if (text != npos) {
            const auto run = run_bounds_at(xml, field.result->start + text, *field.result);
            return run ? run_properties_of(xml.substr(run->start, run->end - run->start)) : std::string();
        }
    }
    if (field.simple || field.start >= xml.size()) return {};
    // Without text in the result, the formatting comes from the run of the begin character, which
    // is where `start` points for a complex field.
    const std::size_t close = xml.find("</w:r>", field.start);
    const std::size_t end = close == npos ? std::min(field.end, xml.size()) : close + 6;
    return run_properties_of(xml.substr(field.start, end - field.start));
}

std::optional<TextEdit> field_result_edit(std::string_view xml, const Field& field, std::string_view runs) {
    if (field.start > field.end || field.end > xml.size()) return std::nullopt;
    if (field.result) {
        const ByteSpan result = *field.result;
        if (result.start > result.end || result.start < field.start || result.end > field.end) return std::nullopt;
        // A result that cuts through an element cannot be replaced without breaking the XML around
        // it.
        if (!is_whole_elements(xml.substr(result.start, result.end - result.start))) return std::nullopt;
        return TextEdit{result.start, result.end, std::string(runs)};
    }
    if (field.simple) {
        std::string_view tag = xml.substr(field.start, field.end - field.start);
        // A w:fldSimple without a result can be filled only in its self-closing form:
        // `<w:fldSimple w:instr="PAGE"/>` loses its "/>" and is written again with ">", the runs
        // and a closing tag.
        if (!tag.starts_with("<w:fldSimple") || !tag.ends_with("/>")) return std::nullopt;
        while (tag.ends_with("/>")) tag.remove_suffix(2);
        std::string text(trim_white_space(tag));
        text.append(">").append(runs).append("</w:fldSimple>");
        return TextEdit{field.start, field.end, std::move(text)};
    }
    // A complex field without a result also lacks its separate character, so that is inserted in
    // front of the runs. Start and end of this edit are equal: nothing is replaced.
    if (field.result_insert_at < field.start || field.result_insert_at > field.end) return std::nullopt;
    std::string text = "<w:r>";
    text.append(result_run_properties(xml, field))
        .append(R"(<w:fldChar w:fldCharType="separate"/></w:r>)")
        .append(runs);
    return TextEdit{field.result_insert_at, field.result_insert_at, std::move(text)};
}

std::string complex_field_xml(std::string_view instruction, std::string_view result, std::string_view rpr, bool dirty) {
    // `rpr` goes in unescaped right after each run's opening tag, so it must be a complete w:rPr
    // element or empty.
    const std::string open = "<w:r>" + std::string(rpr);
    std::string xml = open;
    xml.append(R"(<w:fldChar w:fldCharType="begin")").append(dirty ? R"( w:dirty="true")" : "").append("/></w:r>");
    xml.append(open).append(R"(<w:instrText xml:space="preserve"> )");
    // The instruction is plain text and is escaped here; the spaces around it are kept thanks to
    // xml:space.
    xml.append(escape_xml_text(trim_white_space(instruction))).append(" </w:instrText></w:r>");
    // Written even for an empty result, so that a later update finds a result span to fill.
    xml.append(open).append(R"(<w:fldChar w:fldCharType="separate"/></w:r>)");
    if (!result.empty()) xml.append(text_run_xml(result, rpr));
    xml.append(open).append(R"(<w:fldChar w:fldCharType="end"/></w:r>)");
    return xml;
}

}  // namespace docx

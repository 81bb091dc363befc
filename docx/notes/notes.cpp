/*
 * Reads footnotes and endnotes from a docx package, works out the mark shown for each reference,
 * and edits the markup that notes depend on. names_of supplies the element names of a kind, so the
 * same code serves both. For marks, the body is cut into sections, note_refs collects the
 * references of each, and note_marks_of_sections numbers them under the built-in defaults, then
 * the document settings, then the section's own. The helpers pass offsets and views into the XML
 * text, which must outlive them; the editing functions return new strings and leave their input
 * alone.
 */
#include "docx/notes/notes.hpp"

#include "docx/document/document.hpp"
#include "docx/lists/format_num.hpp"
#include "docx/notes/detail/note_parts.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/related_parts.hpp"
#include "docx/package/settings.hpp"
#include "docx/xml/fragments.hpp"
#include "docx/xml/npos.hpp"
#include "docx/xml/numbers.hpp"
#include "docx/xml/on_off.hpp"
#include "docx/xml/schema_order.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <array>
#include <limits>
#include <unordered_set>

namespace docx {

namespace {

struct KindNames {
    std::string_view relationship;  // relationship kind
    std::string_view root;
    std::string_view note;
    std::string_view reference;
    std::string_view settings;
    std::string_view default_format;
};

// Both tables are static, so the returned reference stays valid after the call.
const KindNames& names_of(NoteKind kind) {
    static constexpr KindNames footnote{"footnotes",           "w:footnotes",  "w:footnote",
                                        "w:footnoteReference", "w:footnotePr", "decimal"};
    static constexpr KindNames endnote{"endnotes",           "w:endnotes",  "w:endnote",
                                       "w:endnoteReference", "w:endnotePr", "lowerRoman"};
    return kind == NoteKind::Footnote ? footnote : endnote;
}

// The result has no closing bracket and is only a prefix: the one for w:footnote also begins
// w:footnotes and w:footnotePr. A search with it needs a starts_with_tag check or a space added
// behind the name.
std::string open_tag(std::string_view name) {
    std::string open = "<";
    open.append(name);
    return open;
}

// Spans are half-open, with `end` one past the last character. The view shares the memory of
// `text`.
std::string_view slice(std::string_view text, ElementSpan span) {
    return text.substr(span.start, span.end - span.start);
}

std::optional<std::string_view> child_slice(std::string_view element, std::string_view name) {
    const auto span = find_child_element(element, name);
    if (!span) return std::nullopt;
    return slice(element, *span);
}

// The paragraph texts of a note joined by LF; nested paragraphs belong to the
// paragraph around them.
std::string note_text(std::string_view note) {
    std::string joined;
    bool first = true;
    for (std::size_t at = note.find("<w:p"); at != npos; at = note.find("<w:p", at)) {
        // The search also hits longer names such as w:pPr, which are stepped over here.
        if (!starts_with_tag(note.substr(at), "w:p")) {
            ++at;
            continue;
        }
        const std::size_t end = element_end(note, at, "w:p");
        if (!first) joined.push_back('\n');
        first = false;
        joined.append(xml_fragment_text(note.substr(at, end - at)));
        // Going on from the paragraph's end skips paragraphs nested in it, whose text would
        // otherwise be added a second time.
        at = end;
    }
    // Trimming drops blank paragraphs at either end of the note; those in the middle stay as empty
    // lines.
    return std::string(trim_white_space(joined));
}

// The w:sectPr inside the w:pPr of a paragraph that ends a section.
std::optional<std::string_view> paragraph_sect_pr(std::string_view paragraph) {
    if (paragraph.find("<w:sectPr") == npos) return std::nullopt;  // the common case, cheaply
    // The quick search above also hits a w:sectPr nested deeper in the paragraph. Only one in the
    // paragraph's own properties ends a section.
    const auto ppr = child_slice(paragraph, "w:pPr");
    if (!ppr) return std::nullopt;
    return child_slice(*ppr, "w:sectPr");
}

// The body's children split at section ends: a body-level w:sectPr ends the segment
// before it, a paragraph holding one in its w:pPr the segment it closes.
std::vector<SectionSegment> section_segments(std::string_view xml) {
    const std::vector<ChildElement> children = body_child_elements(xml);
    std::vector<SectionSegment> segments;
    std::size_t first = 0;  // the current segment's first child
    // Stores the children from `first` up to but not including `end`; the caller then moves
    // `first` on. For the children p, p with a w:sectPr, p, w:sectPr the calls are close(2) and
    // close(3), which give segments of two children and one.
    const auto close = [&](std::size_t end, std::string_view sect_pr) {
        SectionSegment segment;
        // A w:sectPr with nothing before it closes an empty segment. `end` may then be 0, and
        // children[end - 1] must not be evaluated.
        if (end > first) segment.text.reserve(children[end - 1].end - children[first].start);
        for (std::size_t i = first; i < end; ++i)
            segment.text.append(xml.substr(children[i].start, children[i].end - children[i].start));
        segment.sect_pr.assign(sect_pr);
        segments.push_back(std::move(segment));
    };
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::string_view text = xml.substr(children[i].start, children[i].end - children[i].start);
        if (children[i].name == "w:sectPr") {
            close(i, text);
            first = i + 1;
        } else if (children[i].name == "w:p") {
            if (const auto sect_pr = paragraph_sect_pr(text)) {
                // The paragraph belongs to the section it closes, hence i + 1, so that its own
                // references are numbered there. A body-level w:sectPr is left out of the text
                // instead.
                close(i + 1, *sect_pr);
                first = i + 1;
            }
        }
    }
    // Children left after the last section end form a segment without a w:sectPr. A body that ends
    // in one leaves nothing over.
    if (first < children.size()) close(children.size(), {});
    return segments;
}

// Note marks in the "chicago" format: *, †, ‡, § and then each of them doubled,
// tripled and so on.
std::string symbol_mark(std::int64_t value) {
    static constexpr std::array<std::string_view, 4> symbols{"*", "\u2020", "\u2021", "\u00A7"};
    // Needs a value of at least 1, which mark_text ensures. For 6, (6 - 1) % 4 = 1 picks † and (6
    // - 1) / 4 + 1 = 2 doubles it.
    const std::string_view symbol = symbols[static_cast<std::size_t>((value - 1) % 4)];
    std::string out;
    for (std::int64_t n = (value - 1) / 4 + 1; n > 0; --n) out.append(symbol);
    return out;
}

std::string mark_text(std::int64_t value, std::string_view format) {
    // w:numStart is taken as written and may be zero or negative; such numbers are shown in
    // digits.
    if (value < 1) return std::to_string(value);
    // A symbol mark gets one symbol longer every four numbers, so without the limit a huge
    // w:numStart would build a huge string.
    if (format == "chicago") return value <= max_spelled_number ? symbol_mark(value) : std::to_string(value);
    return format_num(value, format);
}

// How note marks are numbered: w:numFmt, w:numStart and w:numRestart, as written.
struct NotePr {
    std::string num_fmt;
    std::int64_t num_start = 1;
    // Only "eachSect" changes the numbering here; with other values the count runs on.
    std::string num_restart = "continuous";

    // Decimal footnotes, lower-Roman endnotes, from 1, numbered on across sections.
    static NotePr defaults(NoteKind kind);
};

NotePr NotePr::defaults(NoteKind kind) {
    NotePr pr;
    pr.num_fmt.assign(names_of(kind).default_format);
    return pr;
}

// A separator or continuation note: a w:type other than "normal".
bool is_special_note(std::string_view note_xml) {
    // The view must begin at the note's start tag, as the tag is read at offset 0. A note without
    // a w:type is an ordinary one.
    const auto type = attribute_value(tag_at(note_xml, 0), "w:type");
    return type && *type != "normal";
}

// The note's w:id, when it reads as an integer.
std::optional<std::int64_t> note_id(std::string_view note_xml) {
    const auto id = attribute_value(tag_at(note_xml, 0), "w:id");
    if (!id) return std::nullopt;
    return read_int64(*id);
}

// The next ordinary note among `remaining` (spans into `part_text`), which is
// advanced past it; special notes and notes without an id are passed over.
std::optional<Note> next_note(std::string_view part_text, std::span<const ElementSpan>& remaining) {
    while (!remaining.empty()) {
        const std::string_view note = slice(part_text, remaining.front());
        // The span is taken off before the tests below, so a note that is passed over still moves
        // the loop forward.
        remaining = remaining.subspan(1);
        if (is_special_note(note)) continue;
        const auto id = note_id(note);
        if (!id) continue;
        return Note{note_text(note), std::string(note), *id};
    }
    return std::nullopt;
}

// Applies the w:numFmt, w:numStart and w:numRestart children of a w:footnotePr or
// w:endnotePr element; empty or unreadable values change nothing.
void parse_note_pr(NotePr& pr, std::string_view element) {
    for (const ChildElement& child : child_elements(element)) {
        // child.start counts from the start of `element`, not of the whole part. When a child is
        // repeated, the last usable value wins.
        const auto value = attribute_value(tag_at(element, child.start), "w:val");
        if (!value || value->empty()) continue;
        if (child.name == "w:numFmt") {
            pr.num_fmt.assign(*value);
        } else if (child.name == "w:numStart") {
            if (const auto start = read_int64(*value)) pr.num_start = *start;
        } else if (child.name == "w:numRestart") {
            pr.num_restart.assign(*value);
        }
    }
}

}  // namespace

std::string note_relationship_type(NoteKind kind) { return relationship_type_uri(names_of(kind).relationship); }

std::vector<NoteRef> note_refs(std::string_view markup, NoteKind kind) {
    const std::string_view name = names_of(kind).reference;
    const std::string open = open_tag(name);
    std::vector<NoteRef> refs;
    std::size_t from = 0;
    for (std::size_t at = markup.find(open); at != npos; at = markup.find(open, from)) {
        if (!starts_with_tag(markup.substr(at), name)) {
            from = at + 1;
            continue;
        }
        const std::string_view tag = tag_at(markup, at);
        // The search resumes behind this tag, and the text of a custom mark is read from the same
        // point.
        from = at + tag.size();
        const auto id_text = attribute_value(tag, "w:id");
        const auto id = id_text ? read_int64(*id_text) : std::nullopt;
        if (!id) continue;
        NoteRef ref{*id, std::nullopt};
        if (read_on_off(attribute_value(tag, "w:customMarkFollows"), false)) {
            // A custom mark is the text between the reference and the end of its run. If no run
            // end follows, the rest of the markup is taken.
            const std::size_t run_end = markup.find("</w:r>", from);
            ref.custom_mark = xml_fragment_text(markup.substr(from, run_end == npos ? npos : run_end - from));
        }
        // Repeated ids are kept here; note_marks_of_sections is what drops them.
        refs.push_back(std::move(ref));
    }
    return refs;
}

std::vector<ElementSpan> note_spans(std::string_view part_text, NoteKind kind) {
    const KindNames& names = names_of(kind);
    const std::string open = open_tag(names.root);
    for (std::size_t at = part_text.find(open); at != npos; at = part_text.find(open, at + 1)) {
        if (!starts_with_tag(part_text.substr(at), names.root)) continue;
        const std::string_view root = part_text.substr(at, element_end(part_text, at, names.root) - at);
        std::vector<ElementSpan> spans;
        // Child offsets count from the root element. Adding `at` makes them offsets into
        // part_text, which without_note needs for its cut.
        for (const ChildElement& child : child_elements(root))
            if (child.name == names.note) spans.push_back({at + child.start, at + child.end});
        return spans;
    }
    return {};
}

std::vector<Note> collect_notes(std::string_view part_text, NoteKind kind) {
    const std::vector<ElementSpan> spans = note_spans(part_text, kind);
    std::span<const ElementSpan> remaining(spans);
    std::vector<Note> result;
    while (auto note = next_note(part_text, remaining)) result.push_back(std::move(*note));
    return result;
}

std::vector<Note> notes(const Document& document, NoteKind kind) {
    // A document without the notes part and one whose part cannot be read both give an empty list,
    // so callers cannot tell them apart.
    const auto name = related_part_name(document.package, note_relationship_type(kind));
    if (!name) return {};
    const auto text = document.package.read_part_text(*name);
    if (!text) return {};
    return collect_notes(*text, kind);
}

std::optional<std::string> without_note(std::string_view part_text, NoteKind kind, std::int64_t id) {
    for (const ElementSpan& span : note_spans(part_text, kind)) {
        const std::string_view note = slice(part_text, span);
        // A missing or unreadable id is an empty optional and never equals `id`. A separator stays
        // even when its id matches. The first match ends the search, and nullopt tells the caller
        // that nothing was removed.
        if (is_special_note(note) || note_id(note) != id) continue;
        std::string text(part_text.substr(0, span.start));
        text.append(part_text.substr(span.end));
        return text;
    }
    return std::nullopt;
}

std::string without_note_references(std::string_view markup, NoteKind kind, std::int64_t id) {
    const std::string_view name = names_of(kind).reference;
    const std::string open = open_tag(name);
    // The pieces to cut, in text order; the search goes on after each.
    std::vector<ElementSpan> cuts;
    std::size_t from = 0;
    for (std::size_t at = markup.find(open); at != npos; at = markup.find(open, from)) {
        from = at + 1;
        if (!starts_with_tag(markup.substr(at), name)) continue;
        const std::string_view tag = tag_at(markup, at);
        const auto id_text = attribute_value(tag, "w:id");
        if (!id_text || read_int64(*id_text) != id) continue;
        // The tag alone is the fallback when no run encloses the reference.
        ElementSpan cut{at, at + tag.size()};
        // Walks back to the nearest run start, passing over longer names such as w:rPr. At offset
        // 0 it stops, because run - 1 would wrap round.
        for (std::size_t run = markup.rfind("<w:r", at); run != npos; run = run ? markup.rfind("<w:r", run - 1) : npos)
            if (starts_with_tag(markup.substr(run), "w:r")) {
                // The run encloses the reference only if it ends behind `at`; a run that closed
                // earlier must stay. An enclosing run goes whole, with its properties and any
                // custom mark.
                if (const std::size_t end = element_end(markup, run, "w:r"); end > at) cut = {run, end};
                break;
            }
        cuts.push_back(cut);
        // Resuming behind the cut keeps the cuts in order and apart, as the copying loop below
        // needs. Another reference in the same run has gone with it.
        from = cut.end;
    }
    std::string text;
    std::size_t kept = 0;
    for (const ElementSpan& cut : cuts) {
        text.append(markup.substr(kept, cut.start - kept));
        kept = cut.end;
    }
    text.append(markup.substr(kept));
    return text;
}

// Separators count too, unlike in collect_notes, since they also take up ids. No readable id gives
// nullopt, which stays distinct from a largest id of 0 or -1.
std::optional<std::int64_t> largest_note_id(std::string_view part_text, NoteKind kind) {
    std::optional<std::int64_t> largest;
    for (const ElementSpan& span : note_spans(part_text, kind)) {
        const auto id = note_id(slice(part_text, span));
        if (id && (!largest || *id > *largest)) largest = id;
    }
    return largest;
}

std::vector<NoteMark> note_marks(const Document& document, NoteKind kind) {
    // The segments hold their own copies of the text, so the temporary string from to_xml may end
    // with this statement.
    const std::vector<SectionSegment> segments = section_segments(document.body.to_xml());
    return note_marks_by_section(segments, settings_text(document.package), kind);
}

std::vector<NoteMark> note_marks_by_section(std::span<const SectionSegment> segments, std::string_view settings_text,
                                            NoteKind kind) {
    std::vector<SectionNoteRefs> sections;
    sections.reserve(segments.size());
    for (const SectionSegment& segment : segments) sections.push_back({segment.sect_pr, note_refs(segment.text, kind)});
    return note_marks_of_sections(sections, settings_text, kind);
}

std::vector<NoteRef> block_note_refs(const Body& body, std::size_t index, NoteKind kind) {
    if (index >= body.blocks.size()) return {};
    const Paragraph* paragraph = body.blocks[index]->paragraph();
    // Other blocks are searched as one piece of XML. In a paragraph, references are found only in
    // runs that carry raw markup.
    if (!paragraph) return note_refs(body.block_xml(index), kind);
    std::vector<NoteRef> refs;
    for (const Run& run : paragraph->runs) {
        if (!run.raw) continue;
        for (NoteRef& ref : note_refs(*run.raw, kind)) refs.push_back(std::move(ref));
    }
    return refs;
}

std::vector<NoteMark> note_marks_of_sections(std::span<const SectionNoteRefs> sections, std::string_view settings_text,
                                             NoteKind kind) {
    const std::string_view pr_name = names_of(kind).settings;
    NotePr document_pr = NotePr::defaults(kind);
    if (const std::size_t at = settings_text.find("<w:settings"); at != npos) {
        const std::string_view settings = settings_text.substr(at, element_end(settings_text, at, "w:settings") - at);
        if (const auto child = child_slice(settings, pr_name)) parse_note_pr(document_pr, *child);
    }

    std::vector<NoteMark> marks;
    // Shared by all sections and not cleared on a restart, so an id is marked at its first
    // reference only.
    std::unordered_set<std::int64_t> marked;
    // Counts the ordinary marks since the last restart, not the number shown, which is this plus
    // num_start: a start of 3 gives 3, 4, 5.
    std::int64_t counter = 0;
    for (std::size_t i = 0; i < sections.size(); ++i) {
        // Each section starts from a fresh copy, so its own settings do not carry over into the
        // next.
        NotePr pr = document_pr;
        if (const auto child = child_slice(sections[i].sect_pr, pr_name)) parse_note_pr(pr, *child);
        // The section being entered decides whether the count restarts, not the one before it.
        if (i == 0 || pr.num_restart == "eachSect") counter = 0;
        for (const NoteRef& ref : sections[i].refs) {
            // The id is claimed before the custom mark is looked at, so a later plain reference to
            // the same note gets no number either.
            if (!marked.insert(ref.id).second) continue;
            if (ref.custom_mark) {
                marks.push_back({ref.id, *ref.custom_mark});
                continue;
            }
            // A start near the top of the range saturates rather than overflows.
            std::int64_t value = 0;
            if (__builtin_add_overflow(counter, pr.num_start, &value)) value = std::numeric_limits<std::int64_t>::max();
            ++counter;
            marks.push_back({ref.id, mark_text(value, pr.num_fmt)});
        }
    }
    return marks;
}

std::string add_note_separators(std::string_view settings_text, NoteKind kind) {
    const KindNames& names = names_of(kind);
    const std::size_t at = settings_text.find("<w:settings");
    if (at == npos) return std::string(settings_text);
    const std::size_t end = element_end(settings_text, at, "w:settings");
    const std::string_view settings = settings_text.substr(at, end - at);

    std::string_view content;
    if (const auto child = child_slice(settings, names.settings)) {
        std::string listed = open_tag(names.note);
        listed.push_back(' ');
        // A child that already lists notes is left as it is, so calling this again on its own
        // result adds nothing.
        if (child->find(listed) != npos) return std::string(settings_text);
        const std::string_view tag = start_tag_of(*child);
        // A self-closed child has no content to carry over and no closing tag to test for.
        if (!tag.ends_with("/>")) {
            std::string close = "</";
            close.append(names.settings).append(">");
            // Without its closing tag the child runs on to the end of the settings, and
            // copying that content would nest the settings' own end inside it.
            if (!child->ends_with(close)) return std::string(settings_text);
            content = child->substr(tag.size(), child->size() - tag.size() - close.size());
        }
    }

    std::string new_child = open_tag(names.settings);
    // The existing children go first because the schema puts the numbering settings before the
    // note entries.
    new_child.append(">").append(content);
    for (std::string_view id : {"-1", "0"})
        new_child.append(open_tag(names.note)).append(" w:id=\"").append(id).append("\"/>");
    new_child.append("</").append(names.settings).append(">");

    // An empty-element root is opened first so that its attributes (the namespace
    // declarations) stay on it.
    const std::string opened = expand_empty_element(settings, "w:settings");
    // Only the w:settings element is rebuilt; the text before and behind it is copied unchanged.
    std::string result(settings_text.substr(0, at));
    result.append(set_property_child(opened, "w:settings", names.settings, new_child, SETTINGS_CHILD_ORDER));
    result.append(settings_text.substr(end));
    return result;
}

// Without a style the mark is raised by direct formatting. A given style id is escaped because it
// ends up inside a quoted attribute.
std::string note_reference_rpr(std::optional<std::string_view> style_id) {
    if (!style_id) return R"(<w:rPr><w:vertAlign w:val="superscript"/></w:rPr>)";
    std::string rpr = R"(<w:rPr><w:rStyle w:val=")";
    rpr.append(escape_xml_attribute(*style_id)).append(R"("/></w:rPr>)");
    return rpr;
}

}  // namespace docx

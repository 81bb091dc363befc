/*
 * Divides a run kept as raw XML at a character offset, and rewrites raw inline XML into the form
 * it takes inside a w:del. Both work on the text itself: child_elements gives offsets, the pieces
 * around the children are copied as written, and only elements that must change are rebuilt.
 * split_raw_run reads its two halves again and checks their lengths, while deleted_form goes
 * through append_deleted_sequence, which turns simple fields into runs first. No state is kept
 * between calls, and a case either cannot handle comes back as an empty optional.
 */
#include "docx/body/detail/raw_run_edits.hpp"

#include "docx/body/run_helpers.hpp"
#include "docx/body/typing.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>

namespace docx {

namespace {

bool raw_contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The child's offsets must have been taken from this same text.
std::string_view slice(std::string_view text, const ChildElement& child) {
    return text.substr(child.start, child.end - child.start);
}

// The elements of a sequence of sibling elements, with offsets into it.
std::vector<ChildElement> sequence_elements(std::string_view xml) {
    // The siblings need one parent for child_elements to read them from. Its start tag is 5
    // characters long, so a child found at 5 in the wrapped text stands at 0 in xml.
    constexpr std::string_view kOpen = "<w:x>";
    std::string wrapped(kOpen);
    wrapped.append(xml).append("</w:x>");
    std::vector<ChildElement> children = child_elements(wrapped);
    for (ChildElement& child : children) {
        child.start -= kOpen.size();
        // The clamp keeps an end that reaches into the added w:x end tag within xml.
        child.end = std::min(child.end - kOpen.size(), xml.size());
    }
    return children;
}

// A raw run read again: a plain run when it holds only what plain runs hold.
Run read_run(std::string_view xml) {
    if (auto run = parse_run_content(xml)) return std::move(*run);
    return Run::from_xml(xml);
}

// The element under another name: <w:t a="1">x</w:t> as <w:delText a="1">x</w:delText>.
std::string renamed(std::string_view element, std::string_view from, std::string_view to) {
    std::string out = "<";
    out += to;
    // What is left starts after the old name, so attributes pass through untouched; a self-closing
    // element has no end tag and needs only the new name in front.
    std::string_view rest = element.substr(1 + from.size());
    const std::string close = "</" + std::string(from) + ">";
    if (rest.ends_with(close)) {
        rest.remove_suffix(close.size());
        out.append(rest).append("</").append(to).append(">");
    } else {
        out += rest;
    }
    return out;
}

// A w:r inside a deletion: its own text and instruction elements renamed; text in a
// text box it holds belongs to the box and stays as it is.
void append_deleted_run(std::string_view run, std::string& out) {
    // How far the run has been copied: its start tag goes out with the gap before the first child,
    // its end tag with the last append.
    std::size_t done = 0;
    for (const ChildElement& child : child_elements(run)) {
        out.append(run.substr(done, child.start - done));
        if (child.name == "w:t")
            out += renamed(slice(run, child), "w:t", "w:delText");
        else if (child.name == "w:instrText")
            out += renamed(slice(run, child), "w:instrText", "w:delInstrText");
        else
            out += slice(run, child);
        done = child.end;
    }
    out.append(run.substr(done));
}

// A w:fldSimple as the same field written with field characters.
std::string simple_field_as_runs(std::string_view field) {
    const std::string_view tag = field.substr(0, field.find('>') + 1);
    const std::vector<ChildElement> children = child_elements(field);
    // The first run with a w:rPr lends its properties to the field character and instruction runs
    // made here, and the first w:fldData moves into the begin character.
    std::string rpr;
    std::string data;
    for (const ChildElement& child : children) {
        if (child.name == "w:fldData" && data.empty()) data = slice(field, child);
        if (child.name == "w:r" && rpr.empty())
            if (auto span = find_child_element(slice(field, child), "w:rPr"))
                rpr = slice(field, child).substr(span->start, span->end - span->start);
    }
    const auto run = [&](std::string_view content) { return "<w:r>" + rpr + std::string(content) + "</w:r>"; };
    std::string begin = R"(<w:fldChar w:fldCharType="begin")";
    for (const std::string_view attribute : {"w:fldLock", "w:dirty"})
        if (auto value = attribute_value(tag, attribute))
            begin.append(" ").append(attribute).append("=\"").append(*value).append("\"");
    begin += data.empty() ? "/>" : ">" + data + "</w:fldChar>";
    // Attribute escapes are undone before text escapes are applied; otherwise an ampersand written
    // as an entity in w:instr would be escaped twice. A missing w:instr gives an empty
    // instruction.
    const std::string instruction = decode_attribute_value(attribute_value(tag, "w:instr").value_or(""));
    std::string out = run(begin);
    out += run(R"(<w:instrText xml:space="preserve">)" + escape_xml_text(instruction) + "</w:instrText>");
    out += run(R"(<w:fldChar w:fldCharType="separate"/>)");
    // The result is made of the field's own children in order; a nested w:fldSimple is copied as
    // it is and converted when the caller reads these runs.
    for (const ChildElement& child : children)
        if (child.name != "w:fldData") out += slice(field, child);
    out += run(R"(<w:fldChar w:fldCharType="end"/>)");
    return out;
}

// The runs of a sequence of sibling elements in their deleted form; false when it
// holds anything but runs and simple fields, which a paragraph reads back editable
// only as runs.
bool append_deleted_sequence(std::string_view xml, std::string& out) {
    std::size_t done = 0;
    for (const ChildElement& child : sequence_elements(xml)) {
        out.append(xml.substr(done, child.start - done));
        if (child.name == "w:r") {
            append_deleted_run(slice(xml, child), out);
        } else if (child.name == "w:fldSimple") {
            // The new runs still hold w:t and w:instrText, so they pass through this function
            // again to be renamed. The recursion ends because each pass takes away one level of
            // w:fldSimple.
            const std::string runs = simple_field_as_runs(slice(xml, child));
            if (!append_deleted_sequence(runs, out)) return false;
        } else {
            // out already holds what came before, so a caller that gets false must drop it.
            return false;
        }
        done = child.end;
    }
    out.append(xml.substr(done));
    return true;
}

}  // namespace

bool is_single_text_run(std::string_view xml) {
    // The character after the name is checked so that w:rPr does not pass for w:r, and the element
    // must end exactly where xml does, which rules out a second sibling.
    return (xml.starts_with("<w:r>") || xml.starts_with("<w:r ")) && element_end(xml, 0, "w:r") == xml.size() &&
           !is_labelled_object(xml) && !raw_contains(xml, "<w:fldChar") && !raw_contains(xml, "<w:instrText") &&
           !raw_contains(xml, "<w:delInstrText");
}

std::optional<std::pair<Run, Run>> split_raw_run(const Run& run, std::size_t offset) {
    if (!run.raw || offset == 0) return std::nullopt;
    const std::string_view xml = *run.raw;
    if (!is_single_text_run(xml)) return std::nullopt;
    const std::size_t tag_end = xml.find('>');
    // A self-closing start tag could not open the two halves.
    if (xml[tag_end - 1] == '/') return std::nullopt;
    std::string left(xml.substr(0, tag_end + 1));
    std::string right = left;
    std::string rest;  // the right part's children, after its properties
    std::size_t c = 0;
    for (const ChildElement& child : child_elements(xml)) {
        const std::string_view text = slice(xml, child);
        if (child.name == "w:rPr") {
            left += text;
            right += text;
            continue;
        }
        // Each child is read alone to learn how many characters it adds; c is the count before it.
        // With w:t children abc and def and offset 4, abc ends at 3 and goes left, while def spans
        // 3 to 6 and is cut after one character, giving abcd and ef.
        const std::size_t n = char_count(Run::from_xml(text).text);
        // A child without characters standing right at the offset goes left too, since c + n
        // equals offset.
        if (c + n <= offset) {
            left += text;
        } else if (c >= offset) {
            rest += text;
        } else {
            // Only a text element is divided, and only where its text needs no entities
            // beyond those the writer makes.
            if (child.name != "w:t" && child.name != "w:delText") return std::nullopt;
            const std::string inner = inner_text_unescaped(text);
            if (std::ranges::any_of(inner, [](char ch) { return static_cast<unsigned char>(ch) < 0x20; }))
                return std::nullopt;
            // The offset counts characters but substr counts bytes, and the two differ for UTF-8
            // text beyond ASCII.
            const std::size_t cut = byte_offset_of_char(inner, offset - c);
            const auto element = [&](std::string_view part) {
                // A cut beside a space leaves it at the edge of a part, where xml:space keeps it
                // from being dropped.
                return "<" + child.name + R"( xml:space="preserve">)" + escape_xml_text(part) + "</" + child.name + ">";
            };
            left += element(std::string_view(inner).substr(0, cut));
            rest += element(std::string_view(inner).substr(cut));
        }
        c += n;
    }
    // The children must account for the whole of run.text, or the positions counted here would not
    // be the caller's.
    if (c != char_count(run.text) || offset >= c) return std::nullopt;
    left += "</w:r>";
    right += rest;
    right += "</w:r>";
    std::pair<Run, Run> parts{read_run(left), read_run(right)};
    if (run_char_len(parts.first) != offset || run_char_len(parts.second) != c - offset) return std::nullopt;
    // read_run sees only the XML, so the wrapper is copied over from the run.
    parts.first.wrapper = run.wrapper;
    parts.second.wrapper = run.wrapper;
    return parts;
}

// Returns the character range of the raw run around the offset, counted from the start of runs.
// With runs of 3 and 4 characters, offset 5 tries to split the second at 2 and yields 3 to 7 if
// that fails; offset 3 is a boundary and yields none.
std::optional<std::pair<std::size_t, std::size_t>> undividable_item_around(const std::vector<Run>& runs,
                                                                            std::size_t offset) {
    std::size_t c = 0;
    for (const Run& run : runs) {
        const std::size_t n = run_char_len(run);
        if (c < offset && offset < c + n) {
            if (run.raw && !is_labelled_object(*run.raw) && !split_raw_run(run, offset - c))
                return std::pair{c, c + n};
            return std::nullopt;
        }
        c += n;
    }
    return std::nullopt;
}

bool cuts_undividable_run(const std::vector<Run>& runs, std::size_t offset) {
    return undividable_item_around(runs, offset).has_value();
}

bool has_run_content(std::string_view xml) {
    // Longer names such as w:rPr begin the same way, so a match counts only when the name ends
    // there.
    for (std::size_t at = xml.find("<w:r"); at != std::string_view::npos; at = xml.find("<w:r", at + 4)) {
        const char after = at + 4 < xml.size() ? xml[at + 4] : '\0';
        if (after == '>' || after == ' ' || after == '/' || after == '\t' || after == '\r' || after == '\n')
            return true;
    }
    return false;
}

std::optional<std::string> deleted_form(std::string_view xml) {
    std::string out;
    // A w:t with an end tag grows by 12 characters when renamed, so the spare 64 covers five of
    // them.
    out.reserve(xml.size() + 64);
    if (!append_deleted_sequence(xml, out)) return std::nullopt;
    return out;
}

}  // namespace docx

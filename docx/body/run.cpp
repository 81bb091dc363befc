/*
 * Turns the XML of runs into Run values along two paths. parse_run_content splits a w:r into its
 * children and hands them to plain_run, which gives a run of text and properties, or none as soon
 * as a child has no place in run text. Run::from_xml takes any inline XML, keeps it whole in `raw`
 * and works out a display text: a label for pictures, notes and check boxes, otherwise what
 * visible_text finds. The wrapper functions sort tracked changes by the text of their start tags.
 */
#include "docx/body/run.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <vector>

namespace docx {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// The raw w:id value of the first note reference of this kind, if any.
std::optional<std::string_view> note_reference_id(std::string_view xml, std::string_view element) {
    const std::size_t at = xml.find(element);
    if (at == std::string_view::npos) return std::nullopt;
    return attribute_value(xml.substr(at), "w:id");
}

std::string check_box_display(std::string_view xml) {
    const bool checked = contains(xml, "<w:checked/>") || contains(xml, "<w:checked w:val=\"1\"") ||
                         contains(xml, "<w:default w:val=\"1\"");
    return checked ? "\xE2\x98\x92" : "\xE2\x98\x90";  // ballot box with X / ballot box
}

// Whether a tag is an element of this name (not one whose name merely starts so).
bool tag_is(std::string_view tag, std::string_view name) {
    // The size test comes first because the character after the name is read below. That character
    // decides: "<w:symEx/>" is not a w:sym, since an "E" follows the name.
    if (tag.size() <= name.size() + 1 || tag[0] != '<' || tag.substr(1, name.size()) != name) return false;
    const char after = tag[name.size() + 1];
    return after == ' ' || after == '/' || after == '>' || after == '\t' || after == '\r' || after == '\n';
}

// The character a w:sym shows: its w:char code in its w:font, or an object mark when
// the code is missing or not a character text may hold.
std::string symbol_character(std::string_view tag) {
    const auto code = attribute_value(tag, "w:char");
    char32_t c = 0;
    // Six hex digits reach every code point, and a code of that length cannot overflow `c`.
    bool valid = code && !code->empty() && code->size() <= 6;
    for (const char h : code.value_or("")) {
        const int digit = h >= '0' && h <= '9'   ? h - '0'
                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                 : -1;
        if (digit < 0) valid = false;
        // The code "2022" goes through 2, 32, 514 and 8226, which is U+2022. A bad digit counts as
        // 0 here, which does no harm because `valid` already rules the result out.
        c = c * 16 + static_cast<char32_t>(std::max(digit, 0));
    }
    // Six digits can still exceed U+10FFFF, and surrogates are not characters. Codes below 0x20
    // would be mistaken for the control characters that stand for tabs and breaks in run text.
    if (!valid || c < 0x20 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF)
        return std::string(kObjectReplacement);
    std::string out;
    append_utf8(out, c);
    return out;
}

// The characters an empty element other than a tab or break stands for in run text.
std::optional<std::string_view> element_character(std::string_view tag) {
    if (tag_is(tag, "w:softHyphen")) return kSoftHyphen;
    if (tag_is(tag, "w:noBreakHyphen")) return kNonBreakingHyphen;
    if (tag_is(tag, "w:cr")) return "\r";
    return std::nullopt;
}

// The text a reader sees: w:t (and, in a deletion, w:delText) contents, tabs, breaks,
// hyphens and symbols, with fields showing their results rather than their
// instructions.
std::string visible_text(std::string_view xml) {
    std::string out;
    std::vector<bool> fields;  // per open field: has it reached its result?
    auto visible = [&] {
        // Every open field must have reached its result. A field nested in another's instruction
        // stays hidden even after its own separate marker, because the outer entry is still false.
        for (bool shown : fields)
            if (!shown) return false;
        return true;
    };
    std::size_t at = xml.find('<');
    while (at != std::string_view::npos) {
        const std::size_t close = xml.find('>', at);
        const std::size_t tag_end = close == std::string_view::npos ? xml.size() : close + 1;
        const std::string_view tag = xml.substr(at, tag_end - at);
        const bool self_closing = tag.ends_with("/>");
        std::size_t next = tag_end;
        if (tag.size() > 9 && tag.starts_with("<w:fldChar")) {
            const auto type = attribute_value(tag, "w:fldCharType");
            if (type == "begin") {
                fields.push_back(false);
            } else if (type == "separate") {
                // A separate or end marker without an open field is ignored, so XML that starts in
                // the middle of a field still shows its text.
                if (!fields.empty()) fields.back() = true;
            } else if (type == "end") {
                if (!fields.empty()) fields.pop_back();
            }
        } else if ((tag.starts_with("<w:t>") || tag.starts_with("<w:t ") || tag_is(tag, "w:delText")) &&
                   !self_closing) {
            // Only w:t and w:delText start tags get here, and their fourth character tells them
            // apart.
            const std::string_view close_tag = tag[3] == 't' ? "</w:t>" : "</w:delText>";
            const std::size_t end_tag = xml.find(close_tag, at);
            const std::size_t element_end = end_tag == std::string_view::npos ? xml.size() : end_tag + close_tag.size();
            if (visible()) out += inner_text_unescaped(xml.substr(at, element_end - at));
            if (end_tag == std::string_view::npos) break;
            // Scanning resumes at the closing tag, which matches no branch, so the content just
            // taken is not read again.
            next = end_tag;
        } else if (tag.size() >= 6 && tag.starts_with("<w:tab") && self_closing) {
            if (visible()) out += '\t';
        } else if (tag.size() >= 5 && tag.starts_with("<w:br") && self_closing) {
            if (visible()) out += '\n';
        } else if (tag_is(tag, "w:sym")) {
            if (visible()) out += symbol_character(tag);
        } else if (tag_is(tag, "w:ptab")) {
            if (visible()) out += '\t';  // lays out as a tab to its position
        } else if (const auto c = element_character(tag); c && self_closing) {
            if (visible()) out += *c;
        }
        // A search from `next` rather than from `at` guarantees progress, since `next` lies past
        // the start of the current tag.
        at = next < xml.size() ? xml.find('<', next) : std::string_view::npos;
    }
    return out;
}

}  // namespace

// An absent type equals neither name and so gives the line feed.
char break_character(std::optional<std::string_view> type) {
    if (type == "column") return kColumnBreak;
    if (type == "page") return kPageBreak;
    return '\n';
}

bool same_wrapper(const std::shared_ptr<const std::string>& a, const std::shared_ptr<const std::string>& b) {
    // This covers two null pointers as well, and spares the text comparison for runs that share
    // one string.
    if (a == b) return true;
    return a && b && *a == *b;
}

bool is_insertion_wrapper(const std::string& wrapper) {
    return wrapper.starts_with("<w:ins") || wrapper.starts_with("<w:moveTo");
}

bool is_deletion_wrapper(const std::string& wrapper) {
    return !is_insertion_wrapper(wrapper) || wrapper.find("<w:del") != std::string::npos;
}

std::optional<Run> parse_run_content(std::string_view xml) {
    const std::size_t close = xml.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    const std::vector<ChildElement> elements = child_elements(xml);
    std::vector<RunChild> children;
    children.reserve(elements.size());
    // The child's start and end are offsets into `xml`, so the views borrow from the caller's text
    // and copy nothing.
    for (const ChildElement& child : elements)
        children.push_back(RunChild{child.name, xml.substr(child.start, child.end - child.start)});
    return plain_run(xml.substr(0, close + 1), children);
}

std::optional<Run> plain_run(std::string_view start_tag, std::span<const RunChild> children) {
    Run run;
    // Paragraph::to_xml closes the run with "</w:r>", which an empty-element tag could not match,
    // so the default "<w:r>" is kept in that case.
    if (!start_tag.ends_with("/>")) run.start_tag = SharedText::interned(start_tag);
    for (const RunChild& child : children) {
        const std::string_view text = child.xml;
        if (child.name == "w:t" || child.name == "w:delText") {
            // Most runs have one w:t: take its text over rather than copy it.
            if (run.text.empty())
                run.text = inner_text_unescaped(text);
            else
                run.text += inner_text_unescaped(text);
        } else if (child.name == "w:tab") {
            run.text += '\t';
        } else if (child.name == "w:br") {
            // A single character cannot carry w:clear, and writing the run anew from its text
            // would lose it, so the run is not plain.
            if (attribute_value(text, "w:clear")) return std::nullopt;
            run.text += break_character(attribute_value(text, "w:type"));
        } else if (child.name == "w:rPr") {
            run.rpr = SharedText::interned(text);
        } else if (const auto c = element_character(text)) {
            run.text += *c;
        } else if (child.name != "w:lastRenderedPageBreak") {
            // w:lastRenderedPageBreak is passed over and will not be written back; another child
            // that run text cannot express rules out a plain run.
            return std::nullopt;
        }
    }
    return run;
}

bool is_labelled_object(std::string_view xml) {
    // These tests mirror the label branches of Run::from_xml and have to change together with
    // them.
    return (contains(xml, "<w:drawing") && (contains(xml, "<pic:pic") || contains(xml, "<w:txbxContent"))) ||
           note_reference_id(xml, "<w:footnoteReference") || note_reference_id(xml, "<w:endnoteReference") ||
           contains(xml, "<w:checkBox");
}

Run Run::from_xml(std::string_view xml) {
    Run run;
    // Only the first w:rPr is taken, so XML made of several elements gets a single set of
    // properties.
    if (const std::size_t at = xml.find("<w:rPr"); at != std::string_view::npos)
        run.rpr = SharedText::interned(xml.substr(at, element_end(xml, at, "w:rPr") - at));
    // The order decides when several objects are present: a picture together with a footnote
    // reference shows the object mark, not the note's id.
    if (contains(xml, "<w:drawing") && (contains(xml, "<pic:pic") || contains(xml, "<w:txbxContent"))) {
        run.text = kObjectReplacement;
    } else if (auto id = note_reference_id(xml, "<w:footnoteReference")) {
        run.text = *id;
    } else if (auto id = note_reference_id(xml, "<w:endnoteReference")) {
        run.text = *id;
    } else if (contains(xml, "<w:checkBox")) {
        run.text = check_box_display(xml);
    } else {
        run.text = visible_text(xml);
    }
    // Once `raw` is set, Paragraph::to_xml writes it in place of the run's text and properties,
    // which then serve display and editing only.
    run.raw = xml;
    return run;
}

}  // namespace docx

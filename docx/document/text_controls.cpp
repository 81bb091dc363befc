/*
 * Finds text controls in raw XML and edits or blanks them by cutting and joining strings, so that
 * markup outside the changed spans is carried over as written. control_parts locates the
 * properties and content of a w:sdt, and text_control_parts adds the tests that make it a text
 * control. replace_control_text parses the content into runs, edits their text and writes them
 * back. without_form_values walks a larger piece of XML and swaps controls for blanked copies, so
 * that two versions can be compared.
 */
#include "docx/document/text_controls.hpp"

#include "docx/body/run.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/document/check_boxes.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"
#include "docx/xml/xml_elements.hpp"

#include <algorithm>
#include <array>
#include <vector>

namespace docx {

namespace {

// The control kinds that hold something other than typed text.
constexpr std::array<std::string_view, 12> kOtherKinds = {
    "w14:checkbox", "w:dropDownList", "w:comboBox", "w:date",     "w:picture",           "w:docPartObj",
    "w:docPartList", "w:group",       "w:citation", "w:bibliography", "w15:repeatingSection", "w:equation"};

// Where the parts of one w:sdt element lie: its properties and the text between the
// start and end tags of its content.
struct ControlParts {
    // All offsets here count from the start of the XML given to control_parts, so they hold only
    // for that same text.
    std::optional<ElementSpan> properties;
    ElementSpan content;  // the w:sdtContent element
    std::size_t content_start = 0;
    std::size_t content_end = 0;
    // Where a content written as an empty-element tag starts; none for a start tag.
    std::optional<std::size_t> empty_content;
};

// The character after the name decides, because "<w:sdtPr>" and "<w:sdtContent>" begin with the
// same six characters.
bool is_sdt_start(std::string_view text, std::size_t at) {
    if (text.substr(at, 6) != "<w:sdt" || at + 6 >= text.size()) return false;
    const char next = text[at + 6];
    return next == '>' || next == '/' || is_xml_space(next);
}

std::optional<ControlParts> control_parts(std::string_view xml) {
    constexpr std::string_view kClose = "</w:sdtContent>";
    const auto content = find_child_element(xml, "w:sdtContent");
    if (!content) return std::nullopt;
    const std::string_view element = xml.substr(content->start, content->end - content->start);
    const std::optional<std::string_view> tag = closed_start_tag(element);
    if (!tag) return std::nullopt;
    ControlParts parts{find_child_element(xml, "w:sdtPr"), *content, content->start + tag->size(),
                       content->start + tag->size(), std::nullopt};
    // For `<w:sdtContent/>` the content start and end both stay just behind the tag, an empty
    // range. empty_content records where the tag begins, so an edit can replace it with a pair of
    // tags.
    if (tag->ends_with("/>")) {
        parts.empty_content = content->start;
    } else {
        // The size test keeps the content's end from falling before its start, which would make
        // the length taken in content_runs wrap around.
        if (!element.ends_with(kClose) || tag->size() > element.size() - kClose.size()) return std::nullopt;
        parts.content_end = content->end - kClose.size();
    }
    return parts;
}

std::string_view properties_of(std::string_view xml, const ControlParts& parts) {
    // An empty view stands for a control without w:sdtPr; callers test for it before searching for
    // a child.
    if (!parts.properties) return {};
    return xml.substr(parts.properties->start, parts.properties->end - parts.properties->start);
}

// The runs of a text control's content; none when it holds anything else.
std::optional<std::vector<Run>> content_runs(std::string_view xml, const ControlParts& parts) {
    // The wrapper gives the runs a single parent, so child_elements can list them. Empty content
    // yields an empty list, which is not the same as none.
    const std::string content = "<c>" + std::string(xml.substr(parts.content_start, parts.content_end - parts.content_start)) + "</c>";
    std::vector<Run> runs;
    for (const ChildElement& child : child_elements(content)) {
        if (child.name != "w:r") return std::nullopt;
        std::optional<Run> run = parse_run_content(std::string_view(content).substr(child.start, child.end - child.start));
        if (!run) return std::nullopt;
        runs.push_back(std::move(*run));
    }
    return runs;
}

std::optional<ControlParts> text_control_parts(std::string_view xml) {
    // The control must begin at the first character and end at the last, so a second element
    // behind it rules the text out.
    if (!is_sdt_start(xml, 0) || element_end(xml, 0, "w:sdt") != xml.size()) return std::nullopt;
    std::optional<ControlParts> parts = control_parts(xml);
    if (!parts) return std::nullopt;
    const std::string_view properties = properties_of(xml, *parts);
    for (std::string_view kind : kOtherKinds)
        if (!properties.empty() && find_child_element(properties, kind)) return std::nullopt;
    // The runs are parsed here just to test them. replace_control_text relies on this when it
    // parses them again and reads the result without a check.
    if (!content_runs(xml, *parts)) return std::nullopt;
    return parts;
}

// The characters [from, to) of UTF-8 text, clamped to its length.
std::string_view char_slice(std::string_view text, std::size_t from, std::size_t to) {
    // Positions count characters while the cut is made in bytes, so a multi-byte character is not
    // split: in "éa" the range 1 to 2 is "a", found at byte 2.
    const std::size_t start = byte_offset_of_char(text, from);
    return text.substr(start, byte_offset_of_char(text, to) - start);
}

bool holds_break(std::string_view text) {
    return text.find_first_of("\n\r\f\x0E") != std::string_view::npos;
}

// The properties without the values a form is filled in with: the placeholder mark
// and a check box's state.
std::string without_filled_marks(std::string_view properties) {
    std::string kept = remove_child_element(properties, "w:showingPlcHdr");
    // Searched in `kept` and not in `properties`, because removing the mark may have moved the
    // check box.
    if (const auto box = find_child_element(kept, "w14:checkbox")) {
        const std::string_view element = std::string_view(kept).substr(box->start, box->end - box->start);
        // Just the checked state goes. Other children, such as w14:checkedState, stay and still
        // make two boxes differ.
        kept.replace(box->start, element.size(), remove_child_element(element, "w14:checked"));
    }
    return kept;
}

// The control with its content and the marks of its filled-in state taken out.
std::string blank_control(std::string_view xml, const ControlParts& parts) {
    std::string blank;
    std::size_t copied = 0;
    // Properties that are missing or lie behind the content are copied as they are, with `copied`
    // left at 0.
    if (parts.properties && parts.properties->end <= parts.content.start) {
        blank.append(xml.substr(0, parts.properties->start)).append(without_filled_marks(properties_of(xml, parts)));
        copied = parts.properties->end;
    }
    // Both spellings of empty content end up as the same tag here, so they compare equal.
    blank.append(xml.substr(copied, parts.content.start - copied)).append("<w:sdtContent/>");
    return blank.append(xml.substr(parts.content.end));
}

}  // namespace

bool is_text_control(std::string_view xml) { return text_control_parts(xml).has_value(); }

std::optional<ControlTextEdit> replace_control_text(std::string_view xml, std::size_t from, std::size_t to,
                                                    std::string_view text) {
    const std::optional<ControlParts> parts = text_control_parts(xml);
    if (!parts || from > to || holds_break(text)) return std::nullopt;
    std::vector<Run> runs = *content_runs(xml, *parts);
    const std::size_t length = runs_char_len(runs);
    if (to > length) return std::nullopt;
    const std::string_view properties = properties_of(xml, *parts);
    const bool placeholder = !properties.empty() && find_child_element(properties, "w:showingPlcHdr");
    // Widened after the range check, so a range past the prompt is still refused. From here on
    // `from` is 0, which the caret below depends on.
    if (placeholder) from = 0, to = length;
    // Empty content gets one run without formatting, so that the loop has somewhere to put the
    // text.
    if (runs.empty()) runs.emplace_back();

    std::vector<Run> edited;
    bool inserted = false;
    std::size_t start = 0;
    // Runs cover [start, end) of the content one after another, and each keeps what lies before
    // `from` and from `to` on. For "Ann" and " Lee" with the range 2 to 5, the first run keeps
    // "An". In the second, which spans 3 to 7, the clamped offsets are 0 and 2, and "ee" is left.
    for (Run& run : runs) {
        const std::size_t count = char_count(run.text);
        const std::size_t end = start + count;
        std::string kept(char_slice(run.text, 0, std::clamp(from, start, end) - start));
        // The test is `<=` so that text at a seam joins the earlier run: at 3 in "Ann" and " Lee"
        // it goes behind "Ann". The flag keeps later runs from taking it again.
        if (!inserted && from <= end) {
            kept.append(text);
            inserted = true;
        }
        kept.append(char_slice(run.text, std::clamp(to, start, end) - start, count));
        run.text = std::move(kept);
        // The style marks text as a prompt, so typed text must not keep it. If nothing else was in
        // the w:rPr, the empty element goes too.
        if (placeholder && child_val(run.rpr, "w:rStyle") == "PlaceholderText") {
            run.rpr = remove_child_element(run.rpr, "w:rStyle");
            if (run.rpr == "<w:rPr></w:rPr>") run.rpr.clear();
        }
        if (!run.text.empty()) edited.push_back(std::move(run));
        start = end;
    }
    // Nothing has been moved out of `runs` when `edited` is empty, so the first run is still
    // whole. Its text is empty by now, and keeping it saves the formatting for what is typed next.
    if (edited.empty()) edited.push_back(std::move(runs.front()));

    std::string content;
    for (const Run& run : edited) content += text_run_xml(run.text, run.rpr);
    // An empty-element tag is cut off before its start and rewritten as a pair around the new
    // runs; otherwise the text stops behind the existing start tag.
    std::string result(xml.substr(0, parts->empty_content.value_or(parts->content_start)));
    if (parts->empty_content) content = "<w:sdtContent>" + content + "</w:sdtContent>";
    result.append(content).append(xml.substr(parts->content_end));
    if (placeholder) {
        const std::string kept_properties = remove_child_element(properties, "w:showingPlcHdr");
        result.replace(parts->properties->start, properties.size(), kept_properties);
    }
    // Counted in characters of the new content: "Bo" typed over a placeholder gives 0 + 2 = 2.
    return ControlTextEdit{std::move(result), from + char_count(text)};
}

std::string without_form_values(std::string_view xml) {
    std::string result;
    std::size_t copied = 0;
    for (std::size_t at = xml.find("<w:sdt"); at != std::string_view::npos; at = xml.find("<w:sdt", at + 1)) {
        // Skips controls nested in one that has already been blanked, as well as tags that merely
        // share the prefix.
        if (at < copied || !is_sdt_start(xml, at)) continue;
        const std::string_view control = xml.substr(at, element_end(xml, at, "w:sdt") - at);
        const bool check_box = check_box_state(control) != CheckBoxState::NotACheckBox;
        // Check boxes need a separate path, because text_control_parts turns down w14:checkbox.
        const std::optional<ControlParts> parts = check_box ? control_parts(control) : text_control_parts(control);
        // A control of another kind, such as a drop-down list, stays as it is. The search goes on
        // inside it, so a text control nested there is still blanked.
        if (!parts) continue;
        result.append(xml.substr(copied, at - copied)).append(blank_control(control, *parts));
        copied = at + control.size();
    }
    result.append(xml.substr(copied));
    return result;
}

}  // namespace docx

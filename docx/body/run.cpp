#include "docx/body/run.hpp"

#include "docx/xml/lexer.hpp"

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

// The text a reader sees: w:t contents, tabs and breaks, with fields showing their
// results rather than their instructions.
std::string visible_text(std::string_view xml) {
    std::string out;
    std::vector<bool> fields;  // per open field: has it reached its result?
    auto visible = [&] {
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
                if (!fields.empty()) fields.back() = true;
            } else if (type == "end") {
                if (!fields.empty()) fields.pop_back();
            }
        } else if ((tag.starts_with("<w:t>") || tag.starts_with("<w:t ")) && !self_closing) {
            const std::size_t end_tag = xml.find("</w:t>", at);
            const std::size_t element_end = end_tag == std::string_view::npos ? xml.size() : end_tag + 6;
            if (visible()) out += inner_text_unescaped(xml.substr(at, element_end - at));
            if (end_tag == std::string_view::npos) break;
            next = end_tag;
        } else if (tag.size() >= 6 && tag.starts_with("<w:tab") && self_closing) {
            if (visible()) out += '\t';
        } else if (tag.size() >= 5 && tag.starts_with("<w:br") && self_closing) {
            if (visible()) out += '\n';
        }
        at = next < xml.size() ? xml.find('<', next) : std::string_view::npos;
    }
    return out;
}

}  // namespace

char break_character(std::optional<std::string_view> type) {
    if (type == "column") return kColumnBreak;
    if (type == "page") return kPageBreak;
    return '\n';
}

bool same_wrapper(const std::shared_ptr<const std::string>& a, const std::shared_ptr<const std::string>& b) {
    if (a == b) return true;
    return a && b && *a == *b;
}

bool is_deletion_wrapper(const std::string& wrapper) {
    return !wrapper.starts_with("<w:ins") || wrapper.find("<w:del") != std::string::npos;
}

std::optional<Run> parse_run_content(std::string_view xml) {
    const std::size_t close = xml.find('>');
    if (close == std::string_view::npos) return std::nullopt;
    Run run;
    run.start_tag = close > 0 && xml[close - 1] == '/' ? "<w:r>" : std::string(xml.substr(0, close + 1));
    for (const ChildElement& child : child_elements(xml)) {
        const std::string_view text = xml.substr(child.start, child.end - child.start);
        if (child.name == "w:t" || child.name == "w:delText") {
            // Most runs have one w:t: take its text over rather than copy it.
            if (run.text.empty())
                run.text = inner_text_unescaped(text);
            else
                run.text += inner_text_unescaped(text);
        } else if (child.name == "w:tab") {
            run.text += '\t';
        } else if (child.name == "w:br") {
            if (attribute_value(text, "w:clear")) return std::nullopt;
            run.text += break_character(attribute_value(text, "w:type"));
        } else if (child.name == "w:rPr") {
            run.rpr = std::string(text);
        } else if (child.name != "w:lastRenderedPageBreak") {
            return std::nullopt;
        }
    }
    return run;
}

Run Run::from_xml(std::string_view xml) {
    Run run;
    if (const std::size_t at = xml.find("<w:rPr"); at != std::string_view::npos)
        run.rpr = std::string(xml.substr(at, element_end(xml, at, "w:rPr") - at));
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
    run.raw = std::string(xml);
    return run;
}

}  // namespace docx

// Reads a body-level w:p into an editable paragraph: its runs, tracked insertions
// and deletions, and everything else kept as raw runs.

#include "docx/body/detail/paragraph_reader.hpp"

#include "docx/xml/lexer.hpp"

#include <memory>

namespace docx {

namespace {

bool contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

std::size_t count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

bool has_revision_marker(std::string_view text) {
    // One pass over the tags rather than one search per marker.
    for (std::size_t at = text.find("<w:"); at != std::string_view::npos; at = text.find("<w:", at + 3)) {
        const std::string_view name = text.substr(at + 3);
        if (name.starts_with("rPrChange") || name.starts_with("pPrChange") || name.starts_with("ins ") ||
            name.starts_with("del "))
            return true;
    }
    return false;
}

// The index of the child that ends the field whose begin mark child `i` holds: the
// first at which begin and end marks balance; none when the field goes on past them.
std::optional<std::size_t> field_end(std::string_view xml, const std::vector<ChildElement>& children, std::size_t i) {
    long depth = 0;
    for (std::size_t last = i; last < children.size(); ++last) {
        const std::string_view part = xml.substr(children[last].start, children[last].end - children[last].start);
        depth += static_cast<long>(count_of(part, "w:fldCharType=\"begin\""));
        depth -= static_cast<long>(count_of(part, "w:fldCharType=\"end\""));
        if (depth <= 0) return last == i ? std::nullopt : std::optional(last);
    }
    return std::nullopt;
}

// Reads the runs of a w:ins or w:del element into `runs`, each with the element's
// start tag (after `outer`, the start tag of an enclosing insertion) as its wrapper.
// A deletion of another author's insertion nests in it, and its runs carry both tags.
// Runs holding objects and fields are raw runs, as outside. False when it holds
// anything but runs, or a field that does not end inside it.
bool read_wrapped_runs(std::string_view xml, std::string_view outer, bool may_nest_deletion, std::vector<Run>& runs) {
    const std::size_t tag_end = xml.find('>');
    if (tag_end == std::string_view::npos) return false;
    const std::string_view tag = xml.substr(0, tag_end + 1);
    if (tag.ends_with("/>")) return true;
    std::string wrapper_text(outer);
    wrapper_text += tag;
    auto wrapper = std::make_shared<const std::string>(std::move(wrapper_text));
    const std::vector<ChildElement> children = child_elements(xml);
    for (std::size_t i = 0; i < children.size(); ++i) {
        const ChildElement& inner = children[i];
        const std::string_view child = xml.substr(inner.start, inner.end - inner.start);
        if (may_nest_deletion && inner.name == "w:del") {
            if (!read_wrapped_runs(child, *wrapper, false, runs)) return false;
            continue;
        }
        if (inner.name != "w:r" || has_revision_marker(child)) return false;
        std::optional<Run> run;
        if (contains(child, "<w:fldChar")) {
            const auto last = field_end(xml, children, i);
            if (!last) return false;
            run = Run::from_xml(xml.substr(inner.start, children[*last].end - inner.start));
            i = *last;
        } else {
            run = parse_run_content(child);
        }
        if (!run) run = Run::from_xml(child);
        run->wrapper = wrapper;
        runs.push_back(std::move(*run));
    }
    return true;
}

}  // namespace

std::optional<Paragraph> read_paragraph(std::string_view xml) {
    Paragraph paragraph;
    const std::size_t gt = xml.find('>');
    paragraph.start_tag = std::string(xml.substr(0, gt == std::string_view::npos ? xml.size() : gt + 1));
    const std::vector<ChildElement> children = child_elements(xml);
    auto child_text = [&](std::size_t i) { return xml.substr(children[i].start, children[i].end - children[i].start); };
    for (std::size_t i = 0; i < children.size(); ++i) {
        const std::string& name = children[i].name;
        const std::string_view text = child_text(i);
        if (name == "w:r" && contains(text, "<w:fldChar")) {
            // A field: take sibling children until its begin and end marks balance.
            const auto last = field_end(xml, children, i);
            if (!last) return std::nullopt;
            paragraph.runs.push_back(
                Run::from_xml(xml.substr(children[i].start, children[*last].end - children[i].start)));
            i = *last;
        } else if (name == "w:r") {
            if (has_revision_marker(text)) return std::nullopt;
            if (auto run = parse_run_content(text))
                paragraph.runs.push_back(std::move(*run));
            else
                paragraph.runs.push_back(Run::from_xml(text));
        } else if (name == "w:pPr") {
            if (has_revision_marker(text)) return std::nullopt;
            paragraph.ppr = std::string(text);
            paragraph.style.reset();
            if (auto tag = find_child_start_tag(text, "w:pStyle"))
                if (auto val = attribute_value(*tag, "w:val")) paragraph.style = std::string(*val);
        } else if (name == "w:ins" || name == "w:del") {
            if (!read_wrapped_runs(text, "", name == "w:ins", paragraph.runs)) return std::nullopt;
        } else if (name == "w:moveTo" || name == "w:moveFrom") {
            return std::nullopt;
        } else if (name != "w:proofErr") {
            paragraph.runs.push_back(Run::from_xml(text));
        }
    }
    std::erase_if(paragraph.runs, [](const Run& run) { return !run.raw && run.text.empty(); });
    return paragraph;
}

}  // namespace docx

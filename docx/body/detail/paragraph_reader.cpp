// Reads a body-level w:p into an editable paragraph: its runs, tracked insertions
// and deletions, and everything else kept as raw runs. The elements come from the
// parser's pass over the text, so the paragraph is not lexed a second time.

#include "docx/body/detail/paragraph_reader.hpp"

#include "docx/xml/lexer.hpp"

#include <algorithm>
#include <memory>
#include <vector>

namespace docx {

namespace {

class ParagraphReader {
public:
    ParagraphReader(std::string_view xml, std::span<const InlineElement> elements) : xml_(xml), elements_(elements) {}

    std::optional<Paragraph> read();

private:
    static constexpr std::size_t kParagraph = static_cast<std::size_t>(-1);

    std::string_view text_of(std::size_t i) const {
        return xml_.substr(elements_[i].start, elements_[i].end - elements_[i].start);
    }
    // The first element after everything in element `i`.
    std::size_t next_sibling(std::size_t i) const {
        std::size_t j = i + 1;
        while (j < elements_.size() && elements_[j].depth > elements_[i].depth) ++j;
        return j;
    }
    std::size_t first_child(std::size_t parent) const {
        const std::size_t at = parent == kParagraph ? 0 : parent + 1;
        const std::size_t depth = parent == kParagraph ? 1 : elements_[parent].depth + 1;
        return at < elements_.size() && elements_[at].depth == depth ? at : elements_.size();
    }
    std::size_t next_child(std::size_t i) const {
        const std::size_t j = next_sibling(i);
        return j < elements_.size() && elements_[j].depth == elements_[i].depth ? j : elements_.size();
    }
    std::optional<std::size_t> field_end(std::size_t i) const;
    Run field_run(std::size_t i, std::size_t last) const {
        return Run::from_xml(xml_.substr(elements_[i].start, elements_[last].end - elements_[i].start));
    }
    Run run(std::size_t i);
    bool read_wrapped_runs(std::size_t i, std::string_view outer, bool may_nest_deletion, std::vector<Run>& runs);

    std::string_view xml_;
    std::span<const InlineElement> elements_;
    std::vector<RunChild> run_children_;
};

// The sibling that ends the field whose begin mark element `i` holds: the first at
// which begin and end marks balance; none when the field goes on past them.
std::optional<std::size_t> ParagraphReader::field_end(std::size_t i) const {
    long depth = 0;
    for (std::size_t last = i; last < elements_.size(); last = next_child(last)) {
        depth += elements_[last].field_begins - elements_[last].field_ends;
        if (depth <= 0) return last == i ? std::nullopt : std::optional(last);
    }
    return std::nullopt;
}

// A w:r as a plain run when it is one, else as a raw run.
Run ParagraphReader::run(std::size_t i) {
    run_children_.clear();
    for (std::size_t child = first_child(i); child < elements_.size(); child = next_child(child))
        run_children_.push_back(RunChild{elements_[child].name, text_of(child)});
    const std::string_view xml = text_of(i);
    if (auto run = plain_run(xml.substr(0, xml.find('>') + 1), run_children_)) return std::move(*run);
    return Run::from_xml(xml);
}

// Reads the runs of the w:ins or w:del element `i` into `runs`, each with the
// element's start tag (after `outer`, the start tag of an enclosing insertion) as its
// wrapper. A deletion of another author's insertion nests in it, and its runs carry
// both tags. Runs holding objects and fields are raw runs, as outside. False when it
// holds anything but runs, or a field that does not end inside it.
bool ParagraphReader::read_wrapped_runs(std::size_t i, std::string_view outer, bool may_nest_deletion,
                                        std::vector<Run>& runs) {
    const std::string_view xml = text_of(i);
    const std::string_view tag = xml.substr(0, xml.find('>') + 1);
    if (tag.ends_with("/>")) return true;
    std::string wrapper_text(outer);
    wrapper_text += tag;
    auto wrapper = std::make_shared<const std::string>(std::move(wrapper_text));
    for (std::size_t child = first_child(i); child < elements_.size(); child = next_child(child)) {
        const InlineElement& inner = elements_[child];
        if (may_nest_deletion && inner.name == "w:del") {
            if (!read_wrapped_runs(child, *wrapper, false, runs)) return false;
            continue;
        }
        if (inner.name != "w:r" || inner.revision_mark) return false;
        Run read;
        if (inner.field_mark) {
            const auto last = field_end(child);
            if (!last) return false;
            read = field_run(child, *last);
            child = *last;
        } else {
            read = run(child);
        }
        read.wrapper = wrapper;
        runs.push_back(std::move(read));
    }
    return true;
}

std::optional<Paragraph> ParagraphReader::read() {
    Paragraph paragraph;
    const std::size_t gt = xml_.find('>');
    paragraph.start_tag = SharedText::interned(xml_.substr(0, gt == std::string_view::npos ? xml_.size() : gt + 1));
    // Runs are large: room for every w:r (some stand inside a raw run instead).
    paragraph.runs.reserve(static_cast<std::size_t>(
        std::ranges::count_if(elements_, [](const InlineElement& element) { return element.name == "w:r"; })));
    for (std::size_t i = first_child(kParagraph); i < elements_.size(); i = next_child(i)) {
        const InlineElement& element = elements_[i];
        const std::string_view name = element.name;
        if (name == "w:r" && element.field_mark) {
            // A field: take sibling elements until its begin and end marks balance.
            const auto last = field_end(i);
            if (!last) return std::nullopt;
            paragraph.runs.push_back(field_run(i, *last));
            i = *last;
        } else if (name == "w:r") {
            if (element.revision_mark) return std::nullopt;
            paragraph.runs.push_back(run(i));
        } else if (name == "w:pPr") {
            if (element.revision_mark) return std::nullopt;
            const std::string_view text = text_of(i);
            paragraph.ppr = SharedText::interned(text);
            paragraph.style.reset();
            if (auto tag = find_child_start_tag(text, "w:pStyle"))
                if (auto val = attribute_value(*tag, "w:val")) paragraph.style = OptionalSharedText::interned(*val);
        } else if (name == "w:ins" || name == "w:del") {
            if (!read_wrapped_runs(i, "", name == "w:ins", paragraph.runs)) return std::nullopt;
        } else if (name == "w:moveTo" || name == "w:moveFrom") {
            return std::nullopt;
        } else if (name != "w:proofErr") {
            paragraph.runs.push_back(Run::from_xml(text_of(i)));
        }
    }
    std::erase_if(paragraph.runs, [](const Run& run) { return !run.raw && run.text.empty(); });
    return paragraph;
}

}  // namespace

std::optional<Paragraph> read_paragraph(std::string_view xml, std::span<const InlineElement> elements) {
    return ParagraphReader(xml, elements).read();
}

}  // namespace docx

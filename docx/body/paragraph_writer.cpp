// Writes a paragraph and its runs back as a w:p element.

#include "docx/body/body.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/utf8.hpp"

#include <optional>

namespace docx {

namespace {

bool needs_preserve(std::string_view text) {
    std::size_t at = 0;
    return is_white_space(next_char(text, at)) || is_white_space(last_char(text)) ||
           text.find("  ") != std::string_view::npos;
}

// Appends the pending text as one w:t or w:delText element and empties it.
void write_text_element(std::string_view name, std::string& out, std::string& pending) {
    if (pending.empty()) return;
    out += '<';
    out += name;
    if (needs_preserve(pending)) out += " xml:space=\"preserve\"";
    out += '>';
    out += escape_xml_text(pending);
    out += "</";
    out += name;
    out += '>';
    pending.clear();
}

// The element a control character stands for, or empty for ordinary text. Besides the
// four run control characters, vertical tab (a manual line break pasted from other
// programs) becomes a line break and carriage return its own element, since XML
// would not keep either in text.
std::string_view control_element(char c) {
    switch (c) {
        case '\t':
            return "<w:tab/>";
        case '\n':
        case '\v':
            return "<w:br/>";
        case kPageBreak:
            return "<w:br w:type=\"page\"/>";
        case kColumnBreak:
            return "<w:br w:type=\"column\"/>";
        case '\r':
            return "<w:cr/>";
        default:
            return {};
    }
}

// A character that is not written as text: the run control characters and the
// hyphen characters, which become their elements, and characters XML 1.0 cannot
// hold at all (other C0 controls, U+FFFE, U+FFFF), which are dropped. `at` is a byte
// offset; gives the element (empty to drop) and the character's length in bytes.
std::optional<std::string_view> special_character(std::string_view text, std::size_t at, std::size_t& length) {
    const auto c = static_cast<unsigned char>(text[at]);
    length = 1;
    if (c < 0x20) return control_element(static_cast<char>(c));
    if (c != 0xC2 && c != 0xE2 && c != 0xEF) return std::nullopt;
    const std::string_view rest = text.substr(at);
    if (rest.starts_with(kSoftHyphen)) {
        length = kSoftHyphen.size();
        return "<w:softHyphen/>";
    }
    if (rest.starts_with(kNonBreakingHyphen)) {
        length = kNonBreakingHyphen.size();
        return "<w:noBreakHyphen/>";
    }
    if (rest.starts_with("\xEF\xBF\xBE") || rest.starts_with("\xEF\xBF\xBF")) {
        length = 3;
        return std::string_view();
    }
    return std::nullopt;
}

// The content of one w:r written for a group of runs with equal formatting.
std::string group_content(const std::vector<Run>& runs, std::size_t first, std::size_t last, std::string_view element) {
    std::string content;
    std::string pending;
    for (std::size_t r = first; r < last; ++r) {
        const std::string& text = runs[r].text;
        std::size_t at = 0;
        while (at < text.size()) {
            const std::size_t stretch = at;
            std::size_t length = 1;
            std::optional<std::string_view> special;
            while (at < text.size() && !(special = special_character(text, at, length))) ++at;
            pending.append(text, stretch, at - stretch);
            if (at == text.size()) break;
            if (!special->empty()) {
                write_text_element(element, content, pending);
                content += *special;
            }
            at += length;
        }
        write_text_element(element, content, pending);
    }
    return content;
}

void close_wrapper(std::string& out, const std::string& wrapper) {
    if (is_deletion_wrapper(wrapper)) out += "</w:del>";
    if (wrapper.starts_with("<w:ins")) out += "</w:ins>";  // also around a nested deletion
}

// Goes from the tracked change `from` to `to` (either may be none). A deletion nested in
// an insertion carries the insertion's start tag first: going between the two, only
// the deletion is opened or closed, so the insertion stays one element.
void change_wrapper(std::string& out, const std::string* from, const std::string* to) {
    if (from && to && to->size() > from->size() && to->starts_with(*from)) {
        out.append(*to, from->size());
        return;
    }
    if (from && to && from->size() > to->size() && from->starts_with(*to)) {
        out += "</w:del>";
        return;
    }
    if (from) close_wrapper(out, *from);
    if (to) out += *to;
}

thread_local std::uint64_t serializations = 0;

}  // namespace

std::uint64_t paragraph_serializations() { return serializations; }

std::string Paragraph::to_xml() const {
    ++serializations;
    std::size_t estimate = start_tag.size() + ppr.size() + 8;
    for (const Run& run : runs)
        estimate += run.raw ? run.raw->size() : run.start_tag.size() + run.rpr.size() + run.text.size() + 24;
    std::string out;
    out.reserve(estimate);
    out += start_tag;
    out += ppr;
    std::shared_ptr<const std::string> current;
    std::size_t i = 0;
    while (i < runs.size()) {
        const Run& run = runs[i];
        if (!same_wrapper(run.wrapper, current)) {
            change_wrapper(out, current.get(), run.wrapper.get());
            current = run.wrapper;
        }
        if (run.raw) {
            out += *run.raw;
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < runs.size() && !runs[end].raw && runs[end].start_tag == run.start_tag &&
               runs[end].rpr == run.rpr && same_wrapper(runs[end].wrapper, run.wrapper))
            ++end;
        const bool deleted = run.wrapper && is_deletion_wrapper(*run.wrapper);
        const std::string content = group_content(runs, i, end, deleted ? "w:delText" : "w:t");
        if (!content.empty()) {
            out += run.start_tag;
            out += run.rpr;
            out += content;
            out += "</w:r>";
        }
        i = end;
    }
    if (current) close_wrapper(out, *current);
    out += "</w:p>";
    return out;
}

}  // namespace docx

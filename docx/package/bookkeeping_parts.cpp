#include "docx/package/bookkeeping_parts.hpp"

#include "docx/xml/ascii_case.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/root_element.hpp"

#include <algorithm>
#include <vector>

namespace docx {

namespace {

constexpr std::string_view content_types_name = "[Content_Types].xml";
constexpr std::string_view relationships_extension = ".rels";

struct Entry {
    std::string key;
    // Offsets into the whole text.
    std::size_t start = 0;
    std::size_t end = 0;
};

std::string ascii_lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The key an entry is matched by: its kind and the value naming it; empty for an
// element that is no entry.
std::string entry_key(std::string_view element_name, std::string_view start_tag) {
    const std::string_view kind = local_name(element_name);
    const auto value = [&](std::string_view attribute) {
        const auto raw = attribute_value(start_tag, attribute);
        return raw ? decode_attribute_value(*raw) : std::string();
    };
    std::string named;
    if (kind == "Relationship")
        named = value("Id");
    else if (kind == "Default")
        named = ascii_lower(value("Extension"));
    else if (kind == "Override")
        named = ascii_lower(value("PartName"));
    if (named.empty()) return {};
    std::string key(kind);
    key.append(" ").append(named);
    return key;
}

// The entries of a part in order; none for an empty text, and no value for a text
// without a root element.
std::optional<std::vector<Entry>> entries_of(std::string_view text) {
    std::vector<Entry> entries;
    if (text.empty()) return entries;
    const auto root = root_element_start(text);
    if (!root) return std::nullopt;
    for (const ChildElement& child : child_elements(text.substr(*root))) {
        const std::string_view element = text.substr(*root + child.start, child.end - child.start);
        std::string key = entry_key(child.name, element.substr(0, element.find('>')));
        if (!key.empty()) entries.push_back({std::move(key), *root + child.start, *root + child.end});
    }
    return entries;
}

const Entry* find_entry(const std::vector<Entry>& entries, std::string_view key) {
    const auto found = std::ranges::find(entries, key, &Entry::key);
    return found == entries.end() ? nullptr : &*found;
}

std::string_view text_of(std::string_view text, const Entry& entry) {
    return text.substr(entry.start, entry.end - entry.start);
}

// The text with a self-closing root opened, "<Types .../>" becoming
// "<Types ...></Types>", and the offset of the root's closing tag; none without a
// root or without a closing tag.
std::optional<std::pair<std::string, std::size_t>> opened_root(std::string_view text) {
    const auto start = root_element_start(text);
    const auto name = root_element_name(text);
    if (!start || !name) return std::nullopt;
    const std::size_t name_end = *start + 1 + name->size();
    const std::size_t gt = text.find('>', name_end);
    if (gt == std::string_view::npos) return std::nullopt;
    std::string closing = "</";
    closing.append(*name).append(">");
    std::string out;
    if (text[gt - 1] == '/') {
        std::size_t tag_end = gt - 1;
        while (tag_end > name_end && is_xml_space(text[tag_end - 1])) --tag_end;
        out.append(text.substr(0, tag_end)).append(">");
        const std::size_t at = out.size();
        out.append(closing).append(text.substr(gt + 1));
        return std::pair{std::move(out), at};
    }
    const std::size_t end = element_end(text, *start, *name);
    if (end < gt + 1 + closing.size() || text.substr(end - closing.size(), closing.size()) != closing)
        return std::nullopt;
    return std::pair{std::string(text), end - closing.size()};
}

// A stretch of `now` replaced by new text; an insertion replaces nothing.
struct Splice {
    std::size_t start = 0;
    std::size_t end = 0;
    std::string_view text;
};

}  // namespace

bool is_bookkeeping_part(std::string_view part_name) {
    if (part_name == content_types_name) return true;
    return part_name.size() >= relationships_extension.size() &&
           equal_ignoring_ascii_case(part_name.substr(part_name.size() - relationships_extension.size()),
                                     relationships_extension);
}

std::optional<std::string> apply_entry_changes(std::string_view now, std::string_view from, std::string_view to) {
    auto opened = opened_root(now);
    const auto from_entries = entries_of(from);
    const auto to_entries = entries_of(to);
    if (!opened || !from_entries || !to_entries) return std::nullopt;
    const std::string& base = opened->first;
    const std::size_t closing = opened->second;
    const auto now_entries = entries_of(base);
    if (!now_entries) return std::nullopt;

    std::vector<Splice> splices;
    for (const Entry& old_entry : *from_entries) {
        if (find_entry(*to_entries, old_entry.key)) continue;
        if (const Entry* current = find_entry(*now_entries, old_entry.key))
            splices.push_back({current->start, current->end, {}});
    }
    for (auto wanted = to_entries->begin(); wanted != to_entries->end(); ++wanted) {
        const std::string_view written = text_of(to, *wanted);
        const Entry* old_entry = find_entry(*from_entries, wanted->key);
        if (old_entry && text_of(from, *old_entry) == written) continue;
        if (const Entry* current = find_entry(*now_entries, wanted->key)) {
            if (text_of(base, *current) != written) splices.push_back({current->start, current->end, written});
            continue;
        }
        // Beside the nearest neighbour in `to` that `now` has: after the one before it,
        // else before the one after it, else last.
        std::size_t at = closing;
        const auto before = std::find_if(std::make_reverse_iterator(wanted), to_entries->rend(),
                                         [&](const Entry& e) { return find_entry(*now_entries, e.key); });
        const auto after = std::find_if(std::next(wanted), to_entries->end(),
                                        [&](const Entry& e) { return find_entry(*now_entries, e.key); });
        if (before != to_entries->rend())
            at = find_entry(*now_entries, before->key)->end;
        else if (after != to_entries->end())
            at = find_entry(*now_entries, after->key)->start;
        splices.push_back({at, at, written});
    }
    if (splices.empty()) return std::string(now);
    // At one offset insertions come first, in the order they were found.
    std::ranges::stable_sort(splices, [](const Splice& a, const Splice& b) {
        if (a.start != b.start) return a.start < b.start;
        return a.start == a.end && b.start != b.end;
    });
    std::string out;
    std::size_t copied = 0;
    for (const Splice& splice : splices) {
        out.append(base, copied, splice.start - copied).append(splice.text);
        copied = splice.end;
    }
    out.append(base, copied);
    return out;
}

}  // namespace docx

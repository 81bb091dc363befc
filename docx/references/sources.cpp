/*
 * Reads the bibliography sources kept as XML in a document package and adds new ones.
 * parse_sources_xml finds the root element and its namespace prefix and turns the Source children
 * into Source values, on which sources and citation_style rest. save_source goes the other way: it
 * settles a tag that no other source has, builds one entry and splices it into the existing text,
 * so that the other entries stay as they are written. The remaining functions make tags and order
 * sources for a bibliography.
 */
#include "docx/references/sources.hpp"

#include "docx/package/package.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/entities.hpp"
#include "docx/xml/lexer.hpp"
#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <unicode/uchar.h>
#include <utility>

namespace docx {

namespace {

struct TypeName {
    SourceType::Kind kind;
    std::string_view text;
};

// The kinds whose stored name is the same in both directions. Statute is absent because it is
// stored as Misc with a Medium of Statute, and Other because it carries its own text.
constexpr std::array<TypeName, 5> kPlainTypes{{
    {SourceType::Kind::Book, "Book"},
    {SourceType::Kind::JournalArticle, "JournalArticle"},
    {SourceType::Kind::Case, "Case"},
    {SourceType::Kind::Report, "Report"},
    {SourceType::Kind::InternetSite, "InternetSite"},
}};

std::string type_text(const SourceType& type) {
    if (type.kind == SourceType::Kind::Statute) return "Misc";
    if (type.kind == SourceType::Kind::Other) return type.other;
    for (const TypeName& name : kPlainTypes)
        if (name.kind == type.kind) return std::string(name.text);
    // Reached by a kind that has neither a row nor a case above; append_field then leaves the
    // element out.
    return {};
}

SourceType read_type(std::string_view text, std::string_view medium) {
    for (const TypeName& name : kPlainTypes)
        if (name.text == text) return {name.kind, {}};
    // Misc alone does not tell a statute from other material, so the Medium decides. Misc with
    // another Medium ends up as Other with the text Misc, which type_text writes back unchanged.
    if (text == "Misc" && equal_ignoring_ascii_case(medium, "Statute")) return {SourceType::Kind::Statute, {}};
    if (text.empty()) return {SourceType::Kind::Other, "Misc"};
    return {SourceType::Kind::Other, std::string(text)};
}

// Child positions count from the start of the text given to child_elements, so text must be that
// same view. This is why read_authors cuts a new slice at each level.
std::string_view sources_slice(std::string_view text, const ChildElement& child) {
    return text.substr(child.start, child.end - child.start);
}

// The Author element is nested: the outer one holds roles, and the inner Author is the role read
// here, so names under other roles are left out. Persons come back as "Last, First Middle" joined
// by "; ".
std::string read_authors(std::string_view entry, std::string_view prefix) {
    std::vector<std::string> persons;
    std::string corporate;
    for (const ChildElement& lists : child_elements(entry)) {
        if (!is_sources_name(lists.name, prefix, "Author")) continue;
        const std::string_view lists_text = sources_slice(entry, lists);
        for (const ChildElement& role : child_elements(lists_text)) {
            if (!is_sources_name(role.name, prefix, "Author")) continue;
            const std::string_view role_text = sources_slice(lists_text, role);
            for (const ChildElement& names : child_elements(role_text)) {
                const std::string_view names_text = sources_slice(role_text, names);
                if (is_sources_name(names.name, prefix, "Corporate")) {
                    corporate = trimmed_element_text(names_text);
                } else if (is_sources_name(names.name, prefix, "NameList")) {
                    for (const ChildElement& person : child_elements(names_text)) {
                        if (!is_sources_name(person.name, prefix, "Person")) continue;
                        const std::string_view person_text = sources_slice(names_text, person);
                        std::string written = child_text(person_text, prefix, "Last");
                        std::string given = child_text(person_text, prefix, "First");
                        const std::string middle = child_text(person_text, prefix, "Middle");
                        // The space goes in when both parts are there, so a lone first or middle
                        // name gets no stray blank.
                        if (!given.empty() && !middle.empty()) given += ' ';
                        given += middle;
                        if (!given.empty()) written.append(", ").append(given);
                        persons.push_back(std::move(written));
                    }
                }
            }
        }
        // The first outer Author element settles the result; later ones are not read.
        break;
    }
    // A corporate author wins over listed persons, the same preference author_xml has when
    // writing.
    if (!corporate.empty()) return corporate;
    std::string authors;
    for (const std::string& person : persons) {
        if (!authors.empty()) authors += "; ";
        authors += person;
    }
    return authors;
}

// An absent child and an empty one both give an empty string, so the two cannot be told apart
// afterwards.
Source read_source(std::string_view entry, std::string_view prefix) {
    Source source;
    source.tag = child_text(entry, prefix, "Tag");
    source.authors = read_authors(entry, prefix);
    source.title = child_text(entry, prefix, "Title");
    source.year = child_text(entry, prefix, "Year");
    source.publisher = child_text(entry, prefix, "Publisher");
    source.city = child_text(entry, prefix, "City");
    source.journal_name = child_text(entry, prefix, "JournalName");
    source.volume = child_text(entry, prefix, "Volume");
    source.pages = child_text(entry, prefix, "Pages");
    source.court = child_text(entry, prefix, "Court");
    source.url = child_text(entry, prefix, "URL");
    source.source_type = read_type(child_text(entry, prefix, "SourceType"), child_text(entry, prefix, "Medium"));
    return source;
}

bool is_letter_or_digit(char32_t c) {
    // ASCII is decided without ICU. Beyond it, alphabetic characters and those with a numeric
    // value count, which includes digits of other scripts.
    if (c < 0x80) return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const auto code = static_cast<UChar32>(c);
    return u_hasBinaryProperty(code, UCHAR_ALPHABETIC) || u_getIntPropertyValue(code, UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// Tags that differ in ASCII case alone count as the same, so Abc14 blocks ABC14.
bool tag_taken(std::string_view tag, const std::vector<std::string>& taken) {
    return std::ranges::any_of(taken, [&](const std::string& other) { return equal_ignoring_ascii_case(tag, other); });
}

// `<{p}{name}>{value}</{p}{name}>` for a value that is not blank.
void append_field(std::string& out, std::string_view prefix, std::string_view name, std::string_view value) {
    const std::string_view trimmed = trim_white_space(value);
    // Blank values write no element, which lets save_source list its fields without testing each.
    // The value is escaped, but prefix and name go in as they are and must already be valid in a
    // tag; prefix brings its own colon, if there is one.
    if (trimmed.empty()) return;
    out.append("<").append(prefix).append(name).append(">").append(escape_xml_text(trimmed));
    out.append("</").append(prefix).append(name).append(">");
}

std::string author_xml(std::string_view authors, std::string_view p) {
    const AuthorList list = parse_bibliography_authors(authors);
    std::string inner;
    if (!list.corporate.empty()) {
        append_field(inner, p, "Corporate", list.corporate);
    } else if (!list.persons.empty()) {
        inner.append("<").append(p).append("NameList>");
        for (const Person& person : list.persons) inner += person_xml(person, p);
        inner.append("</").append(p).append("NameList>");
    }
    // With no names there is no Author element at all, rather than an empty pair.
    if (inner.empty()) return {};
    std::string out;
    out.append("<").append(p).append("Author><").append(p).append("Author>").append(inner);
    out.append("</").append(p).append("Author></").append(p).append("Author>");
    return out;
}

}  // namespace

// Removes white space inside the text as well as around it: "Ab 20" becomes "Ab20".
std::string strip_whitespace(std::string_view text) {
    std::string out;
    for (const std::string_view word : split_at_white_space(text)) out.append(word);
    return out;
}

std::string trimmed_element_text(std::string_view element) {
    const std::size_t gt = element.find('>');
    // A self-closing element, or text without a tag end, has no content.
    if (gt == std::string_view::npos || (gt > 0 && element[gt - 1] == '/')) return {};
    std::size_t end = element.rfind("</");
    // Without a closing tag the content runs to the end of the text. Otherwise it ends at the last
    // "</", so markup of nested elements would stay in the result; it is meant for elements that
    // hold plain text.
    if (end == std::string_view::npos || end < gt) end = element.size();
    // Unescaping comes before trimming, so white space written as character references is trimmed
    // too.
    return std::string(trim_white_space(unescape_xml(element.substr(gt + 1, end - gt - 1))));
}

// The first child with the name wins, and a missing one gives an empty string.
std::string child_text(std::string_view element, std::string_view prefix, std::string_view local) {
    for (const ChildElement& child : child_elements(element))
        if (is_sources_name(child.name, prefix, local)) return trimmed_element_text(sources_slice(element, child));
    return {};
}

std::string person_xml(const Person& person, std::string_view prefix) {
    std::string out;
    out.append("<").append(prefix).append("Person>");
    append_field(out, prefix, "Last", person.last);
    append_field(out, prefix, "First", person.first);
    append_field(out, prefix, "Middle", person.middle);
    out.append("</").append(prefix).append("Person>");
    return out;
}

// No value means that no sources root was found; a root without entries gives an empty list
// instead.
std::optional<ParsedSources> parse_sources_xml(std::string_view text) {
    const auto root = find_sources_root(text);
    if (!root) return std::nullopt;
    const std::string_view root_text = text.substr(root->start, root->end - root->start);
    ParsedSources parsed;
    // Passes on the root's start tag alone. If '>' is missing, find returns npos and npos + 1
    // would wrap to 0; the min turns that case into the whole root text.
    parsed.style = style_of_sources_root(root_text.substr(0, std::min(root_text.find('>'), root_text.size() - 1) + 1));
    for (const ChildElement& child : child_elements(root_text))
        if (is_sources_name(child.name, root->prefix, "Source"))
            parsed.sources.push_back(read_source(sources_slice(root_text, child), root->prefix));
    return parsed;
}

namespace {

// A missing part, a part that cannot be read and a text without a sources root all give no value,
// and the callers fall back to their defaults.
std::optional<ParsedSources> package_sources(const Package& package) {
    const auto name = sources_part_name(package);
    if (!name) return std::nullopt;
    const auto text = package.read_part_text(*name);
    if (!text) return std::nullopt;
    return parse_sources_xml(*text);
}

}  // namespace

std::vector<Source> sources(const Package& package) {
    auto parsed = package_sources(package);
    return parsed ? std::move(parsed->sources) : std::vector<Source>{};
}

CitationStyle citation_style(const Package& package) {
    const auto parsed = package_sources(package);
    return parsed ? parsed->style : CitationStyle::APA;
}

// Lists the tags with their positions for callers that edit the text. Child positions count from
// the root, so root->start is added to make them positions in text: with a root at 50, a child at
// 20 is reported at 70.
std::optional<SourcesIndex> source_tags(std::string_view text) {
    const auto root = find_sources_root(text);
    if (!root) return std::nullopt;
    const std::string_view root_text = text.substr(root->start, root->end - root->start);
    SourcesIndex index{root->prefix, {}, root->start, root->end};
    for (const ChildElement& child : child_elements(root_text)) {
        if (!is_sources_name(child.name, root->prefix, "Source")) continue;
        index.entries.push_back({child_text(sources_slice(root_text, child), root->prefix, "Tag"), root->start + child.start,
                                 root->start + child.end});
    }
    return index;
}

// Builds a tag from up to three letters or digits of a name and the last two digits of the year.
// With no author, the title "A 3-D Atlas" and the year 2014 give A3D14; if that is taken, A3D141
// and then A3D142 are tried.
std::string generated_source_tag(const Source& source, const std::vector<std::string>& taken) {
    const AuthorList authors = parse_bibliography_authors(source.authors);
    std::string_view name;
    if (!authors.persons.empty() && !authors.persons.front().last.empty())
        name = authors.persons.front().last;
    else if (!authors.corporate.empty())
        name = authors.corporate;
    else
        name = source.title;
    std::string base;
    std::size_t letters = 0;
    for (std::size_t at = 0; at < name.size() && letters < 3;) {
        const std::size_t from = at;
        // The count goes by characters while whole byte sequences are copied, so a multi-byte
        // letter is neither cut nor counted twice.
        if (is_letter_or_digit(next_char_or_replacement(name, at))) {
            base.append(name.substr(from, at - from));
            ++letters;
        }
    }
    // A name without a letter or digit still needs a usable start for the tag.
    if (letters == 0) base = "Src";
    std::string digits;
    for (const char c : source.year)
        if (c >= '0' && c <= '9') digits += c;
    // Digits are gathered from the whole year text first, so "1998-2001" ends in 01.
    if (digits.size() > 2) digits.erase(0, digits.size() - 2);
    base += digits;
    if (!tag_taken(base, taken)) return base;
    // taken is finite and the number rises, so a free tag turns up.
    for (unsigned n = 1;; ++n) {
        std::string tag = base + std::to_string(n);
        if (!tag_taken(tag, taken)) return tag;
    }
}

// The corporate name comes first, then the first person with a last name, then the title, and the
// tag when the title is empty. Lower case keeps capitals from deciding the order.
std::string bibliography_sort_key(const Source& source) {
    const AuthorList authors = parse_bibliography_authors(source.authors);
    if (!authors.corporate.empty()) return lower_case(authors.corporate);
    for (const Person& person : authors.persons)
        if (!person.last.empty()) return lower_case(person.last);
    return lower_case(source.title.empty() ? source.tag : source.title);
}

bool compare_sources_by_rank(const std::unordered_map<std::string, std::size_t>& ranks, const Source& a,
                             const Source& b) {
    // Without ranks no source goes before another, so a stable sort leaves the list as it is.
    if (ranks.empty()) return false;
    const auto rank = [&](const Source& source) {
        // Tags are looked up by exact spelling. Unranked sources share the highest value, so they
        // go behind the ranked ones and compare as equal among themselves.
        const auto found = ranks.find(source.tag);
        return found == ranks.end() ? std::numeric_limits<std::size_t>::max() : found->second;
    };
    return rank(a) < rank(b);
}

// Returns the tag actually stored, which may differ from source.tag. The checks and the building
// of the new text come before write_sources_xml, so an earlier error leaves the part unwritten.
std::expected<std::string, std::string> save_source(Package& package, const Source& source) {
    if (trim_white_space(source.title).empty() && trim_white_space(source.authors).empty())
        return std::unexpected(std::string(kSourceNeedsTitleOrAuthor));
    std::vector<std::string> taken;
    for (Source& existing : sources(package)) taken.push_back(std::move(existing.tag));
    std::string tag = strip_whitespace(source.tag);
    // A blank tag asks for a generated one. A given tag that is taken is refused instead of
    // altered, so the caller knows which tag it has.
    if (tag.empty())
        tag = generated_source_tag(source, taken);
    else if (tag_taken(tag, taken))
        return std::unexpected(std::string(kSourceTagTaken));

    const std::string text = sources_xml_or_new(package);
    const auto index = source_tags(text);
    // Supplies the prefix and the root's range, so that the entry uses the same namespace prefix
    // as the text around it.
    if (!index) return std::unexpected(std::string(kSourcesUnreadable));
    const std::string& p = index->prefix;
    auto guid = new_guid();
    if (!guid) return std::unexpected(guid.error());

    std::string entry = "<" + p + "Source>";
    append_field(entry, p, "Tag", tag);
    append_field(entry, p, "SourceType", type_text(source.source_type));
    append_field(entry, p, "Guid", "{" + *guid + "}");
    entry += author_xml(source.authors, p);
    append_field(entry, p, "Title", source.title);
    append_field(entry, p, "Year", source.year);
    append_field(entry, p, "Publisher", source.publisher);
    append_field(entry, p, "City", source.city);
    append_field(entry, p, "JournalName", source.journal_name);
    append_field(entry, p, "Volume", source.volume);
    append_field(entry, p, "Pages", source.pages);
    append_field(entry, p, "Court", source.court);
    append_field(entry, p, "URL", source.url);
    // The other half of storing a statute: read_type needs this Medium to tell it from plain Misc.
    if (source.source_type.kind == SourceType::Kind::Statute) append_field(entry, p, "Medium", "Statute");
    entry += "</" + p + "Source>";

    const std::string close = "</" + p + "Sources>";
    const std::string_view root_text =
        std::string_view(text).substr(index->root_start, index->root_end - index->root_start);
    std::string updated;
    // The search stays within the root, so a match behind it cannot be hit. at counts from the
    // root's start, hence the added root_start; the entry goes in as the last child.
    if (const std::size_t at = root_text.rfind(close); at != std::string_view::npos) {
        updated = text;
        updated.insert(index->root_start + at, entry);
    } else {
        // A self-closing root is opened around the entry. A root that is neither closed
        // nor self-closing is a damaged part: writing into it would lose what follows.
        const std::size_t gt = root_text.find('>');
        if (gt == std::string_view::npos || gt == 0 || root_text[gt - 1] != '/' || gt + 1 != root_text.size())
            return std::unexpected(std::string(kSourcesUnreadable));
        // Cuts the "/>" off the root's tag and then the blanks before it, so that a plain ">" can
        // follow; attributes and namespace declarations stay.
        std::string_view open = root_text.substr(0, gt - 1);
        while (!open.empty() && is_xml_space(open.back())) open.remove_suffix(1);
        updated.append(text, 0, index->root_start).append(open).append(">").append(entry).append(close);
        // What follows the root in the part is carried over unchanged.
        updated.append(text, index->root_end);
    }
    if (auto written = write_sources_xml(package, updated); !written) return std::unexpected(written.error());
    return tag;
}

}  // namespace docx

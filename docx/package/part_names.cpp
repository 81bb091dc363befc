/*
 * Works out where the relationships of a part are stored, reads them and turns their targets into
 * package part names. A caller gets the name of a part's relationships file, parses that file's
 * text into a list or looks up one id, tests the type in either of two URI families, and resolves
 * the target against the part that owns the relationship. The functions share no state and do not
 * check that a resolved part exists.
 */
#include "docx/package/part_names.hpp"

#include "docx/xml/lexer.hpp"
#include "docx/xml/namespaces.hpp"
#include "docx/xml/root_element.hpp"

#include <algorithm>
#include <array>

namespace docx {

namespace {

// The transitional base must stay first, because relationship_type_uri builds its URIs from
// element 0.
constexpr std::array<std::string_view, 2> relationship_type_bases = {transitional_relationship_type_base,
                                                                     strict_relationship_type_base};

// An attribute value with its references decoded.
std::string decoded_attribute(std::string_view start_tag, std::string_view name) {
    // A missing attribute and an empty one both come back as an empty string.
    const auto raw = attribute_value(start_tag, name);
    return raw ? decode_attribute_value(*raw) : std::string();
}

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%XX" escapes decoded; a "%" not followed by two hexadecimal digits stays as it is.
std::string percent_decoded(std::string_view text) {
    // Decodes in one pass, so "%2541" becomes "%41" and is not decoded again.
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && hex_digit(text[i + 1]) >= 0 && hex_digit(text[i + 2]) >= 0) {
            out += static_cast<char>(hex_digit(text[i + 1]) * 16 + hex_digit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool is_ascii_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// A URI scheme: a letter, then letters, digits, "+", "-" or ".", then ":".
bool has_scheme(std::string_view target) {
    // A character outside the scheme set before the first ":" rules a scheme out: "http:x" has
    // one, "media/a:b.png" does not, because "/" comes first.
    if (target.empty() || !is_ascii_letter(target[0])) return false;
    for (char c : target.substr(1)) {
        if (c == ':') return true;
        if (!is_ascii_letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

}  // namespace

// Keeps the trailing slash so that a name can be appended directly: "voru/document.xml" gives
// "voru/", and a name without a slash gives an empty folder.
std::string_view part_folder(std::string_view part_name) {
    const std::size_t slash = part_name.rfind('/');
    return slash == std::string_view::npos ? std::string_view{} : part_name.substr(0, slash + 1);
}

// "voru/document.xml" gives "voru/_rels/document.xml.rels"; an empty part name gives
// "_rels/.rels".
std::string relationships_part_name(std::string_view part_name) {
    const std::string_view folder = part_folder(part_name);
    return std::string(folder) + "_rels/" + std::string(part_name.substr(folder.size())) + ".rels";
}

std::vector<Relationship> parse_relationships(std::string_view rels_text) {
    std::vector<Relationship> relationships;
    const auto root = root_element_start(rels_text);
    if (!root) return relationships;
    // The child offsets used below count from the root element, so they must be applied to this
    // view and not to rels_text.
    const std::string_view text = rels_text.substr(*root);
    for (const ChildElement& child : child_elements(text)) {
        if (local_name(child.name) != "Relationship") continue;
        const std::string_view element = text.substr(child.start, child.end - child.start);
        const std::string_view start_tag = element.substr(0, element.find('>'));
        relationships.push_back({
            .id = decoded_attribute(start_tag, "Id"),
            .type = decoded_attribute(start_tag, "Type"),
            .target = decoded_attribute(start_tag, "Target"),
            .external = decoded_attribute(start_tag, "TargetMode") == "External",
        });
    }
    return relationships;
}

// If an id occurs more than once, the first in document order wins.
std::optional<Relationship> find_relationship_by_id(std::string_view rels_text, std::string_view id) {
    for (Relationship& relationship : parse_relationships(rels_text)) {
        if (relationship.id == id) return std::move(relationship);
    }
    return std::nullopt;
}

bool is_relationship_type(std::string_view type, std::string_view kind) {
    // A full type URI: a transitional one stands for its kind; any other is matched as written.
    if (kind.starts_with(transitional_relationship_type_base)) {
        // With the base removed, a transitional URI also matches its strict counterpart, while a
        // full strict URI matches only itself.
        kind.remove_prefix(transitional_relationship_type_base.size());
    } else if (kind.find(':') != std::string_view::npos) {
        return type == kind;
    }
    return std::ranges::any_of(relationship_type_bases, [&](std::string_view base) {
        // The size check leaves no room for extra text between base and kind, nor for the two to
        // overlap.
        return type.size() == base.size() + kind.size() && type.starts_with(base) && type.ends_with(kind);
    });
}

std::string relationship_type_uri(std::string_view kind) {
    std::string uri(relationship_type_bases[0]);
    uri.append(kind);
    return uri;
}

std::optional<std::string> resolve_relationship_target(std::string_view source_part, const Relationship& relationship) {
    const std::string_view target = relationship.target;
    if (relationship.external || target.empty() || has_scheme(target) || target.starts_with("//")) return std::nullopt;
    // Decoding comes before the checks and the split, so an escaped "%2F" separates segments and
    // "%2E%2E" climbs a folder like a plain "..".
    std::string path = percent_decoded(target);
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return std::nullopt;
    // A leading "/" means the package root; any other target starts from the source part's folder.
    if (!path.starts_with('/')) path.insert(0, part_folder(source_part));

    // These views point into path, which must not change from here on.
    std::vector<std::string_view> segments;
    const std::string_view rest = path;
    std::size_t start = 0;
    while (start <= rest.size()) {
        const std::size_t slash = std::min(rest.find('/', start), rest.size());
        const std::string_view segment = rest.substr(start, slash - start);
        start = slash + 1;
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            // A target that climbs above the package root is refused, not clamped to it.
            if (segments.empty()) return std::nullopt;
            segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    if (segments.empty()) return std::nullopt;
    // From "voru/document.xml", the target "../media/a.png" becomes "voru/../media/a.png" and ends
    // as "media/a.png", with no leading slash.
    std::string name;
    for (std::string_view segment : segments) {
        if (!name.empty()) name += '/';
        name.append(segment);
    }
    return name;
}

}  // namespace docx

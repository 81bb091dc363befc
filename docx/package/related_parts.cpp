/*
 * Finds the part linked from the main part by a relationship type, and writes it without replacing
 * a part that holds something else. write_related_part looks the part up first; one that is found
 * must pass check_related_part_target, and one that is not gets a free name and a new
 * relationship. Both steps can fail, so they come before the text goes into the package. Errors
 * are full sentences for the user.
 */
#include "docx/package/related_parts.hpp"

#include "docx/package/content_types.hpp"
#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/relationships.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/root_element.hpp"
#include "docx/xml/well_formed.hpp"

#include <algorithm>

namespace docx {

namespace {

// `file_name` in the main part's folder, or, when a part of that name is there
// already, the same name with the smallest number from 2 before its extension.
std::string free_part_name(const Package& package, std::string_view file_name) {
    const std::string folder(part_folder(package.main_part()));
    std::string name = folder + std::string(file_name);
    // With no dot, the stem is the whole name and the number goes at its end. For "settings.xml"
    // beside "word/document.xml" the names tried are "word/settings.xml", "word/settings2.xml",
    // "word/settings3.xml" and so on.
    const std::size_t dot = file_name.rfind('.');
    const std::string_view stem = file_name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : file_name.substr(dot);
    for (unsigned n = 2; package.has_part(name); ++n) {
        name = folder;
        name.append(stem).append(std::to_string(n)).append(extension);
    }
    return name;
}

bool is_relationships_part(std::string_view part_name) {
    const std::string_view folder = part_folder(part_name);
    const std::string_view file = part_name.substr(folder.size());
    const std::string_view rels = ".rels";
    // The folder must be named "_rels" in full: "word/_rels/" counts, while in "my_rels/" the
    // character before the last six is "y", not "/".
    return (file.size() >= rels.size() && equal_ignoring_ascii_case(file.substr(file.size() - rels.size()), rels)) ||
           (folder.size() >= 6 && equal_ignoring_ascii_case(folder.substr(folder.size() - 6), "_rels/") &&
            (folder.size() == 6 || folder[folder.size() - 7] == '/'));
}

// The part that holds the document's own structure rather than related content.
bool is_reserved_part(const Package& package, std::string_view part_name, std::string_view root_local_name) {
    if (equal_ignoring_ascii_case(part_name, package.main_part()) || is_relationships_part(part_name) ||
        equal_ignoring_ascii_case(part_name, "[Content_Types].xml"))
        return true;
    // A caller writing a "styles" root may touch the styles part. For other callers it is looked
    // up by relationship, so a styles part under an unusual name is covered too.
    if (root_local_name == "styles") return false;
    const auto styles = related_part_name(package, relationship_type_uri("styles"));
    return styles && equal_ignoring_ascii_case(part_name, *styles);
}

// `why` has to read on from "which", as in "is damaged and cannot be read".
std::string left_alone(std::string_view part_name, std::string_view why) {
    std::string sentence = "This change belongs in \"";
    sentence.append(part_name).append("\", which ").append(why).append(", so nothing was changed.");
    return sentence;
}

}  // namespace

std::expected<void, std::string> check_related_part_target(const Package& package, std::string_view part_name,
                                                           std::string_view root_local_name) {
    if (is_reserved_part(package, part_name, root_local_name))
        return std::unexpected(left_alone(part_name, "holds other parts of the document"));
    // A name not in use passes, but the reserved names were turned down before this, present or
    // not.
    if (!package.has_part(part_name)) return {};
    const auto text = package.read_part_text(part_name);
    if (!text) return std::unexpected(left_alone(part_name, "is damaged and cannot be read"));
    // A text this session stored came from a writer of this program, not from the file:
    // its root is checked, but it is not parsed again.
    const bool stored_here = std::ranges::any_of(package.overrides(), [&](const PartOverride& stored) {
        return equal_ignoring_ascii_case(stored.name, part_name);
    });
    std::optional<std::string> root;
    if (stored_here) {
        // When no root name is found here, `root` stays empty and the name test below is passed
        // over; a part from the file is refused in that case.
        if (const auto name = root_element_name(*text)) root = std::string(*name);
    } else {
        root = well_formed_root_name(*text);
        if (!root) return std::unexpected(left_alone(part_name, "is damaged and cannot be read"));
    }
    if (!root_local_name.empty() && root && local_name(*root) != root_local_name)
        return std::unexpected(left_alone(part_name, "holds other parts of the document"));
    return {};
}

std::optional<std::string> related_part_name(const Package& package, std::string_view type) {
    return part_for_relationship_type(package, package.main_part(), type);
}

std::expected<std::string, std::string> write_related_part(Package& package, std::string_view type,
                                                           std::string_view file_name, std::string_view content_type,
                                                           std::string_view text, std::string_view root_local_name) {
    std::optional<std::string> name = related_part_name(package, type);
    if (name) {
        if (auto allowed = check_related_part_target(package, *name, root_local_name); !allowed)
            return std::unexpected(allowed.error());
    } else {
        name = free_part_name(package, file_name);
        // Adding the relationship can fail, so it is done before the text is stored; an error here
        // leaves no part behind without a link to it.
        const auto id =
            add_relationship(package, package.main_part(), type, target_for_part(package.main_part(), *name));
        if (!id) return std::unexpected(id.error());
    }
    // A related part the package lacks gets its content type with it, as a new one does.
    const bool is_new = !package.has_part(*name);
    package.set_part_text(*name, text);
    if (is_new) ensure_override(package, *name, content_type);
    return std::move(*name);
}

}  // namespace docx

#include "docx/package/related_parts.hpp"

#include "docx/package/content_types.hpp"
#include "docx/package/package.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/relationships.hpp"

namespace docx {

namespace {

// `file_name` in the main part's folder, or, when a part of that name is there
// already, the same name with the smallest number from 2 before its extension.
std::string free_part_name(const Package& package, std::string_view file_name) {
    const std::string folder(part_folder(package.main_part()));
    std::string name = folder + std::string(file_name);
    const std::size_t dot = file_name.rfind('.');
    const std::string_view stem = file_name.substr(0, dot);
    const std::string_view extension = dot == std::string_view::npos ? std::string_view{} : file_name.substr(dot);
    for (unsigned n = 2; package.has_part(name); ++n) {
        name = folder;
        name.append(stem).append(std::to_string(n)).append(extension);
    }
    return name;
}

}  // namespace

std::optional<std::string> related_part_name(const Package& package, std::string_view type) {
    return part_for_relationship_type(package, package.main_part(), type);
}

std::expected<std::string, std::string> write_related_part(Package& package, std::string_view type,
                                                           std::string_view file_name, std::string_view content_type,
                                                           std::string_view text) {
    std::optional<std::string> name = related_part_name(package, type);
    if (!name) {
        name = free_part_name(package, file_name);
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

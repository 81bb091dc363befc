#pragma once
// Templates (.dotx, .dotm) and documents differ only in the content type their package
// gives the main text: the two ways between them.

#include "docx/document/document.hpp"

#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <vector>

namespace voru {

// Whether the path names a template: extension dotx or dotm, in any ASCII case.
bool is_template_file(const std::filesystem::path& path);

// The content types with the document's main text typed as a template's (a macro-enabled
// document's as a macro-enabled template's), or the other way.
void as_template_types(std::string& content_types);
void as_document_types(std::string& content_types);

// The package of a new document based on the template package `bytes`: the same parts,
// the main text typed as a document's; the sentence saying why the package could not be
// read.
std::expected<std::vector<std::uint8_t>, std::string> document_from_template(std::vector<std::uint8_t> bytes);

// Whether the document's main text carries macros, so that a template made of it, or a
// document made from it, does too.
bool has_macros(const docx::Document& document);

}  // namespace voru

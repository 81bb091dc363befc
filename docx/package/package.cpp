#include "docx/package/package.hpp"

#include "docx/package/part_names.hpp"
#include "docx/package/relationships.hpp"
#include "docx/xml/ascii_case.hpp"
#include "docx/xml/utf16.hpp"
#include "docx/xml/utf8.hpp"

#include <algorithm>
#include <cassert>

namespace docx {

namespace {

// No part is inflated past this size, whatever the archive claims.
constexpr std::uint64_t max_part_size = 512ull * 1024 * 1024;

// The name new documents give their main part, and the one looked for when the
// package relationships name none.
constexpr std::string_view fallback_main_part = "voru/document.xml";

}  // namespace

std::string DocxError::fmt() const {
    switch (kind_) {
        case Kind::NotDocx:
            return "This is not a Voru document (.docx).";
        case Kind::NoDocumentText:
            return "This file has no document text in it.";
        case Kind::Part:
            break;
    }
    return "Part of this document could not be read: " + text_;
}

std::expected<Package, DocxError> Package::from_bytes(std::vector<std::uint8_t> bytes) {
    return from_shared_bytes(std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes)));
}

std::expected<Package, DocxError> Package::from_shared_bytes(SharedBytes shared) {
    const std::vector<std::uint8_t>& bytes = *shared;
    auto entries = read_zip_directory(bytes);
    if (!entries) return std::unexpected(DocxError::not_docx());
    Package package;
    package.names_.reserve(entries->size());
    for (const ZipEntry& entry : *entries) {
        const auto local = read_local_header(bytes, entry);
        if (!local) return std::unexpected(DocxError::part(local.error()));
        package.names_.push_back(entry.name);
    }
    package.bytes_ = std::move(shared);
    package.entries_ = std::move(*entries);
    auto main_part = package.find_main_part();
    if (!main_part) return std::unexpected(DocxError::no_document_text());
    package.main_part_ = std::move(*main_part);
    return package;
}

std::optional<std::string> Package::find_main_part() const {
    if (const auto target = part_for_relationship_type(*this, "", "officeDocument")) {
        if (const auto index = find_name(*target)) return names_[*index];
    }
    if (const auto index = find_name(fallback_main_part)) return names_[*index];
    return std::nullopt;
}

std::optional<std::size_t> Package::find_name(std::string_view name) const {
    const auto exact = std::ranges::find(names_, name);
    if (exact != names_.end()) return static_cast<std::size_t>(exact - names_.begin());
    const auto folded = std::ranges::find_if(
        names_, [&](const std::string& stored) { return equal_ignoring_ascii_case(stored, name); });
    if (folded != names_.end()) return static_cast<std::size_t>(folded - names_.begin());
    return std::nullopt;
}

const PartOverride* Package::find_override(std::string_view stored_name) const {
    const auto found = std::ranges::find(overrides_, stored_name, &PartOverride::name);
    return found == overrides_.end() ? nullptr : &*found;
}

bool Package::has_part(std::string_view name) const { return find_name(name).has_value(); }

std::expected<std::vector<std::uint8_t>, DocxError> Package::read_part_bytes(std::string_view name) const {
    const auto index = find_name(name);
    if (!index) return std::unexpected(DocxError::part("specified file not found in archive"));
    if (const PartOverride* override_ = find_override(names_[*index])) return override_->bytes;
    // Names past the archive's entries were added by set_part and always have an override.
    assert(*index < entries_.size());
    auto content = read_zip_entry(*bytes_, entries_[*index], max_part_size);
    if (!content) return std::unexpected(DocxError::part(content.error()));
    return std::move(*content);
}

std::expected<std::string, DocxError> Package::read_part_text(std::string_view name) const {
    auto bytes = read_part_bytes(name);
    if (!bytes) return std::unexpected(bytes.error());
    if (starts_with_utf16_bom(*bytes)) {
        auto text = utf16_xml_to_utf8(*bytes);
        if (!text) return std::unexpected(DocxError::part(text.error()));
        return std::move(*text);
    }
    std::string text(bytes->begin(), bytes->end());
    if (const auto error = find_invalid_utf8(text))
        return std::unexpected(DocxError::part(describe_utf8_error(*error)));
    return text;
}

void Package::set_part(std::string_view name, std::vector<std::uint8_t> bytes) {
    const auto index = find_name(name);
    std::string stored = index ? names_[*index] : std::string(name);
    std::erase_if(overrides_, [&](const PartOverride& o) { return o.name == stored; });
    if (!index) names_.push_back(stored);
    overrides_.push_back({std::move(stored), std::move(bytes)});
}

void Package::set_part_text(std::string_view name, std::string_view text) {
    set_part(name, std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::expected<std::vector<std::uint8_t>, DocxError> Package::write_zip() const {
    ZipWriter writer;
    std::size_t size = bytes_->size();
    for (const PartOverride& o : overrides_) size += o.bytes.size();
    writer.reserve(size);
    for (std::size_t i = 0; i < names_.size(); ++i) {
        const PartOverride* override_ = find_override(names_[i]);
        assert(override_ || i < entries_.size());
        const auto written =
            override_ ? writer.add_deflated(names_[i], override_->bytes) : writer.copy_entry(*bytes_, entries_[i]);
        if (!written) return std::unexpected(DocxError::part(written.error()));
    }
    auto archive = std::move(writer).finish();
    if (!archive) return std::unexpected(DocxError::part(archive.error()));
    return std::move(*archive);
}

}  // namespace docx

#pragma once
// What a document a pane changed must be once saved: a package our reader opens, every
// XML part of it well-formed as expat reads it, and every entry whose content did not
// change stored exactly as it was.

#include "docx/package/zip_archive.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/editor/tests/editor_test_support.hpp"

#include <algorithm>
#include <expat.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <vector>

namespace voru::test {

// The bytes of a fixture document, as a copy of it is opened from.
inline std::vector<std::uint8_t> fixture_bytes(std::string_view name) {
    std::ifstream in(std::filesystem::path(fixture_folder()) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline constexpr std::uint64_t kAnySize = std::numeric_limits<std::uint64_t>::max();

// Whether expat reads the text as XML with every prefix bound to a namespace.
inline bool reads_with_namespaces(const std::vector<std::uint8_t>& text) {
    XML_Parser parser = XML_ParserCreateNS("UTF-8", ' ');
    const bool read = XML_Parse(parser, reinterpret_cast<const char*>(text.data()), static_cast<int>(text.size()),
                                XML_TRUE) == XML_STATUS_OK;
    XML_ParserFree(parser);
    return read;
}

// Saves the editor's document, checks the saved package against `original` (the bytes
// it was opened from) and gives the document read back from the saved bytes.
inline std::optional<Editor> saved_and_reopened(Editor& editor, const std::vector<std::uint8_t>& original) {
    auto saved = editor.save_to_bytes();
    EXPECT_TRUE(saved);
    if (!saved) return std::nullopt;
    const std::vector<std::uint8_t> bytes = **saved;
    const auto before = docx::read_zip_directory(original);
    const auto after = docx::read_zip_directory(bytes);
    EXPECT_TRUE(before && after);
    if (!before || !after) return std::nullopt;
    for (const docx::ZipEntry& entry : *after) {
        const auto content = docx::read_zip_entry(bytes, entry, kAnySize);
        EXPECT_TRUE(content) << entry.name;
        if (!content) continue;
        if (entry.name.ends_with(".xml") || entry.name.ends_with(".rels")) {
            EXPECT_TRUE(reads_with_namespaces(*content)) << entry.name;
        }
        const auto old = std::ranges::find(*before, entry.name, &docx::ZipEntry::name);
        if (old == before->end() || docx::read_zip_entry(original, *old, kAnySize) != content) continue;
        const docx::ByteView stored_before = docx::test::stored_data(original, *old);
        const docx::ByteView stored_after = docx::test::stored_data(bytes, entry);
        EXPECT_TRUE(std::ranges::equal(stored_before, stored_after)) << entry.name << " was stored anew";
    }
    auto reopened = Editor::open(bytes, std::nullopt, "reopened");
    EXPECT_TRUE(reopened) << (reopened ? "" : reopened.error());
    if (!reopened) return std::nullopt;
    return std::move(*reopened);
}

}  // namespace voru::test

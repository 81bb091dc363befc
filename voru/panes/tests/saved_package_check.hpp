#pragma once
// What a pane test checks of a document the pane changed or made: the saved package
// opens with our reader, every XML entry reads with expat, and the entries the pane did
// not touch are the very bytes they were.

#include "docx/document/document.hpp"
#include "docx/package/zip_archive.hpp"
#include "docx/xml/well_formed.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace voru::test {

inline std::vector<std::uint8_t> file_bytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The entries of a package by name, as stored (compressed or not).
inline std::map<std::string, std::vector<std::uint8_t>> stored_entries(const std::vector<std::uint8_t>& package) {
    std::map<std::string, std::vector<std::uint8_t>> entries;
    const auto directory = docx::read_zip_directory(package);
    EXPECT_TRUE(directory) << (directory ? "" : directory.error());
    if (!directory) return entries;
    for (const docx::ZipEntry& entry : *directory) {
        const auto local = docx::read_local_header(package, entry);
        EXPECT_TRUE(local) << entry.name;
        if (!local) continue;
        const auto data = std::span(package).subspan(local->data_offset, entry.compressed_size);
        entries[entry.name] = {data.begin(), data.end()};
    }
    return entries;
}

// Checks `saved` as above against the package it came from (`before`, empty for a new
// document); every entry not named in `changed` must be stored as it was. Returns the
// document read back.
inline std::optional<docx::Document> check_saved_package(const std::vector<std::uint8_t>& saved,
                                                         const std::vector<std::uint8_t>& before = {},
                                                         const std::set<std::string>& changed = {}) {
    const auto directory = docx::read_zip_directory(saved);
    EXPECT_TRUE(directory);
    if (!directory) return std::nullopt;
    for (const docx::ZipEntry& entry : *directory) {
        if (!entry.name.ends_with(".xml") && !entry.name.ends_with(".rels")) continue;
        const auto content = docx::read_zip_entry(saved, entry, 1u << 28);
        if (!content) {
            ADD_FAILURE() << entry.name << ": " << content.error();
            continue;
        }
        const std::string text(content->begin(), content->end());
        EXPECT_TRUE(docx::well_formed_root_name(text)) << entry.name << " reads as XML";
    }
    if (!before.empty()) {
        const auto now = stored_entries(saved);
        for (const auto& [name, data] : stored_entries(before)) {
            if (changed.contains(name)) continue;
            const auto found = now.find(name);
            EXPECT_TRUE(found != now.end() && found->second == data) << name << " is stored as it was";
        }
    }
    auto reopened = docx::Document::open(saved);
    EXPECT_TRUE(reopened) << (reopened ? "" : reopened.error().fmt());
    if (!reopened) return std::nullopt;
    return std::move(*reopened);
}

}  // namespace voru::test

/*
 * Turns tracked changes on in a blank document that has no settings part, saves it, and examines
 * the package reopened from the saved bytes. The new part needs a relationship from the main
 * document and a content type override, so both are checked along with the part's text. The
 * helpers build the expected settings XML, count substrings, and compare the zip entries of two
 * archives.
 */
#include "docx/document/document.hpp"
#include "docx/package/blank.hpp"
#include "docx/package/part_names.hpp"
#include "docx/package/revision_settings.hpp"
#include "docx/package/settings.hpp"
#include "docx/tests/package_builder.hpp"
#include "docx/xml/namespaces.hpp"

#include <algorithm>
#include <gtest/gtest.h>

// Switching tracked changes on in a whole document and saving it: what the package
// gains, and that nothing else is touched.

namespace docx {
namespace {

using test::part_text;

// Declares just the w namespace, which makes the comparison with the saved part exact: one more
// declaration there would fail the test.
std::string w_settings(const std::string& children) {
    return "<w:settings xmlns:w=\"" + std::string(wordprocessingml_namespace) + "\">" + children + "</w:settings>";
}

// Moves on by one character after a match, so overlapping matches count too.
std::size_t saved_count_of(std::string_view text, std::string_view part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Every entry of `before` but `changed` is stored in `after` exactly as it was.
void expect_untouched_entries_identical(ByteView before, ByteView after, const std::vector<std::string>& changed) {
    const auto old_entries = read_zip_directory(before);
    const auto new_entries = read_zip_directory(after);
    ASSERT_TRUE(old_entries && new_entries);
    for (const ZipEntry& a : *old_entries) {
        // Entries named in `changed` are skipped altogether. Entries that exist in `after` alone
        // go unnoticed here; the test's comparison of the package names covers those.
        if (std::ranges::find(changed, a.name) != changed.end()) continue;
        const auto b = std::ranges::find(*new_entries, a.name, &ZipEntry::name);
        ASSERT_NE(b, new_entries->end()) << a.name;
        EXPECT_EQ(a.method, b->method) << a.name;
        EXPECT_EQ(a.crc32, b->crc32) << a.name;
        // An entry written anew with a fresh timestamp would fail here even if its content were
        // the same.
        EXPECT_EQ(a.dos_time, b->dos_time) << a.name;
        const ByteView x = test::stored_data(before, a);
        const ByteView y = test::stored_data(after, *b);
        EXPECT_TRUE(std::ranges::equal(x, y)) << a.name;
    }
}

TEST(TrackRevisions, SwitchingOnInADocumentWithoutSettingsSurvivesASave) {
    const std::vector<std::uint8_t> original = blank_docx();
    auto document = Document::open(original);
    ASSERT_TRUE(document);
    // Pins the starting state, without which the later check could pass with nothing switched on.
    EXPECT_FALSE(track_revisions(document->package));
    ASSERT_TRUE(set_track_revisions(document->package, true));
    const auto saved = document->save_to_bytes();
    ASSERT_TRUE(saved) << saved.error().fmt();

    const Package& package = document->package;  // reopened from the saved bytes
    EXPECT_TRUE(track_revisions(package));
    // The comparison is ordered, so the new part has to come last, behind the names the blank
    // package had.
    std::vector<std::string> expected_names = Package::from_bytes(original)->names();
    expected_names.push_back("voru/settings.xml");
    EXPECT_EQ(package.names(), expected_names);
    EXPECT_EQ(part_text(package, "voru/settings.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + w_settings("<w:trackRevisions/>"));

    const auto relationships = parse_relationships(part_text(package, "voru/_rels/document.xml.rels"));
    // An assertion, because the lines below index the second relationship.
    ASSERT_EQ(relationships.size(), 2u);
    EXPECT_EQ(relationships[1].id, "rId2");
    EXPECT_EQ(relationships[1].type, settings_relationship_type());
    EXPECT_EQ(relationships[1].target, "settings.xml");
    const std::string types = part_text(package, "[Content_Types].xml");
    EXPECT_EQ(saved_count_of(types, "<Override PartName=\"/voru/settings.xml\" ContentType=\"" +
                                  std::string(settings_content_type) + "\"/>"),
              1u);
    EXPECT_EQ(saved_count_of(types, "<Override "), 3u);
    // These two are the old entries that had to change, to name the new settings part.
    expect_untouched_entries_identical(original, **saved, {"voru/_rels/document.xml.rels", "[Content_Types].xml"});

    // Switching on what is already on must not leave a pending override, or an unchanged document
    // would have a part to write.
    Package again = package;
    ASSERT_TRUE(set_track_revisions(again, true));
    EXPECT_TRUE(again.overrides().empty());
}

}  // namespace
}  // namespace docx

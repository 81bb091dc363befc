/*
 * Checks the recent files list at two levels: the functions that read and rewrite recent.json in a
 * given folder, and HomeState, which caches the entries and hides files that no longer exist. Each
 * test works in its own emptied folder. The fixture's write and text go straight to the bytes on
 * disk, so a test can plant malformed input or compare the exact output without relying on the
 * code it checks.
 */
#include "voru/home/home_state.hpp"
#include "voru/home/recent/recent_files.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace voru {
namespace {

namespace fs = std::filesystem;

// A settings folder of its own for each test, removed afterwards.
class RecentFiles : public ::testing::Test {
protected:
    // GoogleTest sets the current test before it constructs the fixture, so the name is already
    // known here. Test names are unique within the suite, so two of its tests do not share a
    // folder.
    fs::path folder = fs::path(::testing::TempDir()) /
                      ("recent-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // Clears what an interrupted run may have left; a folder that does not exist is no error.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the bytes are on disk before the
    // next call reads them.
    void write(const std::string& text) const { std::ofstream(folder / "recent.json", std::ios::binary) << text; }
    std::string text() const {
        std::ifstream in(folder / "recent.json", std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // An existing empty file in the test's folder.
    fs::path file(const std::string& name) const {
        std::ofstream(folder / name) << "";
        return folder / name;
    }
};

TEST_F(RecentFiles, ContentsThatAreNoListReadAsEmpty) {
    struct Case {
        const char* name;
        std::optional<std::string> contents;
    };
    const Case cases[] = {
        {"missing", std::nullopt}, {"empty", ""},          {"invalid JSON", "[{\"path\": "},
        {"an object", "{}"},       {"a number", "42"},     {"not UTF-8", "[{\"path\": \"\xFF\", \"at\": 1}]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before left a valid list behind through record_recent_file, and a case without
        // contents needs the file to be absent.
        fs::remove(folder / "recent.json");
        if (c.contents) write(*c.contents);
        EXPECT_TRUE(load_recent_files(folder).empty());
        record_recent_file(folder, "/docs/a.docx", 7);
        // Pins the exact format: two-space indent, keys in alphabetical order, "favourite" written
        // even when false, and no newline at the end. It also shows that unreadable contents are
        // replaced by a fresh list.
        EXPECT_EQ(text(), "[\n  {\n    \"at\": 7,\n    \"favourite\": false,\n    \"path\": \"/docs/a.docx\"\n  }\n]");
    }
}

TEST_F(RecentFiles, EntriesOfTheWrongShapeArePassedOverOneByOne) {
    // The first two entries go because 1.5 is no whole number and 3 is no string. A negative time
    // is accepted, a "favourite" that is no boolean reads as false, and unknown keys are ignored.
    write(R"([{"path": "/a.docx", "at": 1.5}, {"path": 3, "at": 1}, {"path": "/b.docx", "at": -5, "favourite": "yes"},
              {"path": "/c.docx", "at": 2, "favourite": true, "extra": [1]}])");
    const std::vector<RecentEntry> expected = {{.path = "/b.docx", .at = -5}, {.path = "/c.docx", .at = 2, .favourite = true}};
    EXPECT_EQ(load_recent_files(folder), expected);
}

TEST_F(RecentFiles, RecordingMovesToTheFrontKeepsTheStarAndDropsDuplicates) {
    // "/./a.docx" and "//a.docx" name the same file as "/a.docx", so recording it folds three
    // entries into one, which keeps the star of the old entry.
    write(R"([{"path": "/x.docx", "at": 1}, {"path": "/a.docx", "at": 2, "favourite": true},
              {"path": "/./a.docx", "at": 3}, {"path": "//a.docx", "at": 4}])");
    record_recent_file(folder, "/a.docx", 100);
    const std::vector<RecentEntry> expected = {{.path = "/a.docx", .at = 100, .favourite = true}, {.path = "/x.docx", .at = 1}};
    EXPECT_EQ(load_recent_files(folder), expected);
}

TEST_F(RecentFiles, AThousandEntriesAreReadAndRecordingKeepsFifty) {
    std::string json = "[";
    for (int i = 0; i < 1000; ++i) json += (i ? "," : "") + std::string(R"({"path": "/d)") + std::to_string(i) + R"(.docx", "at": 1})";
    write(json + "]");
    // The limit applies when a file is recorded, not when the list is read.
    EXPECT_EQ(load_recent_files(folder).size(), 1000U);
    record_recent_file(folder, "/new.docx", 2);
    const std::vector<RecentEntry> kept = load_recent_files(folder);
    ASSERT_EQ(kept.size(), kRecentFilesKept);
    EXPECT_EQ(kept.front().path, "/new.docx");
    // The new entry takes one of the fifty places, which leaves 49 for the old ones, /d0 to /d48.
    EXPECT_EQ(kept.back().path, "/d48.docx");
}

TEST_F(RecentFiles, NoSettingsFolderKeepsNoList) {
    record_recent_file(std::nullopt, "/a.docx", 1);
    toggle_recent_favourite(std::nullopt, "/a.docx");
    HomeState home;
    EXPECT_TRUE(home.recent_entries().empty());
    EXPECT_TRUE(load_recent_files(std::nullopt).empty());
}

TEST_F(RecentFiles, TogglingTwiceRestoresTheFileAndKeepsTheOrder) {
    record_recent_file(folder, "/b.docx", 1);
    record_recent_file(folder, "/a.docx", 2);
    const std::string before = text();
    toggle_recent_favourite(folder, "/b.docx");
    // /b.docx is at index 1 because /a.docx was recorded after it and went to the front.
    EXPECT_TRUE(load_recent_files(folder)[1].favourite);
    toggle_recent_favourite(folder, "/b.docx");
    EXPECT_EQ(text(), before);
    // A path that is not in the list is not added by toggling it.
    toggle_recent_favourite(folder, "/none.docx");
    EXPECT_EQ(text(), before);
}

TEST_F(RecentFiles, ADeletedFileLeavesTheScreenButStaysInTheFileWithItsStar) {
    HomeState home;
    home.recent_folder = folder;
    const fs::path kept = file("kept.docx");
    const fs::path gone = file("gone.docx");
    home.remember_file(gone, 1);
    home.remember_file(kept, 2);
    home.toggle_favourite(gone);
    // This first read fills the cache that the check after the removal relies on.
    ASSERT_EQ(home.recent_entries().size(), 2U);
    fs::remove(gone);
    EXPECT_EQ(home.recent_entries().size(), 2U);  // cached until the next reload
    home.forget_recent();
    ASSERT_EQ(home.recent_entries().size(), 1U);
    EXPECT_EQ(home.recent_entries()[0].path, kept.native());
    const std::vector<RecentEntry> in_file = load_recent_files(folder);
    // Only the view on screen leaves out the missing file; the stored list keeps it, second
    // because it was remembered first.
    ASSERT_EQ(in_file.size(), 2U);
    EXPECT_TRUE(in_file[1].favourite);
}

TEST_F(RecentFiles, SearchingMatchesTheWholeLowerCasedPathAndFavourites) {
    const std::vector<RecentEntry> entries = {
        {.path = "/home/Letters/Ärger.docx", .at = 1},
        {.path = "/home/plan.docx", .at = 2, .favourite = true},
    };
    const auto matches = [&](bool favourites_only, std::string_view search) {
        std::vector<std::string> found;
        // The search resumes from `next`, which each call has to move past its match, or the loop
        // would not end.
        auto next = entries.cbegin();
        while (auto entry = next_matching_recent(next, entries.cend(), favourites_only, search)) found.push_back(entry->path);
        return found;
    };
    EXPECT_EQ(matches(false, ""), (std::vector<std::string>{entries[0].path, entries[1].path}));
    // The match is in a folder name, so the search covers more than the file name.
    EXPECT_EQ(matches(false, "letters"), (std::vector<std::string>{entries[0].path}));
    EXPECT_EQ(matches(false, "ärger"), (std::vector<std::string>{entries[0].path}));
    EXPECT_EQ(matches(true, ""), (std::vector<std::string>{entries[1].path}));
    EXPECT_TRUE(matches(true, "letters").empty());
}

}  // namespace
}  // namespace voru

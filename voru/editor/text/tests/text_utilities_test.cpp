/*
 * Checks the text trims, the letter test, the search for the converter and the walk over saved
 * copies. The last two work on real files, in a scratch folder that each test makes for itself and
 * removes at its end.
 */
#include "voru/editor/text/text_utilities.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace voru {
namespace {

namespace fs = std::filesystem;

// The process id in the name keeps test runs going on at the same time apart. The folder is
// emptied first, since an earlier run that stopped halfway may have left files under the same
// name.
fs::path scratch_folder(const std::string& name) {
    const fs::path folder = fs::temp_directory_path() / ("voru_utilities_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// The stream is a temporary, so the file is written and closed by the end of the statement.
void touch(const fs::path& path) { std::ofstream(path) << "x"; }

TEST(TextUtilities, TrimsAndTheLetterTest) {
    struct Case {
        std::string_view text, percent, quotes;
    };
    // Only "%" at the very end is cut, and only opening characters at the very start: the closing
    // mark U+201D stops the trim at once. The last literals are split because the "c" of "closing"
    // is a hexadecimal digit and would be read as part of the escape before it.
    const Case cases[] = {
        {"150%%", "150", "150%%"},
        {"%150", "%150", "%150"},
        {"%%%", "", "%%%"},
        {"", "", ""},
        {"\xE2\x80\x9C'word'\xE2\x80\x9D", "\xE2\x80\x9C'word'\xE2\x80\x9D", "word'\xE2\x80\x9D"},
        {"([\"\xE2\x80\x98x (y)", "([\"\xE2\x80\x98x (y)", "x (y)"},
        {"\xE2\x80\x9D"
         "closing",
         "\xE2\x80\x9D"
         "closing",
         "\xE2\x80\x9D"
         "closing"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trim_percent_suffix(c.text), c.percent) << c.text;
        EXPECT_EQ(trim_opening_quotes(c.text), c.quotes) << c.text;
    }
    EXPECT_TRUE(is_all_alphanumeric("caf\xC3\xA9\xC3\xBC"));  // accented letters
    EXPECT_TRUE(is_all_alphanumeric("2024\xD9\xA3"));  // with an Arabic-Indic digit
    EXPECT_TRUE(is_all_alphanumeric("\xD0\x9C\xD0\xB8\xD1\x80"));
    EXPECT_FALSE(is_all_alphanumeric(""));
    EXPECT_FALSE(is_all_alphanumeric("don't"));
    EXPECT_FALSE(is_all_alphanumeric("well-known"));
    EXPECT_FALSE(is_all_alphanumeric("two words"));
    EXPECT_FALSE(is_all_alphanumeric("ab\xFF"));  // not UTF-8
}

TEST(TextUtilities, TheConverterIsFoundOnlyAtAbsolutePaths) {
    const fs::path folder = scratch_folder("soffice");
    const std::vector<fs::path> none = {folder / "Applications" / "soffice", folder / "usr" / "soffice"};
    EXPECT_EQ(find_soffice_in(none, ""), std::nullopt);

    touch(folder / "libreoffice");
    // The first location does not exist, so the search has to go on to the second.
    const std::vector<fs::path> fixed = {folder / "missing", folder / "libreoffice"};
    EXPECT_EQ(find_soffice_in(fixed, ""), folder / "libreoffice");

    // A relative location, or a PATH folder given relatively (the working folder among
    // them), is never taken, even when it holds the program.
    fs::create_directories(folder / "bin");
    touch(folder / "bin" / "soffice");
    // The PATH search wants an executable file, which a newly written one is not; the fixed
    // locations above need only exist.
    fs::permissions(folder / "bin" / "soffice", fs::perms::owner_all);
    // The working folder belongs to the whole process, so it is put back before the scratch folder
    // is removed.
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    const std::vector<fs::path> relative = {"bin/soffice"};
    // All three PATH entries are relative: "bin", the empty one between the colons, and ".".
    EXPECT_EQ(find_soffice_in(relative, "bin::."), std::nullopt);
    EXPECT_EQ(find_soffice_in(relative, "bin:" + (folder / "bin").string()), folder / "bin" / "soffice");
    fs::current_path(previous);

    // Whether a converter is installed depends on the machine, so only the form of the path can be
    // checked.
    const std::optional<fs::path> found = find_soffice();
    EXPECT_TRUE(!found || found->is_absolute());
    fs::remove_all(folder);
}

TEST(TextUtilities, TheDocxWalkListsLowerCaseDocxNamesOnceAndThenEnds) {
    const fs::path folder = scratch_folder("walk");
    // ".docx" has no name before its dot and "X.DOCX" is in capitals, so both are left out.
    // "..docx" is listed, because its second dot is not the first character.
    for (const char* name : {"report.docx", "a.b.docx", ".docx", "X.DOCX", "notes.docx.bak", "plain", "..docx"})
        touch(folder / name);
    const auto when = fs::file_time_type::clock::now();
    fs::last_write_time(folder / "report.docx", when);

    DirectoryListing listing = DirectoryListing::of(folder);
    std::vector<std::string> names;
    std::uint64_t report_time = 0;
    while (const std::optional<DocxEntry> entry = next_docx_entry(listing)) {
        names.push_back(entry->path.filename().string());
        if (names.back() == "report.docx") report_time = entry->write_time;
    }
    // A folder is listed in no fixed order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"..docx", "a.b.docx", "report.docx"}));
    EXPECT_EQ(next_docx_entry(listing), std::nullopt);
    // The end of the walk must also close the folder, not just stop giving entries.
    EXPECT_FALSE(listing.entries.has_value());

    // 100-nanosecond units since 1601: the Unix epoch is 116444736000000000 of them.
    const auto since_unix =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::file_clock::to_sys(when).time_since_epoch());
    // The division drops the part below 100 nanoseconds, as the walk itself does, so the two can
    // be compared exactly.
    EXPECT_EQ(report_time, 116'444'736'000'000'000u + static_cast<std::uint64_t>(since_unix.count()) / 100u);

    // A folder that cannot be opened gives an empty listing, not an exception.
    DirectoryListing missing = DirectoryListing::of(folder / "missing");
    EXPECT_EQ(next_docx_entry(missing), std::nullopt);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace voru

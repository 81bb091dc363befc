/*
 * Checks the names of AutoRecover copies in both directions with tables of cases, then the length
 * limit with a name too long to keep whole.
 */
#include "voru/commands/documents/recovered_copy_name.hpp"

#include "docx/xml/utf8.hpp"

#include <gtest/gtest.h>
#include <string>

namespace voru {
namespace {

TEST(RecoveredCopyName, IsTheStemWithoutItsAutoRecoverTail) {
    struct Case {
        std::filesystem::path path;
        std::string name;
    };
    // The cases cover a doubled tail, a name without ".docx", one with two dots, a leading dot, a
    // path ending in a slash and a byte that is not UTF-8.
    const Case cases[] = {
        {"/tmp/Report (AutoRecover 3).docx", "Report.docx"},
        {"/tmp/a (AutoRecover 1) (AutoRecover 2).docx", "a.docx"},
        {"Notes.txt", "Notes.docx"},
        {"archive.tar.gz", "archive.tar.docx"},
        {".hidden", ".hidden.docx"},
        {"/tmp/", "Document1.docx"},
        {"/tmp/\xFF.docx", "Document1.docx"},
    };
    for (const Case& c : cases) EXPECT_EQ(autorecover_file_name(c.path), c.name) << c.path;
}

TEST(RecoveredCopyName, CopyNamesComeFromTheDisplayNameAndGiveItBack) {
    struct Case {
        std::string display_name;
        std::string copy_name;
    };
    // Only a lower-case ".docx" is taken off, so ".DOCX" stays in the stem. The fourth name passes
    // its length of 17, since the NUL inside it would otherwise end the string.
    const Case cases[] = {
        {"Report.docx", "Report (AutoRecover 9-7-3).docx"},
        {"a/b:c.docx.docx", "a-b-c (AutoRecover 9-7-3).docx"},
        {"back\\slash.DOCX", "back-slash.DOCX (AutoRecover 9-7-3).docx"},
        {std::string("tab\tnul\0del\x7F.docx", 17), "tabnuldel (AutoRecover 9-7-3).docx"},
        {".docx", "Document1 (AutoRecover 9-7-3).docx"},
    };
    for (const Case& c : cases) {
        const std::string name = autorecover_copy_name(c.display_name, "9-7", 3);
        EXPECT_EQ(name, c.copy_name) << c.display_name;
        EXPECT_TRUE(is_autorecover_copy_name(name));
    }
    // There and back: the tail added to the stem is cut off again.
    EXPECT_EQ(autorecover_file_name("/tmp/" + autorecover_copy_name("Report.docx", "9-7", 3)), "Report.docx");
    EXPECT_FALSE(is_autorecover_copy_name("Report.docx"));
    EXPECT_FALSE(is_autorecover_copy_name("Report (AutoRecover 1).txt"));

    // A long name is cut between characters, so that the copy can still be written.
    std::string long_name;
    for (int i = 0; i < 200; ++i) long_name += "\u00E9";  // two bytes each
    // The largest 64-bit id has 20 digits, which makes the longest tail an id can give; the 400
    // bytes of the name must shrink to fit beside it.
    const std::string name = autorecover_copy_name(long_name, autorecover_run_mark(), 18446744073709551615U);
    EXPECT_LE(name.size(), 255U);
    EXPECT_FALSE(docx::find_invalid_utf8(name));
    EXPECT_EQ(autorecover_file_name(name).substr(0, 4), "\u00E9\u00E9");
}

}  // namespace
}  // namespace voru

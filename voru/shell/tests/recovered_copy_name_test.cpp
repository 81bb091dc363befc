/*
 * Checks the .docx name that autorecover_file_name derives from each path in a table.
 */
#include "voru/shell/recovered_copy_name.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

TEST(RecoveredCopyName, IsTheStemWithoutItsAutoRecoverTail) {
    struct Case {
        std::filesystem::path path;
        std::string name;
    };
    // Stacked tails all go, and only the last extension is replaced; an empty file name, or the
    // byte \xFF, which is never valid UTF-8, gives Document1.docx.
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

}  // namespace
}  // namespace voru

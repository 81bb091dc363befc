/*
 * Checks two readers of the command line and the formatter of a page's summary line, each against
 * a table of inputs and expected results. The cases pass only strings and numbers, and no state
 * carries over from one to the next.
 */
#include "voru/shell/startup.hpp"

#include "docx/tests/zip_test_support.hpp"
#include "voru/shell/page_summary/page_summary.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

namespace fs = std::filesystem;

TEST(StartupArguments, PagesTakesThePathAfterTheFirstFlag) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> pages;
    };
    const Case cases[] = {
        {{"voru", "--pages", "a.docx"}, "a.docx"},
        {{"voru", "b.docx", "--pages", "a.docx", "--pages", "c.docx"}, "a.docx"},
        {{"voru", "a.docx", "--pages"}, std::nullopt},  // last: the window starts
        {{"voru", "a.docx"}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(pages_argument(c.args), c.pages) << c.args.size();
}

// A leading dash rules out "-old.docx" despite its ending, "notes.txt" is passed over for its
// ending, and "Report.DOCM" shows that capitals in the ending still match.
TEST(StartupArguments, TheDocumentIsTheFirstVoruFileNotAnOption) {
    struct Case {
        std::vector<std::string> args;
        std::optional<std::string> document;
    };
    const Case cases[] = {
        {{"voru", "-x", "notes.txt", "a.docx", "b.docx"}, "a.docx"},
        {{"voru", "-old.docx", "Report.DOCM"}, "Report.DOCM"},
        {{"a.docx"}, std::nullopt},  // the program's own path is never the document
        {{"voru", "readme.txt"}, std::nullopt},
    };
    // The argument counts 5, 3, 1 and 2 differ, so the printed count tells which case failed.
    for (const Case& c : cases) EXPECT_EQ(document_argument(c.args), c.document) << c.args.size();
}

// The two ends are taken separately: three words appear on both sides of the dots, while of
// sixteen words only the ninth and tenth, "i j", drop out.
TEST(PageSummary, LinesShowTheFirstEightAndLastSixWords) {
    struct Case {
        std::size_t number;
        std::string text;
        std::string line;
    };
    const Case cases[] = {
        {1, "one two three ", "1\tone two three ... one two three\n"},
        {7, " \n\t ", "7\t ... \n"},
        {2, "", "2\t ... \n"},
        // Tabs, line breaks and page breaks separate words.
        {12, "a b c d e f g h i j k l m n\tbreak\fend ", "12\ta b c d e f g h ... k l m n break end\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(page_summary_line(c.number, c.text), c.line);
}

}  // namespace
}  // namespace voru

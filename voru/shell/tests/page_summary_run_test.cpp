/*
 * Runs run_page_summary in-process and checks its exit code and what it writes to the two streams
 * it is given. Temporary files stand in for standard output and error, and a stub supplies the
 * page texts, so the expected lines don't depend on layout or fonts. The tests cover input that
 * can't be read or opened, a successful run, and output that can't be written.
 */
#include "docx/tests/zip_test_support.hpp"
#include "voru/shell/startup.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace voru {
namespace {

namespace fs = std::filesystem;

// unique_ptr skips its deleter for null, so a failed tmpfile or fopen never reaches fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// Reads back through the stream that was written: the flush and rewind are needed between writing
// and reading, and start the text at its first byte.
std::string contents(std::FILE* file) {
    std::fflush(file);
    std::rewind(file);
    std::string text;
    char buffer[4096];
    while (std::size_t got = std::fread(buffer, 1, sizeof buffer, file)) text.append(buffer, got);
    return text;
}

struct Outcome {
    int code = 0;
    std::string out, err;
};

Outcome summarise(const std::string& path, const PageTexts& page_texts) {
    File out(std::tmpfile());
    File err(std::tmpfile());
    const int code = run_page_summary(path, page_texts, out.get(), err.get());
    return {code, contents(out.get()), contents(err.get())};
}

// Page texts that do not depend on layout: one frame per paragraph of the body.
std::vector<std::string> one_frame_per_paragraph(platform::GuiContext&, const platform::FrameRegion& region,
                                                 Editor& editor) {
    // A mismatch here is recorded without stopping the run, so the output checks still follow.
    EXPECT_EQ(region.max.x, 1600);
    EXPECT_EQ(region.max.y, 1200);
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < editor.document().body.blocks.size(); ++i)
        texts.push_back("page " + std::to_string(i + 1));
    return texts;
}

class PageSummaryRun : public ::testing::Test {
protected:
    // The process id keeps test processes running at once out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("voru-pages-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(folder); }
    void TearDown() override { fs::remove_all(folder); }
    std::string write(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const fs::path file = folder / name;
        // The temporary stream closes at the end of this statement, so the file is complete before
        // its path is returned.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return file.string();
    }
};

TEST_F(PageSummaryRun, UnreadableAndUnopenableFilesNameThePathAndTheReason) {
    struct Case {
        std::string path;
        std::string err;
    };
    const std::string text = write("notes.docx", docx::test::bytes_of("just some text"));
    // A real archive, unlike the plain text above, so it gets as far as the complaint about
    // missing document text.
    const std::string corrupt = write("corrupt.docx", docx::test::make_archive({{"[Content_Types].xml", "<Types/>"}}));
    const Case cases[] = {
        {"missing.docx", "missing.docx: No such file or directory\n"},
        {folder.string(), folder.string() + ": Is a directory\n"},
        {text, text + ": This is not a Voru document (.docx).\n"},
        {corrupt, corrupt + ": This file has no document text in it.\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = summarise(c.path, one_frame_per_paragraph);
        EXPECT_EQ(run.code, 1) << c.path;
        EXPECT_EQ(run.out, "") << c.path;
        EXPECT_EQ(run.err, c.err);
    }
}

TEST_F(PageSummaryRun, PrintsOneLinePerFrameAndNothingElse) {
    const Outcome run = summarise(VORU_FIXTURES "/plain.docx", one_frame_per_paragraph);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.err, "");
    ASSERT_FALSE(run.out.empty());
    // The stub's text stands on both sides of the dots. Only the first two lines are compared, as
    // the fixture may have more blocks.
    EXPECT_TRUE(run.out.starts_with("1\tpage 1 ... page 1\n2\tpage 2 ... page 2\n")) << run.out;
}

TEST_F(PageSummaryRun, AFailedWriteOfStandardOutputIsAnError) {
    // /dev/full opens normally but refuses writes with ENOSPC; with stdio's buffering, that may
    // surface only at a flush.
    File full(std::fopen("/dev/full", "w"));
    ASSERT_TRUE(full);
    File err(std::tmpfile());
    EXPECT_EQ(run_page_summary(VORU_FIXTURES "/plain.docx", one_frame_per_paragraph, full.get(), err.get()), 1);
    EXPECT_EQ(contents(err.get()), "Error: No space left on device\n");
}

}  // namespace
}  // namespace voru

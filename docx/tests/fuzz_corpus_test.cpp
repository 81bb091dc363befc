// Replays the committed fuzz corpora through the fuzz targets' entry points, so every
// input the fuzzers found worth keeping stays covered by the ordinary test run.

#include "docx/tests/fuzz/body_reader.hpp"
#include "docx/tests/fuzz/fragment_readers.hpp"
#include "docx/tests/fuzz/package_reader.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace docx {
namespace {

// Runs every input of fuzz/corpus/NAME through `run`.
void replay(const char* name, const std::function<void(std::string_view)>& run) {
    const std::filesystem::path corpus = std::filesystem::path(VORU_TEST_DATA) / "../../../fuzz/corpus" / name;
    std::size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().filename().string());
        run(input);
        ++inputs;
    }
    EXPECT_GT(inputs, 0u) << corpus;
}

TEST(FuzzCorpus, EveryFragmentReaderInputRunsClean) { replay("fragment_readers", fuzz::run_fragment_readers); }

TEST(FuzzCorpus, EveryPackageInputRunsClean) { replay("package", fuzz::run_package); }

TEST(FuzzCorpus, EveryBodyInputRunsClean) { replay("body", fuzz::run_body); }

}  // namespace
}  // namespace docx

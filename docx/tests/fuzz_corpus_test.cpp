// Replays the committed fuzz corpus through the fuzz target's entry point, so every
// input the fuzzer found worth keeping stays covered by the ordinary test run.

#include "fuzz/fragment_readers.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace docx {
namespace {

TEST(FuzzCorpus, EveryFragmentReaderInputRunsClean) {
    const std::filesystem::path corpus = std::filesystem::path(VORU_TEST_DATA) / "../../../fuzz/corpus/fragment_readers";
    std::size_t inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string input{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        SCOPED_TRACE(entry.path().filename().string());
        fuzz::run_fragment_readers(input);
        ++inputs;
    }
    EXPECT_GT(inputs, 0u) << corpus;
}

}  // namespace
}  // namespace docx

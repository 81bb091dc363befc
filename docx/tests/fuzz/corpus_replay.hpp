#pragma once
// Replaying a committed fuzz corpus through its target's entry point in the ordinary
// test run.

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <string_view>

namespace docx::test {

// Runs every input of fuzz/corpus/NAME through `run`; `test_data` is the test
// executable's data folder, three levels below the repository.
inline void replay_corpus(const std::filesystem::path& test_data, const char* name,
                          const std::function<void(std::string_view)>& run) {
    const std::filesystem::path corpus = test_data / "../../../fuzz/corpus" / name;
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

}  // namespace docx::test

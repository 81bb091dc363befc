#include "voru/shell/frame_report.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>

namespace voru {
namespace {

namespace fs = std::filesystem;

GetEnv environment_with(std::optional<std::string> report) {
    return [report](const char* name) -> std::optional<std::string> {
        return std::string_view(name) == "VORLAN_VORU_FRAME_REPORT" ? report : std::nullopt;
    };
}

std::string contents(const fs::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A line per frame shown goes to the file the variable names when it exists; a path
// that names nothing yet is never made, and without the variable nothing is written.
TEST(FrameReport, WritesALinePerFrameToAnExistingFileOnly) {
    const fs::path folder = fs::temp_directory_path() / ("frame-report-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path existing = folder / "report";
    std::ofstream(existing).close();
    {
        const FrameReport report(environment_with(existing.string()));
        report.shown(0);
        report.shown(7);
    }
    EXPECT_EQ(contents(existing), "shown 0\nshown 7\n");

    const fs::path missing = folder / "missing";
    {
        const FrameReport report(environment_with(missing.string()));
        report.shown(3);
    }
    EXPECT_FALSE(fs::exists(missing));
    for (const std::optional<std::string>& unset : {std::optional<std::string>{}, std::optional<std::string>{""}}) {
        const FrameReport report(environment_with(unset));
        report.shown(1);
    }
    fs::remove_all(folder);
}

}  // namespace
}  // namespace voru

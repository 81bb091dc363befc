// The page setup menus on long.docx as the program's page summary sees them: each
// choice rewrites the section's w:sectPr, and the number of pages `--pages` prints
// for the saved copy grows or shrinks with the text area.

#include "docx/sections/page_setup.hpp"
#include "platform/process.hpp"
#include "voru/editor/pages/section_commands.hpp"
#include "voru/ribbon/menus/tests/menu_test_support.hpp"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace voru {
namespace {

// The lines `vorlan-voru --pages` prints for the document's saved bytes: one a page.
std::size_t printed_pages(Editor& editor, const std::string& name) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("menus-" + std::to_string(getpid()) + "-" + name + ".docx");
    {
        const auto bytes = editor.save_to_bytes();
        EXPECT_TRUE(bytes);
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>((*bytes)->data()), static_cast<std::streamsize>((*bytes)->size()));
    }
    const std::vector<std::string> arguments{VORU_PROGRAM, "--pages", file.string()};
    auto child = platform::ChildProcess::start_collecting_output(VORU_PROGRAM, arguments);
    EXPECT_TRUE(child) << (child ? "" : child.error());
    if (!child) return 0;
    const auto exit = child->wait_for_exit(std::chrono::steady_clock::now() + std::chrono::minutes(2));
    std::filesystem::remove(file);
    EXPECT_TRUE(exit && exit->code == 0);
    return exit ? static_cast<std::size_t>(std::ranges::count(exit->output, '\n')) : 0;
}

TEST(PageCount, PageSetupChoicesChangeTheSectionAndThePagesOfLongDocx) {
    Editor original = test::fixture_editor("long.docx");
    const std::size_t a4_portrait = printed_pages(original, "original");
    ASSERT_GT(a4_portrait, 3U);
    enum class Pages { More, Fewer };
    struct Case {
        std::string_view control, item;
        std::string_view written;  // in the section's w:sectPr afterwards
        Pages pages;
    };
    const Case cases[] = {
        {"Orientation", "Landscape", R"(w:orient="landscape")", Pages::More},
        {"Size", "A5", R"(w:w="8391")", Pages::More},
        {"Size", "A3", R"(w:h="23811")", Pages::Fewer},
        {"Margins", "Wide margins", R"(w:left="2880")", Pages::More},
        {"Margins", "Narrow margins", R"(w:left="720")", Pages::Fewer},
    };
    for (const Case& c : cases) {
        test::MenuBench bench(test::fixture_editor("long.docx"));
        ASSERT_TRUE(bench.choose("Layout", c.control, c.item));
        const std::string sect_pr = section_properties_at_caret(bench.editor);
        EXPECT_TRUE(sect_pr.contains(c.written)) << c.item << ": " << sect_pr;
        const std::size_t pages = printed_pages(bench.editor, std::string(c.control));
        if (c.pages == Pages::More)
            EXPECT_GT(pages, a4_portrait) << c.item;
        else
            EXPECT_LT(pages, a4_portrait) << c.item;
    }
}

}  // namespace
}  // namespace voru

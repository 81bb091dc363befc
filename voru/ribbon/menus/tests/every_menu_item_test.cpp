// Every item of every drop-down menu of the sixteen tabs, chosen once on a copy of a
// fixture in a headless frame: an enabled item changes the document, a view value or
// the ribbon, asks the shell for something, or says why it cannot (an item already
// chosen may change nothing); an inactive one takes no click. Each saved copy opens again with our reader, and every ZIP entry
// whose part the item did not touch is written byte for byte as it was read.

#include "docx/package/zip_archive.hpp"
#include "docx/tests/zip_test_support.hpp"
#include "voru/editor/objects/picture_commands.hpp"
#include "voru/ribbon/menus/tests/menu_test_support.hpp"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <tuple>

namespace voru {
namespace {

using test::body_place;
using test::MenuBench;

std::vector<std::uint8_t> fixture_bytes(std::string_view name) {
    std::ifstream in(std::filesystem::path(test::fixture_folder()) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Entries of `saved` whose content equals the entry of that name in `original` but
// whose stored bytes differ; and whether `saved` reads as an archive at all.
std::vector<std::string> rewritten_untouched_entries(const std::vector<std::uint8_t>& original,
                                                     const std::vector<std::uint8_t>& saved) {
    const auto before = docx::read_zip_directory(original);
    const auto after = docx::read_zip_directory(saved);
    if (!before || !after) return {"(no archive)"};
    std::vector<std::string> rewritten;
    for (const docx::ZipEntry& old_entry : *before) {
        const auto same_name = std::ranges::find(*after, old_entry.name, &docx::ZipEntry::name);
        if (same_name == after->end()) continue;
        const auto old_content = docx::read_zip_entry(original, old_entry, 1 << 26);
        const auto new_content = docx::read_zip_entry(saved, *same_name, 1 << 26);
        if (!old_content || !new_content || *old_content != *new_content) continue;
        const docx::ByteView old_data = docx::test::stored_data(original, old_entry);
        const docx::ByteView new_data = docx::test::stored_data(saved, *same_name);
        if (!std::ranges::equal(old_data, new_data) || old_entry.crc32 != same_name->crc32)
            rewritten.push_back(old_entry.name);
    }
    return rewritten;
}

// What the item acts on: the table tabs in tables.docx's first table, the Arrange
// menus on a picture of pictures.docx, the Reading Room opened on review.docx, all
// others on "committee" selected in review.docx.
std::string_view menu_fixture_for(std::string_view tab, std::string_view control) {
    if (tab.starts_with("Table")) return "tables.docx";
    if (control == "Position on page" || control == "Wrap text") return "pictures.docx";
    return "review.docx";
}

void prepare(MenuBench& bench, std::string_view fixture, std::string_view tab) {
    Editor& editor = bench.editor;
    if (fixture == "tables.docx") {
        editor.put_caret_in_cell(2, 1, 1);
    } else if (fixture == "pictures.docx") {
        test::select_first_picture(editor);
    } else {
        test::select_first(editor, "committee");
    }
    if (tab == "Reading Room") bench.view.reading_room = ReadingRoom{};
    // A shown level that no item of the Show level menu sets.
    if (tab == "Outlining") bench.view.outline.level = 10;
}

// Everything an item may change outside the document.
auto shown_state(const MenuBench& bench) {
    const Editor& e = bench.editor;
    const ViewSettings& v = bench.view;
    const ReadingRoom room = v.reading_room.value_or(ReadingRoom{});
    return std::tuple{v.zoom,
                      v.markup_mode,
                      v.outline.level,
                      room.column_width,
                      room.first_setting,
                      room.second_setting,
                      bench.ribbon.border_choices,
                      static_cast<int>(e.mail_merge().document_type),
                      e.selection(),
                      e.cell_range()};
}

TEST(EveryMenuItem, DoesWhatItSaysAndSavesADocumentThatKeepsUntouchedEntries) {
    std::size_t chosen = 0;
    for (const RibbonTab& tab : ribbon_tabs())
        for (const RibbonGroup& group : tab.groups)
            for (const RibbonControl& control : group.controls) {
                if (control.items.empty() || control.kind == ControlKind::Gallery) continue;
                for (const MenuItem& item : control.items) {
                    SCOPED_TRACE(std::string(tab.name) + " / " + std::string(control.label) + " / " +
                                 std::string(item.label));
                    const std::string_view fixture = menu_fixture_for(tab.name, control.label);
                    MenuBench bench(test::fixture_editor(fixture));
                    prepare(bench, fixture, tab.name);
                    const bool enabled =
                        menu_item_enabled(control, item, read_menu_facts(bench.editor, bench.view, control));
                    if (!enabled) continue;  // an inactive row takes no click
                    // An item already chosen may leave everything as it is.
                    const bool chosen_before = menu_item_checked(
                        bench.editor, read_menu_facts(bench.editor, bench.view, control), control, item);
                    const std::uint64_t revision = bench.editor.revision();
                    const auto shown = shown_state(bench);
                    const bool carried_out = bench.choose(tab.name, control.label, item.label);
                    ++chosen;
                    const bool acted = bench.editor.revision() != revision || !bench.requests.empty() ||
                                       shown_state(bench) != shown || bench.editor.status_message().has_value();
                    EXPECT_TRUE(carried_out);
                    EXPECT_TRUE(acted || chosen_before);
                    const auto saved = bench.editor.save_to_bytes();
                    ASSERT_TRUE(saved);
                    const std::vector<std::uint8_t>& saved_bytes = **saved;
                    EXPECT_TRUE(Editor::open(saved_bytes, std::nullopt, "again"));
                    EXPECT_EQ(rewritten_untouched_entries(fixture_bytes(fixture), saved_bytes),
                              std::vector<std::string>{});
                }
            }
    EXPECT_GT(chosen, 150U);
}

}  // namespace
}  // namespace voru

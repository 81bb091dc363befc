/*
 * Inserts and rebuilds tables that list the captions of one label, by handing a builder to the
 * shared helpers for generated blocks. The variants with a layout session take the page numbers
 * from the print layout first.
 */
#include "voru/editor/references/generated_tables/figure_tables_commands.hpp"

#include "docx/references/table_of_figures.hpp"
#include "docx/xml/unicode_case.hpp"
#include "voru/editor/references/generated_tables/detail/generated_blocks.hpp"
#include "voru/editor/references/generated_tables/detail/print_pages.hpp"
#include "voru/editor/core/protection.hpp"

#include <string>

namespace voru {

void insert_table_of_figures(Editor& editor, std::string_view label, std::span<const std::uint32_t> pages) {
    detail::insert_generated_blocks(
        editor,
        [&](docx::Document& document, std::size_t target, auto width) {
            return docx::insert_table_of_figures(document, target, label, pages, width);
        },
        "There are no " + docx::lower_case(label) + " captions to list.");
}

void update_tables_of_figures(Editor& editor, std::span<const std::uint32_t> pages) {
    detail::update_generated_blocks(editor, [&](docx::Document& document, auto width) {
        return docx::update_tables_of_figures(document, pages, width);
    });
}

void insert_table_of_figures(Editor& editor, std::string_view label, LayoutSession& session) {
    // The permission check comes before the layout work. The temporary page list lives until the
    // call returns, so the span over it stays valid.
    if (may_edit(editor, EditKind::Untracked))
        insert_table_of_figures(editor, label, detail::print_page_numbers(session, editor));
}

void update_tables_of_figures(Editor& editor, LayoutSession& session) {
    if (may_edit(editor, EditKind::Untracked)) update_tables_of_figures(editor, detail::print_page_numbers(session, editor));
}

}  // namespace voru

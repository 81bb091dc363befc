// Updates every field and the table of contents of a generated document through the
// editor, as the Update Fields command does: 300 pages of 20 paragraphs, 5,000 fields
// (simple and complex PAGE fields, SEQ numbers, REF and PAGEREF to headings) and a
// table of contents over 600 headings. The page numbers move by one page between
// rounds so that every page-number field and entry is rewritten. The time is printed
// next to the same work at a third of the size; goal under 500 ms at 300 pages.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "voru/editor/editor.hpp"
#include "voru/editor/field_commands.hpp"
#include "voru/editor/toc_commands.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kParagraphsPerPage = 20;
constexpr std::size_t kHeadingEvery = 10;

std::string field_paragraph(std::size_t i) {
    const std::string n = std::to_string(i);
    const std::string heading = "_Ref" + std::to_string(i / kHeadingEvery * kHeadingEvery);
    std::string field;
    switch (i % 4) {
        case 0:
            field = R"(<w:fldSimple w:instr=" PAGE "><w:r><w:t>1</w:t></w:r></w:fldSimple>)";
            break;
        case 1:
            field = R"(<w:fldSimple w:instr=" SEQ Figure \* ARABIC "><w:r><w:t>1</w:t></w:r></w:fldSimple>)";
            break;
        case 2:
            field = R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> PAGEREF )" +
                    heading +
                    R"( \h </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)"
                    R"(<w:r><w:t>1</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)";
            break;
        default:
            field = R"(<w:r><w:fldChar w:fldCharType="begin"/></w:r><w:r><w:instrText xml:space="preserve"> REF )" +
                    heading +
                    R"( \h </w:instrText></w:r><w:r><w:fldChar w:fldCharType="separate"/></w:r>)"
                    R"(<w:r><w:t>old</w:t></w:r><w:r><w:fldChar w:fldCharType="end"/></w:r>)";
            break;
    }
    return R"(<w:p><w:r><w:t xml:space="preserve">Paragraph )" + n +
           R"( of the body with a field in it: </w:t></w:r>)" + field + "</w:p>";
}

std::string heading_paragraph(std::size_t i) {
    const std::string n = std::to_string(i);
    return R"(<w:p><w:pPr><w:pStyle w:val="Heading)" + std::to_string(1 + i / kHeadingEvery % 3) +
           R"("/></w:pPr><w:bookmarkStart w:id=")" + n + R"(" w:name="_Ref)" + n + R"("/><w:r><w:t>Heading )" + n +
           R"(</w:t></w:r><w:bookmarkEnd w:id=")" + n + R"("/></w:p>)";
}

// A document of `pages` pages holding `fields` fields, with its table of contents.
voru::Editor generate_editor(std::size_t pages, std::size_t fields) {
    std::string text(bench::document_head);
    std::size_t placed = 0;
    for (std::size_t i = 0; i < pages * kParagraphsPerPage; ++i) {
        if (i % kHeadingEvery == 0) {
            text += heading_paragraph(i);
        } else if (placed < fields) {
            text += field_paragraph(i);
            ++placed;
        } else {
            text += R"(<w:p><w:r><w:t>Plain text.</w:t></w:r></w:p>)";
        }
    }
    text += bench::document_tail;
    auto editor = voru::Editor::open(bench::package_of(text), std::nullopt, "bench");
    if (!editor) {
        std::fprintf(stderr, "error: %s\n", editor.error().c_str());
        std::exit(1);
    }
    voru::insert_toc(*editor, {});
    if (editor->status_message) std::exit(1);
    return std::move(*editor);
}

// The page of each block, moved on by `shift` pages.
std::vector<std::uint32_t> page_numbers(const voru::Editor& editor, std::uint32_t shift) {
    std::vector<std::uint32_t> pages(editor.document.body.blocks.size());
    for (std::size_t i = 0; i < pages.size(); ++i)
        pages[i] = static_cast<std::uint32_t>(1 + i / kParagraphsPerPage) + shift;
    return pages;
}

// The best of three rounds of updating every field and then the table of contents.
double update_ms(std::size_t pages, std::size_t fields) {
    voru::Editor editor = generate_editor(pages, fields);
    return bench::best_of(3, [&, shift = std::uint32_t{0}]() mutable {
        ++shift;
        return bench::time_ms([&] {
            const std::vector<std::uint32_t> numbers = page_numbers(editor, shift);
            voru::update_fields(editor, numbers, false);
            voru::update_toc(editor, numbers);
            if (editor.status_message) std::exit(1);
        });
    });
}

}  // namespace

int main() {
    constexpr std::size_t kPages = 300;
    constexpr std::size_t kFields = 5000;
    const double small = update_ms(kPages / 3, kFields / 3);
    const double large = update_ms(kPages, kFields);
    std::printf("update fields and table of contents: %zu pages (%zu fields) %.1f ms; %zu pages (%zu fields) %.1f ms\n",
                kPages / 3, kFields / 3, small, kPages, kFields, large);
    std::printf("  ratio %.2f (linear is 3.00); goal under 500 ms at %zu pages\n", large / small, kPages);
    return 0;
}

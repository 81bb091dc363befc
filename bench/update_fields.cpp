// Updates every field and the table of contents of a generated document through the
// editor, as the Update Fields command does: 300 pages of 22 paragraphs, 5,000 fields
// (simple and complex PAGE fields, SEQ numbers, REF and PAGEREF to headings) and a
// table of contents over 600 headings. Each round first puts a page break at the top
// (not timed), so that every page moves by one and every page-number field and entry
// is rewritten; the timed work lays the document out and paginates it in print view,
// as the commands do, then updates. The time is printed next to the same work at a
// third of the size; goal under 500 ms at 300 pages.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/body/body_splice.hpp"
#include "platform/text_system.hpp"
#include "voru/editor/core/editor.hpp"
#include "voru/editor/references/fields/field_commands.hpp"
#include "voru/editor/references/generated_tables/toc_commands.hpp"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kParagraphsPerPage = 22;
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
           R"( of the body, long enough to fill two lines or so of the page, so that about twenty of them )"
           R"(and the spacing between them make one page of text; a few more words here and there keep )"
           R"(it at that length on every page of the whole document, page after page, and it holds a field: </w:t></w:r>)" +
           field + "</w:p>";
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
    voru::insert_toc(*editor, std::vector<std::uint32_t>{});
    if (editor->status_message()) std::exit(1);
    return std::move(*editor);
}

// The best of three rounds of updating every field and then the table of contents.
struct Figures {
    double ms = 0;
    double layout_ms = 0;  // the print layout alone after the same change, for comparison
    std::uint32_t pages = 0;  // laid out, after the last round
};

// A paragraph starting a new page put before the first block, as an edit of its own.
void add_page_break_at_start(voru::Editor& editor) {
    std::optional<voru::EditTransaction> edit = editor.begin_transaction(voru::EditKind::Untracked);
    if (!edit || !docx::insert_body_child_xml(edit->body(), 0, R"(<w:p><w:pPr><w:pageBreakBefore/></w:pPr></w:p>)"))
        std::exit(1);
}

Figures update_ms(platform::TextSystem& text, std::size_t pages, std::size_t fields) {
    voru::LayoutSession session{text};
    voru::Editor editor = generate_editor(pages, fields);
    Figures figures;
    figures.ms = bench::best_of(3, [&] {
        add_page_break_at_start(editor);
        const double ms = bench::time_ms([&] {
            voru::update_fields(editor, session, false);
            voru::update_toc(editor, session);
            if (editor.status_message()) {
                std::fprintf(stderr, "error: %s\n", editor.status_message()->c_str());
                std::exit(1);
            }
        });
        return ms;
    });
    figures.layout_ms = bench::best_of(3, [&] {
        add_page_break_at_start(editor);
        return bench::time_ms([&] { figures.pages = voru::print_page_numbers(editor, session).back(); });
    });
    return figures;
}

}  // namespace

int main() {
    constexpr std::size_t kPages = 300;
    constexpr std::size_t kFields = 5000;
    platform::TextSystem text;
    const Figures small = update_ms(text, kPages / 3, kFields / 3);
    const Figures large = update_ms(text, kPages, kFields);
    std::printf("update fields and table of contents: %u pages (%zu fields) %.1f ms; %u pages (%zu fields) %.1f ms\n",
                small.pages, kFields / 3, small.ms, large.pages, kFields, large.ms);
    std::printf("  one print layout of the same change: %.1f ms (%.2f of the update)\n", large.layout_ms,
                large.layout_ms / large.ms);
    std::printf("  ratio %.2f (linear is 3.00); goal under 500 ms at %zu pages\n", large.ms / small.ms, kPages);
    return 0;
}

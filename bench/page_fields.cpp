// Fills the page-number fields of a footer for each page of a 999-page layout (and of a
// third of it, the baseline): per
// page, a copy of the footer body (which shares its blocks) gets its field paragraphs
// made unique and filled; nothing else is copied.

#include "docx/sections/page_fields.hpp"

#include "bench/timing.hpp"
#include "docx/body/body.hpp"

#include <cstdio>
#include <string>

int main() {
    std::string footer = "<w:ftr><w:body>";
    for (int i = 0; i < 20; ++i) footer += "<w:p><w:r><w:t>Footer line without fields</w:t></w:r></w:p>";
    footer += R"(<w:p><w:r><w:t xml:space="preserve">Page </w:t></w:r><w:r><w:fldChar w:fldCharType="begin"/></w:r>)"
              R"(<w:r><w:instrText xml:space="preserve"> PAGE \* roman </w:instrText></w:r>)"
              R"(<w:r><w:fldChar w:fldCharType="separate"/></w:r><w:r><w:t>1</w:t></w:r>)"
              R"(<w:r><w:fldChar w:fldCharType="end"/></w:r><w:r><w:t xml:space="preserve"> of </w:t></w:r>)"
              R"(<w:fldSimple w:instr=" NUMPAGES "><w:r><w:t>1</w:t></w:r></w:fldSimple></w:p>)";
    footer += "</w:body></w:ftr>";
    const auto body = docx::Body::parse(footer);
    if (!body) {
        std::fprintf(stderr, "error: %s\n", body.error().c_str());
        return 1;
    }
    // Milliseconds to fill the fields of `pages` pages; counts the blocks that stayed shared.
    std::size_t shared_blocks = 0;
    const auto fill_ms = [&](int pages) {
        shared_blocks = 0;
        return bench::time_ms([&] {
            for (int page = 1; page <= pages; ++page) {
                docx::Body copy = body->clone_deep();
                docx::fill_page_fields(copy, docx::PageFieldNumbers{"decimal", page, pages, pages});
                for (std::size_t i = 0; i < copy.blocks.size(); ++i) shared_blocks += copy.blocks[i] == body->blocks[i];
            }
        });
    };
    constexpr int kPages = 999;
    const double third_ms = fill_ms(kPages / 3);
    const double ms = fill_ms(kPages);
    bench::print_scaling("filled the page fields", "pages", kPages, ms, third_ms);
    std::printf("  %zu of %zu blocks stayed shared\n", shared_blocks, body->blocks.size() * kPages);
    return 0;
}

// The style resolver over the bodies of real documents.

#include "docx/document/document.hpp"
#include "docx/styles/style_resolution.hpp"
#include "docx/styles/style_resolver.hpp"
#include "docx/tests/zip_test_support.hpp"

#include <gtest/gtest.h>

namespace docx {
namespace {

// The cached resolver gives exactly what resolving each run on its own gives.
TEST(StyleResolver, MatchesResolvingEachRunAlone) {
    for (const char* name : {"fields.docx", "lists.docx", "tables.docx", "plain.docx"}) {
        SCOPED_TRACE(name);
        auto document = Document::open(test::read_test_file(name));
        ASSERT_TRUE(document);
        // One resolver serves the whole document, so later paragraphs and runs can meet results
        // kept from earlier ones; a fresh one per run would not test that.
        StyleResolver resolver(document->styles);
        std::size_t runs = 0;
        for (const BlockPtr& block : document->body.blocks) {
            const Paragraph* paragraph = block->paragraph();
            if (!paragraph) continue;
            // A paragraph that names no style passes nullopt, so that case is compared too.
            const auto style = paragraph->style ? std::optional<std::string_view>(*paragraph->style) : std::nullopt;
            EXPECT_EQ(resolver.paragraph_props(style, paragraph->ppr),
                      resolve_paragraph_props(document->styles, style, paragraph->ppr));
            for (const docx::Run& run : paragraph->runs) {
                // Runs are resolved under their paragraph's style, with their own properties on
                // top.
                EXPECT_EQ(resolver.run_props(style, run.rpr), resolve_run_props(document->styles, style, run.rpr));
                ++runs;
            }
        }
        // Without this, a document that gave no runs would pass with nothing compared.
        EXPECT_GT(runs, 0u);
    }
}

}  // namespace
}  // namespace docx

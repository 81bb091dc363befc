#include "voru/home/recommended_cards.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace voru {
namespace {

namespace fs = std::filesystem;

// Previews come from documents that open; anything else, a pipe included, gets an empty
// sheet without holding up the frame, and each path is read once.
TEST(RecommendedCards, PreviewsAreMadeOnceAndOnlyFromDocumentsThatOpen) {
    const fs::path folder = fs::path(::testing::TempDir()) / "recommended-previews";
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path document = folder / "long.docx";
    fs::copy_file(VORU_FIXTURES "/long.docx", document);
    std::ofstream(folder / "notes.docx") << "not a package";
    ASSERT_EQ(mkfifo((folder / "pipe.docx").c_str(), 0600), 0);

    HomeState state;
    const DocumentPreview& preview = document_preview(state, document);
    EXPECT_EQ(preview.lines.size(), 14U);
    EXPECT_FALSE(preview.lines[0].empty());
    EXPECT_TRUE(document_preview(state, folder / "notes.docx").lines.empty());
    EXPECT_TRUE(document_preview(state, folder / "pipe.docx").lines.empty());
    EXPECT_TRUE(document_preview(state, folder / "gone.docx").lines.empty());
    fs::remove(document);
    EXPECT_EQ(document_preview(state, folder / "." / "long.docx").lines.size(), 14U);  // from the cache
    EXPECT_EQ(state.previews.size(), 4U);
    state.forget_recent();
    EXPECT_TRUE(state.previews.empty());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace voru

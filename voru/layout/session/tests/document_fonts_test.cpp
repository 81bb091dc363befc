#include "voru/layout/session/document_fonts.hpp"

#include "platform/text_system.hpp"

#include <gtest/gtest.h>

namespace voru {
namespace {

// Every opened document installs the fonts again; the faces must be loaded once, or a long
// session (or a fuzzer) grows the text system until it runs out of face numbers.
TEST(DocumentFonts, InstallingAgainLoadsNoFaceAndGivesTheSameFamilies) {
    platform::TextSystem text;
    const DocumentFamilies first = install_fonts(text);
    const std::size_t faces = text.face_count();
    for (int document = 0; document < 3; ++document) {
        const DocumentFamilies again = install_fonts(text);
        EXPECT_EQ(again.regular, first.regular);
        EXPECT_EQ(again.bold_italic, first.bold_italic);
    }
    EXPECT_EQ(text.face_count(), faces);
    EXPECT_GT(text.measure_char(first.bold, 12.0F, U'W'), 0.0F);
}

}  // namespace
}  // namespace voru

#include "platform/cjk_face.hpp"

#include "platform/embedded_fonts.hpp"
#include "platform/text_system.hpp"
#include "platform/tests/document_fonts.hpp"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace platform {
namespace {

std::vector<std::byte> bytes_of(std::string_view text) {
    const auto view = std::as_bytes(std::span<const char>(text.data(), text.size()));
    return {view.begin(), view.end()};
}

TEST(CjkFace, TheInstalledCollectionGivesAFaceWithChineseJapaneseAndKorean) {
    const std::vector<std::byte> face = read_cjk_face(kCjkFacePath);
    ASSERT_FALSE(face.empty()) << "scripts/install-deps installs fonts-wqy-microhei";
    // A standalone TrueType file, not the collection it came from.
    EXPECT_EQ(face[0], std::byte{0});
    EXPECT_EQ(face[1], std::byte{1});
    TextSystem text;
    text.add_font("cjk", face);
    LayoutJob job;
    TextFormat format;
    format.family = text.set_family("cjk only", {"cjk"});
    job.append("中文あカ한국。", 0, format);
    const auto galley = text.layout(std::move(job));
    ASSERT_EQ(galley->glyphs().size(), 7u);
    for (const Glyph& glyph : galley->glyphs()) EXPECT_NE(glyph.glyph_id, 0) << static_cast<std::uint32_t>(glyph.chr);
    // The same bytes on every call, read once.
    EXPECT_EQ(cjk_face().data(), cjk_face().data());
    EXPECT_EQ(cjk_face().size(), face.size());
    EXPECT_FALSE(take_cjk_face_notice());
}

TEST(CjkFace, FilesThatAreNoUsableFontGiveNothing) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("voru-cjk-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // A collection header whose face lies past the end, one whose table does, and text.
    std::string past_face("ttcf\0\1\0\0\0\0\0\1\0\0\1\0", 16);
    std::string past_table("ttcf\0\1\0\0\0\0\0\1\0\0\0\x10", 16);
    past_table += std::string("\0\1\0\0\0\1\0\0\0\0\0\0", 12) + "glyf" + std::string("\0\0\0\0\0\0\x10\0\0\0\x10\0", 12);
    const std::pair<const char*, std::string> cases[] = {
        {"past-face", past_face}, {"past-table", past_table}, {"text", "not a font at all"}, {"empty", ""}};
    for (const auto& [name, content] : cases) {
        const std::filesystem::path path = folder / name;
        std::ofstream(path, std::ios::binary) << content;
        EXPECT_TRUE(read_cjk_face(path).empty()) << name;
        EXPECT_FALSE(first_face_file(bytes_of(content))) << name;
    }
    EXPECT_TRUE(read_cjk_face(folder / "missing.ttc").empty());
    std::filesystem::remove_all(folder);
    // A plain font file is its own first face.
    const auto plain = embedded_font(EmbeddedFont::DejaVuSans);
    const auto same = first_face_file(plain);
    ASSERT_TRUE(same);
    EXPECT_TRUE(std::ranges::equal(*same, plain));
}

TEST(CjkFace, CoversTheCjkBlocksAndNothingElse) {
    for (const char32_t c : {U'中', U'あ', U'ア', U'한', U'ㄱ', U'、', U'。', U'（', U'ｱ', U'\U00020000'})
        EXPECT_TRUE(is_cjk_char(c)) << static_cast<std::uint32_t>(c);
    for (const char32_t c : {U'A', U' ', U'é', U'Ж', U'א', U'→', U'\uF0B7', U'\U0001F600'})
        EXPECT_FALSE(is_cjk_char(c)) << static_cast<std::uint32_t>(c);
}

// Readers that count their calls, one giving the installed CJK face, one giving nothing.
int g_reads = 0;
std::span<const std::byte> counted_face() {
    ++g_reads;
    return cjk_face();
}
std::span<const std::byte> counted_missing() {
    ++g_reads;
    return {};
}
bool hiragana_only(char32_t c) { return c >= 0x3040 && c <= 0x309F; }

TEST(FontsOnDemand, AreReadOnlyWhenAFamilyFirstMeetsACharacterTheyAreFor) {
    const struct {
        const char* what;
        TextSystem::FontReader read;
        bool loaded;
    } cases[] = {{"present", counted_face, true}, {"missing", counted_missing, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_reads = 0;
        TextSystem text;
        const testing::DocumentFamilies doc = testing::register_document_fonts(text);
        text.add_font_on_demand("late", hiragana_only, c.read);
        const FamilyId family = text.set_family("with late", {"doc", "late"});
        const std::size_t faces = text.face_count();
        // Latin, and a character no face has but the late font is not for: no read.
        EXPECT_EQ(text.measure_char(family, 16, U'A'), text.measure_char(doc.regular, 16, U'A'));
        text.measure_char(family, 16, U'\uE000');
        EXPECT_EQ(g_reads, 0);
        EXPECT_EQ(text.face_count(), faces);
        // A family that does not list it never reads it.
        text.measure_char(doc.regular, 16, U'あ');
        EXPECT_EQ(g_reads, 0);
        // The first character it is for reads it, once, whether or not it is there.
        LayoutJob job;
        TextFormat format;
        format.family = family;
        job.append("あいう", 0, format);
        const auto galley = text.layout(std::move(job));
        text.measure_char(family, 16, U'え');
        EXPECT_EQ(g_reads, 1);
        EXPECT_EQ(text.has_font("late"), c.loaded);
        EXPECT_EQ(text.face_count(), faces + (c.loaded ? 1 : 0));
        ASSERT_EQ(galley->glyphs().size(), 3u);
        if (c.loaded) {
            EXPECT_EQ(galley->glyphs()[0].face, faces);
        }
    }
}

}  // namespace
}  // namespace platform

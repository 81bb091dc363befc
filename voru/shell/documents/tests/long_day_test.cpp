// A day of work in one process: documents that bring fonts of their own are opened and
// closed again and again, and the program holds what it held after the first few.

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/layout/session/document_fonts.hpp"
#include "voru/shell/documents/open_document.hpp"
#include "voru/shell/tests/app_frames.hpp"
#include "voru/shell/tests/temp_folder.hpp"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <malloc.h>
#include <string>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// The address sanitizer's runtime; GCC ships it without this header.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace voru {
namespace {

std::string file_text(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A font file embedded as documents carry it: its first 32 bytes mixed with the key the
// font table names, so that the file is no plain font on its own.
std::string obfuscated(std::string font, std::string_view guid_hex) {
    for (std::size_t i = 0; i < 32 && i < font.size(); ++i) {
        const std::size_t at = 30 - 2 * (i % 16);
        font[i] = static_cast<char>(font[i] ^ std::stoi(std::string(guid_hex.substr(at, 2)), nullptr, 16));
    }
    return font;
}

// A document whose font table embeds two of the machine's faces, with text set in them.
std::vector<std::uint8_t> document_with_embedded_faces() {
    using docx::test::relationship;
    using docx::test::rels_part;
    constexpr std::string_view kKey = "0123456789ABCDEF0123456789ABCDEF";
    const std::string key = "{01234567-89AB-CDEF-0123-456789ABCDEF}";
    const std::string font_table = R"(<w:fonts xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
                                   R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                                   R"(<w:font w:name="Day Sans"><w:embedRegular r:id="rId1" w:fontKey=")" +
                                   key + R"("/><w:embedBold r:id="rId2" w:fontKey=")" + key +
                                   R"("/></w:font></w:fonts>)";
    std::string body;
    for (int i = 0; i < 40; ++i)
        body += R"(<w:p><w:r><w:rPr><w:rFonts w:ascii="Day Sans" w:hAnsi="Day Sans"/></w:rPr><w:t>Paragraph )" +
                std::to_string(i) + R"( of a document set in its own faces.</w:t></w:r></w:p>)";
    return docx::test::make_archive({
        {"[Content_Types].xml", docx::test::content_types_part},
        {"_rels/.rels", rels_part(relationship("rId1", "officeDocument", "/" + test::kMainPart))},
        {test::kMainPart, docx::test::document(body)},
        {"word/_rels/document.xml.rels", rels_part(relationship("rId1", "fontTable", "fontTable.xml"))},
        {"word/fontTable.xml", font_table},
        {"word/_rels/fontTable.xml.rels", rels_part(relationship("rId1", "font", "fonts/font1.odttf") +
                                                    relationship("rId2", "font", "fonts/font2.odttf"))},
        {"word/fonts/font1.odttf", obfuscated(file_text("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), kKey)},
        {"word/fonts/font2.odttf", obfuscated(file_text("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), kKey)},
    });
}

// Resident memory in bytes once the allocator has given back what it holds for reuse
// (and, under the address sanitizer, the freed blocks it keeps in quarantine).
std::size_t resident_bytes() {
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::size_t size = 0;
    std::size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

TEST(LongDay, OpeningAndClosingThreeHundredDocumentsKeepsMemoryFlat) {
    test::TempFolder folder;
    const std::vector<std::uint8_t> document = document_with_embedded_faces();
    ASSERT_GT(document.size(), 500'000U);
    test::Frames frames;
    install_fonts(frames.context.text());
    frames.app.home.recent_folder = folder.path();
    std::size_t faces_after_tenth = 0;
    std::size_t memory_after_tenth = 0;
    for (int i = 1; i <= 300; ++i) {
        // Twenty files in turn; opening one closes the one before, as the window does.
        const std::filesystem::path path = folder.path() / ("Report " + std::to_string(i % 20) + ".docx");
        if (i <= 20)
            std::ofstream(path, std::ios::binary)
                .write(reinterpret_cast<const char*>(document.data()), static_cast<std::streamsize>(document.size()));
        frames.app.open_document(path);
        ASSERT_TRUE(frames.app.editor) << i << ": " << frames.app.error_message.value_or("");
        frames.frame();
        if (i == 10) {
            faces_after_tenth = frames.context.text().face_count();
            memory_after_tenth = resident_bytes();
        }
    }
    frames.app.editor.reset();
    frames.frame();
    EXPECT_EQ(frames.context.text().face_count(), faces_after_tenth);
    const std::size_t memory_after_last = resident_bytes();
    EXPECT_LE(memory_after_last * 10, memory_after_tenth * 13)
        << memory_after_tenth / 1024 << " KiB after the tenth, " << memory_after_last / 1024 << " KiB after the last";
}

}  // namespace
}  // namespace voru

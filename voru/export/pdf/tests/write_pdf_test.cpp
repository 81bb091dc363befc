/*
 * Checks the PDF writer from two sides: objects and offsets are read back from the bytes, and qpdf
 * and pdfinfo judge the same bytes as a file. The page tests build a PaintList, write it and pass
 * the result through expect_consistent_layout; those that then compare objects by number also fix
 * the order in which write_pdf adds them. The other tests hold the number, text and stream helpers
 * to fixed strings or to a second way of computing the result, snprintf for numbers and compress2
 * for streams.
 */
#include "voru/export/pdf/write_pdf.hpp"

#include "voru/export/pdf/tests/test_support.hpp"
#include "voru/export/pdf/tests/tools.hpp"
#include "voru/export/pdf/values.hpp"

#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <limits>

namespace voru {
namespace {

using test::written_objects;

PaintPage blank(float w, float h) {
    PaintPage page;
    page.width = w;
    page.height = h;
    return page;
}

// The cross-reference stream's entries against the objects' own offsets, and the tail.
void expect_consistent_layout(const std::string& pdf) {
    // A failed ASSERT leaves only this helper, and the calling test runs on. Searching backwards
    // from position 0 makes rfind a test of the prefix.
    ASSERT_EQ(pdf.rfind("%PDF-1.7\n%\xBB\xAD\xC0\xDE\n", 0), 0u);
    const auto objects = written_objects(pdf);
    const std::uint32_t xref = objects.rbegin()->first;
    const std::string data = test::stream_data(objects.at(xref).text, false);
    // Seven bytes for each object: one of type, four of offset, two of generation, as in /W [1 4
    // 2]. Object 0 has no entry, so object 3's fills bytes 14 to 20.
    ASSERT_EQ(data.size(), 7u * objects.size());
    std::uint32_t expected_number = 1;
    for (const auto& [number, object] : objects) {
        ASSERT_EQ(number, expected_number++);
        const std::size_t i = 7 * (number - 1);
        EXPECT_EQ(data[i], '\x01');
        std::size_t offset = 0;
        // The offset is big-endian. The cast keeps bytes from 0x80 up from turning negative: an
        // ending of 0x01 0x90 gives 1 * 256 + 144 = 400.
        for (int k = 1; k <= 4; ++k) offset = offset * 256 + static_cast<unsigned char>(data[i + k]);
        EXPECT_EQ(offset, object.offset) << "object " << number;
        EXPECT_EQ(data.substr(i + 5, 2), std::string(2, '\0'));
    }
    // startxref must hold the offset of the cross-reference object itself, and the file ends at
    // %%EOF without a newline.
    const std::string tail = "startxref\n" + std::to_string(objects.at(xref).offset) + "\n%%EOF";
    EXPECT_EQ(pdf.substr(pdf.size() - tail.size()), tail);
}

TEST(WritePdf, TheFileIsTheSameWhateverTheNumberOfThreads) {
    PaintList pages;
    for (int i = 0; i < 13; ++i) {
        PaintPage page = blank(612, 792);
        page.items.push_back(test::text_item("Page " + std::to_string(i) + " of thirteen", 72, 100, 12, 0));
        pages.push_back(std::move(page));
    }
    // The one-thread file is checked first, then serves as the reference; 32 threads are more than
    // there are pages.
    const std::string one = write_pdf(pages, "Threads", 1);
    expect_consistent_layout(one);
    for (unsigned threads : {2U, 4U, 32U, 0U}) EXPECT_EQ(write_pdf(pages, "Threads", threads), one) << threads;
    const test::PdfFile file("threads", one);
    EXPECT_EQ(file.run({"qpdf", "--check"}).status, 0);
}

TEST(WritePdf, EmptyPageListGivesRootCatalogInformationAndCrossReference) {
    const std::string pdf = write_pdf({}, "");
    expect_consistent_layout(pdf);
    const auto objects = written_objects(pdf);
    // Without pages only the fixed objects remain: page tree 1, catalog 2, information 3,
    // cross-reference 4. Hence /Size 5, one above the highest number, and /Length 28, four entries
    // of seven bytes.
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects.at(1).text, "<</Type /Pages /Kids [] /Count 0>>");
    EXPECT_EQ(objects.at(2).text, "<</Type /Catalog /Pages 1 0 R>>");
    EXPECT_EQ(objects.at(3).text, "<</Title <FEFF> /Producer <FEFF0056006F0072006C0061006E00200056006F00720075>>>");
    EXPECT_EQ(objects.at(4).text.substr(0, objects.at(4).text.find("\nstream")),
              "<</Root 2 0 R /Info 3 0 R /Type /XRef /Size 5 /W [1 4 2] /Index [1 4] /Length 28>>");
    // Poppler refuses a file without pages, so only qpdf checks this one.
    const test::PdfFile file("empty", pdf);
    EXPECT_EQ(file.run({"qpdf", "--check"}).status, 0);
}

TEST(WritePdf, OneBlankPageReadsBackWithItsSizeVersionProducerAndTitle) {
    const std::string title = "Q3 \xF0\x9F\x98\x80 report";  // U+1F600 in the middle
    const std::string pdf = write_pdf({blank(612, 792)}, title);
    expect_consistent_layout(pdf);
    const auto objects = written_objects(pdf);
    // The numbers follow write_pdf's order: page tree 1, content stream 2, page 3, catalog 4,
    // information 5, cross-reference 6.
    ASSERT_EQ(objects.size(), 6u);
    EXPECT_EQ(
        objects.at(2).text.substr(0, objects.at(2).text.find("\nstream")),
        "<</Filter /FlateDecode /Length " + std::to_string(test::stream_data(objects.at(2).text, false).size()) + ">>");
    EXPECT_EQ(test::stream_data(objects.at(2).text), "");
    EXPECT_EQ(objects.at(3).text,
              "<</Type /Page /Parent 1 0 R /MediaBox [0 0 612 792] /Contents 2 0 R /Resources <</ProcSet [/PDF /Text "
              "/ImageB /ImageC]>>>>");
    EXPECT_NE(objects.at(5).text.find("/Title <FEFF005100330020D83DDE000020007200650070006F00720074>"),
              std::string::npos);
    EXPECT_NE(objects.at(6).text.find("/Size 7 "), std::string::npos);

    const test::PdfFile file("blank", pdf);
    const auto check = file.run({"qpdf", "--check"});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("No syntax or stream encoding errors found"), std::string::npos);
    const auto info = file.run({"pdfinfo", "-enc", "UTF-8"});
    EXPECT_EQ(info.status, 0) << info.output;
    for (const std::string& line :
         std::vector<std::string>{"Pages:           1", "Page size:       612 x 792 pts (letter)",
                                  "PDF version:     1.7", "Producer:        Vorlan Voru", "Title:           " + title})
        EXPECT_NE(info.output.find(line), std::string::npos) << line << "\n" << info.output;
}

TEST(WritePdf, PagesOfDifferentSizesKeepTheirOwnMediaBoxes) {
    const std::string pdf = write_pdf({blank(612, 792), blank(595.2756f, 841.8898f)}, "Two");
    expect_consistent_layout(pdf);
    const auto objects = written_objects(pdf);
    // Each page takes two numbers, its content stream before itself: 2 and 3, then 4 and 5, so
    // Kids names 3 and 5.
    EXPECT_EQ(objects.at(1).text, "<</Type /Pages /Kids [3 0 R 5 0 R] /Count 2>>");
    EXPECT_NE(objects.at(5).text.find("/MediaBox [0 0 595.2756 841.8898]"), std::string::npos);
    const test::PdfFile file("two", pdf);
    EXPECT_EQ(file.run({"qpdf", "--check"}).status, 0);
    const auto info = file.run({"pdfinfo", "-f", "1", "-l", "2"});
    EXPECT_NE(info.output.find("Pages:           2"), std::string::npos) << info.output;
    EXPECT_NE(info.output.find("Page    2 size:  595.276 x 841.89 pts (A4)"), std::string::npos) << info.output;
}

TEST(PdfNumber, ThreeDecimalsTrimmedWithNegativeZeroAndNonFiniteAsZero) {
    // 0.0005f is no tie: the nearest float lies just above 0.0005, so it rounds up to 0.001.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {-0.0f, "0"},
        {3.14159f, "3.142"},
        {-2.5f, "-2.5"},
        {1000000.0f, "1000000"},
        {std::numeric_limits<float>::infinity(), "0"},
        {std::nanf(""), "0"},
        {-0.0001f, "0"},
        {0.0625f, "0.062"},
        {0.1875f, "0.188"},
        {1.0f / 255.0f, "0.004"},
        {2.0f / 3.0f, "0.667"},
        {12.0f, "12"},
        {0.0005f, "0.001"},
        {-0.0004f, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(pdf_number(c.value), c.text) << c.value;
    // Against the three-decimal form printed and trimmed: over floats of every magnitude,
    // over page-sized ones, and over sixteenths, whose thousandths end in exactly a half.
    const auto printed = [](float v) {
        // The largest float has 39 digits before the point; with a sign, the point, three decimals
        // and the closing null that is 45 bytes, within the 64.
        std::array<char, 64> buf{};
        std::snprintf(buf.data(), buf.size(), "%.3f", static_cast<double>(v));
        std::string s = buf.data();
        while (s.ends_with('0')) s.pop_back();
        if (s.ends_with('.')) s.pop_back();
        return s == "-0" ? std::string("0") : s;
    };
    // A fixed start and wrapping 32-bit arithmetic give the same values on every run, so the bits
    // printed by a failure can be tried again.
    std::uint32_t bits = 12345;
    for (int i = 0; i < 200000; ++i) {
        bits = bits * 1664525u + 1013904223u;
        const float v = std::bit_cast<float>(bits);
        // Some bit patterns are infinities or NaNs, which snprintf spells as words where
        // pdf_number writes 0, so they are passed over.
        if (std::isfinite(v)) ASSERT_EQ(pdf_number(v), printed(v)) << bits;
        // Read as signed and divided by 2^20, the bits give values from -2048 to 2048.
        const float on_page = static_cast<float>(static_cast<std::int32_t>(bits)) / 1048576.0f;
        ASSERT_EQ(pdf_number(on_page), printed(on_page)) << bits;
    }
    for (int k = -4000; k <= 4000; ++k) {
        // The odd numerators make every value a tie: 1/16 is 62.5 thousandths and goes down to the
        // even 62, 3/16 is 187.5 and goes up to 188.
        const float tie = static_cast<float>(2 * k + 1) / 16.0f;
        ASSERT_EQ(pdf_number(tie), printed(tie)) << k;
    }
    EXPECT_EQ(pdf_real_text(595.2756f), "595.2756");
    EXPECT_EQ(pdf_real_text(841.8898f), "841.8898");
    EXPECT_EQ(pdf_real_text(612.0f), "612");
}

// One compressor for many streams: each comes out whole and exactly as zlib's one-call
// compression at level 6 makes it, whatever came before it.
TEST(StreamCompressor, EveryStreamAsOneCallLevelSixMakesIt) {
    StreamCompressor compressor;
    std::string pseudo_random;
    for (std::uint32_t x = 1; pseudo_random.size() < 70000;)
        pseudo_random += static_cast<char>((x = x * 1103515245 + 12345) >> 24);
    // The long run comes first so that anything left over from it would show in the empty and
    // short streams after it. The pseudo-random bytes hardly shrink, so they give the longest
    // output.
    for (const std::string& data :
         {std::string(100000, 'q') + "tail", std::string(), std::string("BT /F0 12 Tf ET\n"), pseudo_random}) {
        // compress2 reads size as the room it has and overwrites it with the length it used, so
        // the string starts at the bound and is cut afterwards.
        uLongf size = compressBound(static_cast<uLong>(data.size()));
        std::string expected(size, '\0');
        ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(expected.data()), &size,
                            reinterpret_cast<const Bytef*>(data.data()), static_cast<uLong>(data.size()), 6),
                  Z_OK);
        expected.resize(size);
        EXPECT_EQ(compressor.compress(data), expected) << data.size() << " bytes";
    }
}

TEST(PdfTextString, Utf16WithByteOrderMarkAndSurrogatePairs) {
    // The length is given because the literal holds zero bytes, at which a plain C string would
    // end.
    EXPECT_EQ(pdf_text_string("Ab").bytes, std::string("\xFE\xFF\x00\x41\x00\x62", 6));
    EXPECT_EQ(utf16_hex("Q3 report"), "005100330020007200650070006F00720074");
    EXPECT_EQ(utf16_hex("\xF0\x9F\x98\x80"), "D83DDE00");
}

TEST(PdfObjects, NamesAndLiteralStringsAreEscaped) {
    PaintPage page = blank(100, 100);
    // The title goes out as hexadecimal; names and literal strings escape what they must.
    const std::string pdf = write_pdf({page}, "(a)\\");
    EXPECT_NE(pdf.find("<FEFF002800610029005C>"), std::string::npos);
    PdfDocument doc;
    // In the name, space, # and / become #20, #23 and #2F. In the literal string, parentheses and
    // the backslash gain a backslash and the newline becomes \012.
    doc.add(PdfDict{}.set("A B#/", pdf_name("x y(z)")).set("S", PdfString{"a(b)\\\n"}));
    EXPECT_NE(doc.serialise().find("<</A#20B#23#2F /x#20y#28z#29 /S (a\\(b\\)\\\\\\012)>>"), std::string::npos);
}

}  // namespace
}  // namespace voru

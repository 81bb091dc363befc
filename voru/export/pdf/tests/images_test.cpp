/*
 * Checks how pictures get into an exported PDF: placement and cropping, how PNG and JPEG bytes
 * become image objects, what is drawn for bytes that cannot be used, and how pages share a
 * picture. The pictures are built in memory, put on pages as paint items and passed to write_pdf,
 * except in the placement test, which calls write_image itself. Objects are then looked up by
 * number: a picture's objects come before the content stream and page object of the page that
 * first shows it. Several tests also have qpdf and the poppler tools read the file.
 */
#include "voru/export/pdf/images.hpp"

#include <gtest/gtest.h>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "voru/export/pdf/tests/test_support.hpp"
#include "voru/export/pdf/tests/tools.hpp"
#include "voru/export/pdf/write_pdf.hpp"

#include <stb/stb_image_write.h>

namespace voru {
namespace {

using test::image_item;
using test::written_objects;

// Callback for stb's writers, with the output string as context. An encoder may hand over its file
// in several pieces, so the bytes are appended, not assigned.
void append_bytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// A 2 by 2 RGBA picture, every pixel opaque but the last, which gets `last_alpha`.
std::string png(unsigned char last_alpha = 255, unsigned char red = 200) {
    // `red` changes the first pixel alone, which is enough to make a different file and so a
    // separate picture. `last_alpha` is the last of the 16 bytes.
    const unsigned char px[16] = {red, 0, 0, 255, 0, 200, 0, 255, 0, 0, 200, 255, 9, 9, 9, last_alpha};
    std::string out;
    // The final argument is the row stride: 2 pixels of 4 bytes.
    stbi_write_png_to_func(append_bytes, &out, 2, 2, 4, px, 8);
    return out;
}

// The marker segments of a JPEG file around a scan of one byte of data: enough for the
// embedding, which checks a JPEG's structure but never decodes it.
std::string jpeg(unsigned char frame, int components, bool adobe_before = false, bool adobe_after = false,
                 unsigned char precision = 8) {
    // An Adobe APP14 segment. Its length field, 14, counts itself but not the two marker bytes,
    // hence 16 in all; the size is passed because the data holds zero bytes. The literal is split
    // before "Adobe" since the A would otherwise be read as another digit of the \x0E escape.
    const std::string adobe(
        "\xFF\xEE\x00\x0E"
        "Adobe\x00\x64\x00\x00\x00\x00\x02",
        16);
    std::string out("\xFF\xD8", 2);
    if (adobe_before) out += adobe;
    // The frame header's length covers its own two bytes, the precision, height, width and
    // component count, then three bytes per component: 17 for three components.
    const int length = 8 + 3 * components;
    // Height comes before width in a frame header, so this declares a picture 40 wide and 30 high.
    out += {'\xFF', static_cast<char>(frame),     0, static_cast<char>(length), static_cast<char>(precision), 0, 30, 0,
            40,     static_cast<char>(components)};
    // Component number, sampling factors of 1 by 1, and quantisation table 0.
    for (int c = 0; c < components; ++c) out += {static_cast<char>(c + 1), 0x11, 0};
    if (adobe_after) out += adobe;
    // The scan header's length is 6 plus two bytes per component, 12 for three; the first three
    // bytes added after the component loop still belong to it, and 0x55 is the single byte of
    // data.
    out += {'\xFF', '\xDA', 0, static_cast<char>(6 + 2 * components), static_cast<char>(components)};
    for (int c = 0; c < components; ++c) out += {static_cast<char>(c + 1), 0};
    out += {0, 63, 0, 0x55};
    out += std::string("\xFF\xD9", 2);
    return out;
}

PaintPage page_with(std::vector<PaintItem> items, float height = 792) {
    PaintPage page;
    page.width = 612;
    page.height = height;
    page.items = std::move(items);
    return page;
}

std::string dict_of(const test::WrittenObject& object) { return object.text.substr(0, object.text.find("\nstream")); }

// The picture's object added to the export, as write_pdf adds it.
void add_picture(PdfExport& pdf, std::string_view bytes) {
    StreamCompressor compressor;
    // The entry is keyed by the picture's bytes. A test that calls write_image without write_pdf
    // has to make it beforehand.
    pdf.image_objects[bytes] =
        add_picture_objects(pdf.document, make_picture_objects(plan_picture(bytes, pdf.picture_budget), compressor));
}

TEST(PdfImages, PlacementClipsToTheFrameAndScalesTheCroppedPicture) {
    PdfExport pdf;
    PdfPage page;
    page.height = 792;
    const std::string picture = png();
    const std::string other = png(255, 10);
    add_picture(pdf, picture);
    add_picture(pdf, other);
    PaintImage image = std::get<PaintImage>(image_item(picture, 50, 100, 200, 100).kind);
    write_image(pdf, page, image);
    image.crop_left = 0.25f;
    write_image(pdf, page, image);
    image.crop_left = std::nanf("");
    image.crop_right = 1.5f;  // crops adding up to more than the whole still draw
    write_image(pdf, page, image);
    // PDF measures y from the bottom: 792 - 100 - 100 = 592. The clip stays on the frame while the
    // matrix grows: with a quarter cropped from the left, the full width is 200 / 0.75 = 266.667
    // and its left edge 50 - 0.25 * 266.667 = -16.667. In the third line the NaN crop counts as 0,
    // which leaves x at 50, and the visible share is held at 0.0001, so the width becomes 200 /
    // 0.0001 = 2000000.
    EXPECT_EQ(page.content,
              "q 50 592 200 100 re W n 200 0 0 100 50 592 cm /Im0 Do Q\n"
              "q 50 592 200 100 re W n 266.667 0 0 100 -16.667 592 cm /Im0 Do Q\n"
              "q 50 592 200 100 re W n 2000000 0 0 100 50 592 cm /Im0 Do Q\n");
    // Three drawings of one picture share a single name on the page; a second picture gets the
    // next one.
    ASSERT_EQ(page.images.size(), 1u);
    write_image(pdf, page, std::get<PaintImage>(image_item(other, 0, 0, 1, 1).kind));
    ASSERT_EQ(page.images.size(), 2u);
    EXPECT_EQ(page.images[1].name, "Im1");
}

TEST(PdfImages, PngsBecomeRgbWithASoftMaskOnlyForTransparency) {
    const std::string pdf =
        write_pdf({page_with({image_item(png(), 0, 0, 10, 10), image_item(png(128), 20, 0, 10, 10)})}, "");
    const auto objects = written_objects(pdf);
    // With `false`, stream_data gives the bytes as stored, which is what /Length has to count.
    EXPECT_EQ(dict_of(objects.at(2)),
              "<</Type /XObject /Subtype /Image /Width 2 /Height 2 /ColorSpace /DeviceRGB /BitsPerComponent 8 "
              "/Filter /FlateDecode /Length " +
                  std::to_string(test::stream_data(objects.at(2).text, false).size()) + ">>");
    // Three bytes per pixel, the alpha dropped. The explicit sizes here and for the mask give the
    // exact byte count, and this literal needs it because it contains zeros.
    EXPECT_EQ(test::stream_data(objects.at(2).text), std::string("\xC8\0\0\0\xC8\0\0\0\xC8\x09\x09\x09", 12));
    // The mask comes first, the image that uses it next.
    EXPECT_NE(dict_of(objects.at(3)).find("/ColorSpace /DeviceGray"), std::string::npos);
    // One alpha byte per pixel; 128 is 0x80.
    EXPECT_EQ(test::stream_data(objects.at(3).text), std::string("\xFF\xFF\xFF\x80", 4));
    EXPECT_NE(dict_of(objects.at(4)).find("/SMask 3 0 R /Length"), std::string::npos);
    EXPECT_NE(objects.at(6).text.find("/XObject <</Im0 2 0 R /Im1 4 0 R>>"), std::string::npos);

    const test::PdfFile file("png", pdf);
    EXPECT_EQ(file.run({"qpdf", "--check"}).status, 0);
    const auto list = file.run({"pdfimages", "-list"});
    EXPECT_EQ(list.status, 0) << list.output;
    EXPECT_NE(list.output.find("image       2     2  rgb     3   8  image  no         2  0"), std::string::npos)
        << list.output;
    // pdfimages lists a mask under the number of the image that uses it, so this row says 4
    // although the mask itself is object 3.
    EXPECT_NE(list.output.find("smask       2     2  gray    1   8  image  no         4  0"), std::string::npos)
        << list.output;
}

TEST(PdfImages, JpegFilesAreEmbeddedUnchangedWithTheirColourSpace) {
    const struct {
        std::string bytes;
        const char* space;
        // True where the dictionary must carry a Decode array that inverts all four components.
        // That takes a four-component file whose Adobe segment stands before the frame header.
        bool decode;
    } cases[] = {
        {jpeg(0xC0, 1), "DeviceGray", false},
        {jpeg(0xC0, 3), "DeviceRGB", false},
        {jpeg(0xC2, 3), "DeviceRGB", false},  // progressive
        {jpeg(0xC1, 4), "DeviceCMYK", false},
        {jpeg(0xC0, 4, true), "DeviceCMYK", true},
        {jpeg(0xC0, 4, false, true), "DeviceCMYK", false},  // Adobe segment after the frame
    };
    for (const auto& c : cases) {
        const auto objects = written_objects(write_pdf({page_with({image_item(c.bytes, 0, 0, 10, 10)})}, ""));
        const std::string dict = dict_of(objects.at(2));
        EXPECT_EQ(dict, std::string("<</Type /XObject /Subtype /Image /Width 40 /Height 30 /ColorSpace /") + c.space +
                            " /BitsPerComponent 8 /Filter /DCTDecode " +
                            (c.decode ? "/Decode [1 0 1 0 1 0 1 0] " : "") + "/Length " +
                            std::to_string(c.bytes.size()) + ">>");
        // Compared without decoding the stream, so the file has to be there byte for byte.
        EXPECT_EQ(test::stream_data(objects.at(2).text, false), c.bytes);
    }
}

// A 2 by 2 JPEG made by an encoder.
std::string encoded_jpeg() {
    // Three bytes per pixel, without alpha. Unlike the hand-built files, the result has the tables
    // and scan data that a real decoder needs.
    const unsigned char px[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9};
    std::string bytes;
    stbi_write_jpg_to_func(append_bytes, &bytes, 2, 2, 3, px, 90);
    return bytes;
}

TEST(PdfImages, RealJpegListsAsJpegImage) {
    const test::PdfFile file("jpeg", write_pdf({page_with({image_item(encoded_jpeg(), 0, 0, 10, 10)})}, ""));
    EXPECT_EQ(file.run({"qpdf", "--check"}).status, 0);
    const auto list = file.run({"pdfimages", "-list"});
    // The encoding column must say jpeg, which shows that the file was passed through and not
    // recompressed.
    EXPECT_NE(list.output.find("image       2     2  rgb     3   8  jpeg   no         2  0"), std::string::npos)
        << list.output;
}

TEST(PdfImages, UnusablePicturesDrawThePlaceholder) {
    std::string huge = png();
    // Width and height start at byte 16 of a PNG, after the 8-byte signature and the IHDR chunk's
    // length and type. 0xEA60 is 60000, so a tiny file claims 3.6 billion pixels.
    huge.replace(16, 8, std::string("\x00\x00\xEA\x60\x00\x00\xEA\x60", 8));  // 60000 by 60000 declared
    const std::string whole = jpeg(0xC0, 3);
    // Drops the end marker and the one byte of scan data, so the file stops right after the scan
    // header.
    const std::string scan_cut = whole.substr(0, whole.size() - 3);
    std::string segment_cut = whole;
    // Byte 5 is the low byte of the frame header's length. It now says 127, while the whole file
    // has 38 bytes.
    segment_cut[5] = 0x7F;  // the first segment runs past the end
    for (const std::string& bytes :
         {std::string("<svg/>"), std::string(), huge, jpeg(0xC3, 3),  // lossless: not embeddable, not decodable
          jpeg(0xC0, 3, false, false, 12), scan_cut, segment_cut, jpeg(0xC0, 2)}) {
        const auto objects = written_objects(write_pdf({page_with({image_item(bytes, 10, 20, 30, 40)})}, ""));
        EXPECT_EQ(objects.size(), 6u);
        // The picture yields no object, so object 2 is already the content stream. The box starts
        // at 792 - 20 - 40 = 732, and the outline is inset by half its width of 1, which keeps the
        // stroke inside the frame.
        EXPECT_EQ(test::stream_data(objects.at(2).text),
                  "q 0.945 0.961 0.976 rg 10 732 30 40 re f 0.886 0.91 0.941 RG 1 w 10.5 732.5 29 39 re S Q\n");
        EXPECT_EQ(objects.at(3).text.find("XObject"), std::string::npos);
    }
}

TEST(PdfImages, PicturesAndTextOnManyPagesWriteTheSameFileOnAnyNumberOfThreads) {
    // Pictures first shown on different pages, with and without transparency, a JPEG and
    // one that cannot be used, beside text in every face with a character only the
    // fallback face has, and a rotated text met again page after page (so that threads
    // find it in their caches or shape it afresh) whose glyphs the pages first use apart.
    const std::vector<std::string> pictures = {png(), png(128), encoded_jpeg(), std::string("<svg/>"), png(7, 40)};
    PaintList pages;
    for (std::size_t i = 0; i < 17; ++i) {
        std::vector<PaintItem> items;
        auto text = test::text_item("Page " + std::to_string(i) + (i % 4 == 3 ? " \u2603" : ""), 72, 100, 12,
                                    static_cast<std::uint8_t>(i % 4));
        std::get<PaintText>(text.kind).underline = i % 2 == 0;
        items.push_back(std::move(text));
        items.push_back(image_item(pictures[i % pictures.size()], 10, 10, 30, 20));
        if (i % 3 == 0) items.push_back(image_item(pictures[(i + 2) % pictures.size()], 50, 10, 30, 20));
        // Pages at index 1, 6, 11 and 16 get the rotated item: the first two share one text and
        // the last two another.
        if (i % 5 == 1) {
            const auto turned = std::make_shared<const PaintItem>(
                test::text_item(i < 10 ? "Turned \u2713 fjord" : "Turned quiz", 72, 300, 10, 1));
            items.push_back(PaintItem{PaintRotated{turned, 100, 300, 0}});
        }
        pages.push_back(page_with(std::move(items)));
    }
    // The single-threaded file is the reference that other thread counts must match byte for byte.
    // 32 is more threads than there are pages.
    const std::string one = write_pdf(pages, "Threads", 1);
    for (unsigned threads : {2U, 4U, 32U, 0U}) EXPECT_EQ(write_pdf(pages, "Threads", threads), one) << threads;
    const test::PdfFile file("threads", one);
    const auto check = file.run({"qpdf", "--check"});
    EXPECT_EQ(check.status, 0) << check.output;
    // The text inside the rotated item (turned by nothing, so that it reads back in
    // order) is on its pages, its fallback glyph with it.
    for (const auto& [page, words] : {std::pair{"2", "Turned \u2713 fjord"}, std::pair{"12", "Turned quiz"}}) {
        // pdftotext counts pages from 1, so pages 2 and 12 are the indexes 1 and 11 above.
        const auto text = test::run_tool({"pdftotext", "-enc", "UTF-8", "-f", page, "-l", page, file.path(), "-"});
        EXPECT_NE(text.output.find(words), std::string::npos) << page << ": " << text.output;
    }
    // Four usable pictures, two of them with a soft mask.
    int images = 0;
    // Soft masks are image objects as well, so they are part of this count.
    for (const auto& [n, o] : written_objects(one)) images += o.text.find("/Subtype /Image") != std::string::npos;
    EXPECT_EQ(images, 4 + 2);
}

TEST(PdfImages, OnePictureOnTwoPagesIsOneObjectNamedOnEach) {
    const std::string picture = png();
    const std::string pdf =
        write_pdf({page_with({image_item(picture, 0, 0, 10, 10), image_item(picture, 5, 5, 10, 10)}), page_with({}),
                   page_with({image_item(picture, 0, 0, 10, 10)})},
                  "");
    const auto objects = written_objects(pdf);
    int images = 0;
    for (const auto& [n, o] : objects) images += o.text.find("/Subtype /Image") != std::string::npos;
    EXPECT_EQ(images, 1);
    // Object 2 is the picture, followed by a content stream and a page object for each page, which
    // puts the pages at 4, 6 and 8. Names start again at Im0 on page 3, and the empty page lists
    // no pictures.
    EXPECT_NE(objects.at(4).text.find("/XObject <</Im0 2 0 R>>"), std::string::npos);
    EXPECT_NE(objects.at(8).text.find("/XObject <</Im0 2 0 R>>"), std::string::npos);
    EXPECT_EQ(objects.at(6).text.find("/XObject"), std::string::npos);
    const std::string content = test::stream_data(objects.at(3).text);
    // Each drawing is one line of content, so page 1 still draws the shared picture twice.
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 2);
    const test::PdfFile file("shared", pdf);
    const auto list = file.run({"pdfimages", "-list"});
    // The first two columns are the page and a running number from 0. Page 1 accounts for 0 and 1,
    // so the drawing on page 3 is number 2, again pointing at object 2.
    EXPECT_NE(list.output.find("   3     2 image       2     2  rgb     3   8  image  no         2  0"),
              std::string::npos)
        << list.output;
}

}  // namespace
}  // namespace voru

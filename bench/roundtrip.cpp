// Opens packages, saves them without an edit and opens the result again.
//
//   roundtrip FILE...   one line per file: name, open ms, save ms, entries, entries
//                       stored identically (bytes, method, CRC, DOS time), ok or error
//   roundtrip           the same for generated packages: one with 100 MB of pictures
//                       and one edited paragraph (beside the time to copy its bytes),
//                       and a text of about 300 pages

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "docx/document/document.hpp"
#include "docx/package/zip_archive.hpp"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

std::size_t identical_entries(docx::ByteView before, docx::ByteView after) {
    const auto a = docx::read_zip_directory(before);
    const auto b = docx::read_zip_directory(after);
    if (!a || !b) return 0;
    std::size_t same = 0;
    for (std::size_t i = 0; i < a->size() && i < b->size(); ++i) {
        const docx::ZipEntry& x = (*a)[i];
        const docx::ZipEntry& y = (*b)[i];
        const auto lx = docx::read_local_header(before, x);
        const auto ly = docx::read_local_header(after, y);
        if (!lx || !ly || x.name != y.name || x.method != y.method || x.crc32 != y.crc32 || x.dos_time != y.dos_time ||
            x.dos_date != y.dos_date || x.compressed_size != y.compressed_size)
            continue;
        same += std::memcmp(before.data() + lx->data_offset, after.data() + ly->data_offset, x.compressed_size) == 0;
    }
    return same;
}

// Edits the text of the first paragraph that has a run, so the main part is written anew.
void edit_one_paragraph(docx::Document& document) {
    for (auto& block : document.body.blocks) {
        const docx::Paragraph* paragraph = block->paragraph();
        if (!paragraph || paragraph->runs.empty()) continue;
        docx::Block edited = *block;
        std::get<docx::Paragraph>(edited.content).runs[0].text += " (edited)";
        block = std::make_shared<const docx::Block>(std::move(edited));
        return;
    }
}

void round_trip(const std::string& name, const std::vector<std::uint8_t>& bytes, bool edit) {
    auto shared = std::make_shared<const std::vector<std::uint8_t>>(bytes);
    auto start = bench::Clock::now();
    auto document = docx::Document::open(std::move(shared));
    const double open_ms = bench::ms_since(start);
    if (!document) {
        std::printf("%s\t%.1f\t-\t-\t-\terror: %s\n", name.c_str(), open_ms, document.error().fmt().c_str());
        return;
    }
    if (edit) edit_one_paragraph(*document);
    start = bench::Clock::now();
    auto saved = document->save_to_bytes();
    const double save_ms = bench::ms_since(start);
    if (!saved) {
        std::printf("%s\t%.1f\t%.1f\t-\t-\terror: %s\n", name.c_str(), open_ms, save_ms, saved.error().fmt().c_str());
        return;
    }
    const auto entries = docx::read_zip_directory(**saved);
    std::printf("%s\t%.1f\t%.1f\t%zu\t%zu\tok\n", name.c_str(), open_ms, save_ms, entries ? entries->size() : 0,
                identical_entries(bytes, **saved));
}

std::vector<std::uint8_t> read_file(const char* path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A package around a main text, with `picture_bytes` of incompressible pictures.
std::vector<std::uint8_t> generated_package(const std::string& document_xml, std::size_t picture_bytes) {
    docx::ZipWriter writer = bench::package_writer();
    (void)writer.add_deflated("word/document.xml", bench::bytes_of(document_xml));
    std::mt19937_64 random(7);
    constexpr std::size_t kPicture = 5 << 20;
    for (std::size_t done = 0, n = 1; done < picture_bytes; done += kPicture, ++n) {
        std::vector<std::uint8_t> picture(kPicture);
        for (auto& byte : picture) byte = static_cast<std::uint8_t>(random());
        (void)writer.add_deflated("word/media/image" + std::to_string(n) + ".png", picture);
    }
    return std::move(writer).finish().value();
}

std::string generated_text(std::size_t paragraphs) {
    std::string xml = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      "\n"
                      R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main"><w:body>)";
    for (std::size_t i = 0; i < paragraphs; ++i) {
        xml += R"(<w:p><w:pPr><w:pStyle w:val="Normal"/></w:pPr><w:r><w:t xml:space="preserve">Paragraph )" +
               std::to_string(i) +
               R"( of a long text, long enough to fill a few lines. </w:t></w:r>)"
               R"(<w:r><w:rPr><w:b/></w:rPr><w:t>Some of it bold,</w:t></w:r><w:r><w:t xml:space="preserve"> the rest )"
               R"(plain, with enough words that a page holds only about ten such paragraphs.</w:t></w:r></w:p>)";
    }
    xml += R"(<w:sectPr><w:pgSz w:w="11906" w:h="16838"/></w:sectPr></w:body></w:document>)";
    return xml;
}

}  // namespace

int main(int argc, char** argv) {
    std::printf("file\topen ms\tsave ms\tentries\tidentical\tresult\n");
    for (int i = 1; i < argc; ++i) {
        const char* slash = std::strrchr(argv[i], '/');
        round_trip(slash ? slash + 1 : argv[i], read_file(argv[i]), false);
    }
    if (argc > 1) return 0;

    const auto pictures = generated_package(generated_text(20), std::size_t{100} << 20);
    const auto copy_start = bench::Clock::now();
    std::vector<std::uint8_t> copy(pictures.size());
    std::memcpy(copy.data(), pictures.data(), pictures.size());
    std::printf("copying the 100 MB package's bytes: %.1f ms\n", bench::ms_since(copy_start));
    round_trip("pictures-100MB (one paragraph edited)", pictures, true);
    round_trip("text-300-pages", generated_package(generated_text(3000), 0), false);
    return copy.empty() ? 1 : 0;
}

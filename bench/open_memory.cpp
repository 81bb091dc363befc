// Peak memory of opening: generated packages are written to temporary files, and each
// is opened by this program run again in a child process, so that every figure is the
// peak of a process that did nothing but read the file and open it (and, for the
// pictures, show its first page in the page view).
//
//   open_memory              generates the packages and prints one line per case
//   open_memory open FILE    (the child) opens FILE and prints its figures
//   open_memory paint FILE   (the child) opens FILE, paints its first page and prints
//                            its figures

#include "bench/bench_package.hpp"
#include "bench/page_view_frames.hpp"
#include "bench/timing.hpp"
#include "docx/document/document.hpp"
#include "platform/image_textures.hpp"
#include "voru/layout/paint/pictures/picture_decoding.hpp"
#include "voru/shell/app/read_file.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

constexpr int kHugeSide = 10'000;
constexpr int kHugePictures = 8;

void append_be32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void append_png_chunk(std::string& png, std::string_view type, std::string_view data) {
    append_be32(png, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = png.size();
    png.append(type).append(data);
    append_be32(png, static_cast<std::uint32_t>(
                         crc32(0, reinterpret_cast<const Bytef*>(png.data() + start), static_cast<uInt>(png.size() - start))));
}

// A whole grey PNG of kHugeSide pixels a side, its rows deflated one by one.
std::string huge_png() {
    std::string header;
    append_be32(header, kHugeSide);
    append_be32(header, kHugeSide);
    header += std::string("\x08\x00\x00\x00\x00", 5);  // 8-bit grey
    z_stream stream{};
    deflateInit(&stream, 9);
    const std::string row(kHugeSide + 1, '\0');  // filter byte and pixels
    std::string data;
    std::vector<unsigned char> out(1 << 16);
    for (int y = 0; y < kHugeSide; ++y) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        stream.avail_in = static_cast<uInt>(row.size());
        const int flush = y + 1 == kHugeSide ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = out.data();
            stream.avail_out = static_cast<uInt>(out.size());
            deflate(&stream, flush);
            data.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    std::string png("\x89PNG\r\n\x1A\n", 8);
    append_png_chunk(png, "IHDR", header);
    append_png_chunk(png, "IDAT", data);
    append_png_chunk(png, "IEND", "");
    return png;
}

// The headers of a baseline JPEG of kHugeSide pixels a side and the first bytes of its
// scan: a file cut short, which a lenient decoder fills out to the whole canvas.
std::string cut_huge_jpeg() {
    std::string jpeg("\xFF\xD8", 2);
    jpeg += std::string("\xFF\xDB\x00\x43\x00", 5) + std::string(64, '\x01');
    jpeg += std::string("\xFF\xC0\x00\x0B\x08", 5);
    jpeg += {static_cast<char>(kHugeSide >> 8), static_cast<char>(kHugeSide & 0xFF),
             static_cast<char>(kHugeSide >> 8), static_cast<char>(kHugeSide & 0xFF), 1, 1, 0x11, 0};
    jpeg += std::string("\xFF\xC4\x00\x14\x00\x01", 6) + std::string(15, '\0') + std::string(1, '\0');
    jpeg += std::string("\xFF\xC4\x00\x14\x10\x01", 6) + std::string(15, '\0') + std::string(1, '\0');
    jpeg += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    jpeg += std::string(400, '\0');
    return jpeg;
}

// A whole grey baseline JPEG of `side` pixels a side.
std::string small_jpeg(int side) {
    const std::vector<unsigned char> pixels(std::size_t(side) * std::size_t(side), 128);
    std::string jpeg;
    stbi_write_jpg_to_func(
        [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); },
        &jpeg, side, side, 1, pixels.data(), 90);
    return jpeg;
}

// The time to refuse kHugePictures cut JPEGs next to the time to decode as many whole
// 64-pixel ones, the baseline.
void time_cut_jpegs() {
    const std::string cut = cut_huge_jpeg();
    const std::string small = small_jpeg(64);
    auto decode_each = [](const std::string& file) {
        int decoded = 0;
        for (int i = 0; i < kHugePictures; ++i) {
            voru::PictureBudget budget;
            decoded += voru::decode_picture({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()}, budget)
                           .has_value();
        }
        return decoded;
    };
    int refused = 0;
    const double cut_ms = bench::best_ms(3, [&] { refused = kHugePictures - decode_each(cut); });
    const double small_ms = bench::best_ms(3, [&] { (void)decode_each(small); });
    std::printf("eight cut 100-megapixel JPEGs: %d refused in %.3f ms; eight whole 64-pixel JPEGs decoded in %.3f ms; "
                "ratio %.2f\n",
                refused, cut_ms, small_ms, cut_ms / small_ms);
}

// A package of kHugePictures paragraphs, each an inch-square picture of its own part
// holding `picture`.
std::vector<std::uint8_t> pictures_package(const std::string& picture) {
    std::string xml(
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        R"(<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
        R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
        R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
        R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture"><w:body>)");
    std::string rels(R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)");
    docx::ZipWriter writer = bench::package_writer();
    for (int i = 0; i < kHugePictures; ++i) {
        const std::string id = "rId" + std::to_string(10 + i);
        xml += R"(<w:p><w:r><w:drawing><wp:inline><wp:extent cx="914400" cy="914400"/><a:graphic><a:graphicData>)"
               R"(<pic:pic><pic:blipFill><a:blip r:embed=")" +
               id + R"("/></pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
        rels += R"(<Relationship Id=")" + id +
                R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target="media/)" +
                std::to_string(i) + R"("/>)";
        (void)writer.add_deflated("word/media/" + std::to_string(i), bench::bytes_of(picture));
    }
    xml += bench::document_tail;
    rels += "</Relationships>";
    (void)writer.add_deflated("word/document.xml", bench::bytes_of(xml));
    (void)writer.add_deflated("word/_rels/document.xml.rels", bench::bytes_of(rels));
    return bench::finished_package(std::move(writer));
}

// Textures that keep a copy of every picture, as a renderer without memory of its own
// (a software one) keeps them.
class KeptTextures final : public platform::ImageTextures {
public:
    ImTextureID create(std::string_view, int width, int height, const std::uint8_t* rgba) override {
        kept_.emplace_back(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
        return reinterpret_cast<ImTextureID>(kept_.size());
    }
    std::size_t count() const { return kept_.size(); }

private:
    std::vector<std::vector<std::uint8_t>> kept_;
};

// A main part that is one run of `megabytes` MiB of text.
std::string one_long_run(std::size_t megabytes) {
    constexpr std::string_view kWords = "some words of a very long run of text ";
    const std::size_t size = megabytes << 20;
    std::string xml(bench::document_head);
    xml.reserve(size + 256);
    xml += "<w:p><w:r><w:t>";
    while (xml.size() < size) xml += kWords;
    xml += "</w:t></w:r></w:p>";
    xml += bench::document_tail;
    return xml;
}

std::string empty_paragraphs(std::size_t count) {
    std::string xml(bench::document_head);
    for (std::size_t i = 0; i < count; ++i) xml += "<w:p/>";
    xml += bench::document_tail;
    return xml;
}

// The child: opens the package and prints its peak memory next to the main part's size.
int open_file(const char* path, const char* name) {
    // Read as the program reads a file it opens: into a buffer of the file's size.
    auto read = voru::read_file(path);
    if (!read) {
        std::printf("%s\terror: %s\n", name, read.error().c_str());
        return 1;
    }
    auto bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(*read));
    const double before = bench::peak_rss_mib();
    const auto start = bench::Clock::now();
    auto document = docx::Document::open(bytes);
    const double ms = bench::ms_since(start);
    if (!document) {
        std::printf("%s\trefused in %.0f ms, peak RSS %.0f MiB: %s\n", name, ms, bench::peak_rss_mib(),
                    document.error().fmt().c_str());
        return 0;
    }
    const double inflated = static_cast<double>(document->body.source_size()) / (1 << 20);
    const double peak = bench::peak_rss_mib();
    std::printf("%s\t%zu\t%.1f\t%.0f\t%.0f\t%.2f\t%.0f\n", name, document->body.blocks.size(), inflated, before, peak,
                peak / inflated, ms);
    return 0;
}

// The child: opens the package and paints its first page in the page view, and prints
// its peak memory next to the pictures shown.
int paint_file(const char* path, const char* name) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto editor = voru::Editor::open(bytes, std::nullopt, "pictures.docx");
    if (!editor) {
        std::printf("%s\terror: %s\n", name, editor.error().c_str());
        return 1;
    }
    bench::PageViewFrames frames(*editor);
    auto textures = std::make_unique<KeptTextures>();
    const KeptTextures& kept = *textures;
    frames.state().pictures.uploader = std::move(textures);
    const auto start = bench::Clock::now();
    frames.frame(0);
    frames.frame(0);
    const double ms = bench::ms_since(start);
    std::printf("%s\t%llu pictures decoded, %zu shown\t%.0f\t%.0f\n", name,
                static_cast<unsigned long long>(frames.state().pictures.decodes), kept.count(), bench::peak_rss_mib(),
                ms);
    return 0;
}

// Writes the package to a temporary file and runs `mode` (open or paint) over it in a
// child process.
void measure(const char* name, const std::vector<std::uint8_t>& package, const char* mode = "open") {
    char path[] = "/tmp/open_memory_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, package.data(), package.size()) != static_cast<ssize_t>(package.size())) std::exit(1);
    close(fd);
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        execl("/proc/self/exe", "open_memory", mode, path, name, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    waitpid(child, &status, 0);
    unlink(path);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::printf("%s\tthe child failed\n", name);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string_view(argv[1]) == "open") return open_file(argv[2], argv[3]);
    if (argc == 4 && std::string_view(argv[1]) == "paint") return paint_file(argv[2], argv[3]);
    std::printf("case\tblocks\tmain part MiB\tRSS before MiB\tpeak RSS MiB\tpeak / main part\topen ms\n");
    measure("one 120 MiB run", bench::package_of(one_long_run(120)));
    measure("1,000,000 empty paragraphs", bench::package_of(empty_paragraphs(1'000'000)));
    measure("one 500 MiB run, past the main part's limit", bench::package_of(one_long_run(500)));
    std::printf("goals: one run under 4 x main part + 50 MB; empty paragraphs under 250 MB; 500 MiB refused in 2 s\n");
    std::printf("\n");
    time_cut_jpegs();
    std::printf("goal: eight cut JPEGs refused in under 1 s\n");
    std::printf("\ncase\tpictures\tpeak RSS MiB\tfirst frames ms\n");
    const std::vector<std::uint8_t> cut = pictures_package(cut_huge_jpeg());
    const std::vector<std::uint8_t> whole = pictures_package(huge_png());
    measure(("eight cut 100-megapixel JPEGs, " + std::to_string(cut.size()) + " bytes").c_str(), cut, "paint");
    measure(("eight whole 100-megapixel PNGs, " + std::to_string(whole.size()) + " bytes").c_str(), whole, "paint");
    std::printf("goal: pictures under the budget of decoded pictures (%zu MiB) + 300 MB\n",
                voru::PictureBudget::kBytes >> 20);
    return 0;
}

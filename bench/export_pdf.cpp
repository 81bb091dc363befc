// PDF export of whole documents: opened, laid out, painted and written.
//
// Usage: export_pdf FILE... --out DIR   writes DIR/NAME.pdf for each FILE
//        export_pdf [--out DIR]         the generated document (DIR receives export_pdf.pdf)
//
// The generated document holds about 300 A4 pages of paragraphs in the four faces
// (headings, underlined and struck runs) and 20 distinct pictures (15 PNG, 5 JPEG) used
// 100 times. The bench prints the time of each stage next to the same work at a third
// of the size, the peak memory, the whole export and each stage next to the same on one
// thread, and the image and font objects in the written file.

#include "bench/bench_package.hpp"
#include "bench/timing.hpp"
#include "platform/cores.hpp"
#include "platform/text_system.hpp"
#include "voru/export/pdf/document_pdf.hpp"
#include "voru/export/pdf/write_pdf.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace {

// Sizes the generated text, not the result: the page count printed later comes from the layout.
constexpr std::size_t kPages = 300;
constexpr std::size_t kPictures = 20;
// One use for every third page's worth, and five uses of each picture.
constexpr std::size_t kPictureUses = 100;
// Paragraphs per page of the generated document, found by laying it out.
constexpr std::size_t kParagraphsPerPage = 28;
constexpr int kRounds = 3;

// AVATAR has letter pairs that fonts commonly kern, and office, Waffle and fjord have ones they
// often join into ligatures.
const char* const kWords[] = {"export", "paragraph", "the",   "of",   "document", "a",      "measure", "line",
                              "text",   "and",       "width", "in",   "glyphs",   "page",   "to",      "picture",
                              "style",  "run",       "font",  "kern", "AVATAR",   "office", "Waffle",  "fjord"};

// The callback stb_image_write hands its output to. It may be called several times for one
// picture, so it appends; `context` must be the std::string that collects the file.
void append_bytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

// True for 3, 7, 11, 15 and 19. Both the encoder choice and the part's file extension come from
// here, so they agree.
bool is_jpeg(std::size_t picture) { return picture % 4 == 3; }

// 240 by 180 pixels each, every fourth PNG with a soft left edge.
std::vector<std::string> pictures() {
    std::vector<std::string> out;
    constexpr int w = 240, h = 180;
    for (std::size_t p = 0; p < kPictures; ++p) {
        std::vector<unsigned char> px(w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Four bytes a pixel, rows without padding, which is why the PNG writer gets a
                // stride of w * 4.
                unsigned char* q = &px[(y * w + x) * 4];
                // The terms in p make the pictures differ from each other; the casts wrap the sums
                // modulo 256.
                q[0] = static_cast<unsigned char>(x + p * 11);
                q[1] = static_cast<unsigned char>(y * 2 + p * 7);
                q[2] = static_cast<unsigned char>((x ^ y) + p);
                // Alpha climbs from 0 at x = 0 to 240 at x = 15 and is 255 from there on. It
                // applies to pictures 0, 4, 8, 12 and 16, none of which is a JPEG, a format
                // without alpha.
                q[3] = (p % 4 == 0 && x < 16) ? static_cast<unsigned char>(x * 16) : 255;
            }
        std::string bytes;
        if (is_jpeg(p))
            stbi_write_jpg_to_func(append_bytes, &bytes, w, h, 4, px.data(), 85);
        else
            stbi_write_png_to_func(append_bytes, &bytes, w, h, 4, px.data(), w * 4);
        out.push_back(std::move(bytes));
    }
    return out;
}

// Advances the caller's `seed` by one a word, so the next sentence starts from another place in
// the list. From seed 1, three words take the indexes 7, 27 % 24 = 3 and 47 % 24 = 23: "line of
// fjord". The same calls in the same order give the same text in each run.
std::string sentence(std::size_t& seed, std::size_t words) {
    std::string out;
    for (std::size_t i = 0; i < words; ++i) {
        if (i) out += ' ';
        out += kWords[(seed * 7 + i * 13 + seed / 5) % std::size(kWords)];
        ++seed;
    }
    return out;
}

// Both arguments go in as they stand, so `text` must hold no characters that XML reserves. The
// preserved space keeps the blank that callers put at the end of a run.
std::string run(std::string_view properties, const std::string& text) {
    return std::string("<w:r><w:rPr>").append(properties).append("</w:rPr><w:t xml:space=\"preserve\">") + text +
           "</w:t></w:r>";
}

// An inline picture of 2 by 1.5 inches from relationship rIdN, every fifth one cropped.
std::string picture_paragraph(std::size_t use) {
    // Because 5 divides kPictures, the cropped uses fall on the same pictures each time: rId1,
    // rId6, rId11 and rId16.
    const std::string crop = use % 5 == 0 ? R"(<a:srcRect l="10000"/>)" : "";
    return R"(<w:p><w:pPr><w:jc w:val="center"/></w:pPr><w:r><w:drawing><wp:inline>)"
           R"(<wp:extent cx="1828800" cy="1371600"/><a:graphic><a:graphicData><pic:pic><pic:blipFill>)"
           R"(<a:blip r:embed="rId)" +
           std::to_string(use % kPictures + 1) + R"("/>)" + crop +
           R"(</pic:blipFill></pic:pic></a:graphicData></a:graphic></wp:inline></w:drawing></w:r></w:p>)";
}

// Every paragraph's text differs, as in a real document; a heading starts each page's
// worth, and one picture paragraph goes with every third.
std::string document_text(std::size_t pages) {
    std::string xml(bench::document_head);
    // 12 is the length of "<w:document ", so the declarations land before the existing xmlns:w;
    // the last one ends in a space to keep them apart.
    xml.insert(xml.find("<w:document ") + 12,
               R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships" )"
               R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
               R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
               R"(xmlns:pic="http://schemas.openxmlformats.org/drawingml/2006/picture" )");
    std::size_t seed = 1;
    std::size_t uses = 0;
    // Multiplies before dividing: 100 pages get 100 * 100 / 300 = 33 uses, where dividing first
    // would give 0.
    const std::size_t use_target = kPictureUses * pages / kPages;
    for (std::size_t p = 0; p < pages; ++p) {
        xml += "<w:p>" + run(R"(<w:b/><w:sz w:val="32"/>)", "Part " + std::to_string(p + 1) + " " + sentence(seed, 3)) +
               "</w:p>";
        // Starts at 1 because the heading is the first of the 28 paragraphs.
        for (std::size_t i = 1; i < kParagraphsPerPage; ++i) {
            xml += "<w:p><w:pPr><w:jc w:val=\"both\"/></w:pPr>";
            xml += run("", sentence(seed, 14) + " ");
            // With the plain run before it this covers the four faces. The first match wins:
            // paragraph 9 fits both tests and is italic only.
            xml += run(i % 3 == 0 ? "<w:i/>" : i % 4 == 1 ? "<w:b/><w:i/>" : "<w:b/>", sentence(seed, 3) + " ");
            // Underlining is tested first, so paragraph 17, which fits both tests, is underlined
            // and not struck.
            xml += run(i % 5 == 2 ? "<w:u w:val=\"single\"/>" : i % 7 == 3 ? "<w:strike/>" : "", sentence(seed, 10));
            xml += "</w:p>";
        }
        // With 100 pages there are 34 candidates (0, 3, ... 99) for 33 uses; the limit leaves the
        // last one without a picture.
        if (p % 3 == 0 && uses < use_target) xml += picture_paragraph(uses++);
    }
    return xml + std::string(bench::document_tail);
}

// Relationship ids count from 1, as picture_paragraph expects. Targets are relative to the main
// part's folder, so "media/image1.png" is stored under "word/".
std::vector<std::uint8_t> generated_package(std::size_t pages, const std::vector<std::string>& images) {
    docx::ZipWriter writer = bench::package_writer();
    std::string rels =
        R"(<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)";
    for (std::size_t p = 0; p < images.size(); ++p) {
        const std::string part = "media/image" + std::to_string(p + 1) + (is_jpeg(p) ? ".jpeg" : ".png");
        rels += R"(<Relationship Id="rId)" + std::to_string(p + 1) +
                R"(" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/image" Target=")" +
                part + R"("/>)";
        (void)writer.add_deflated("word/" + part, bench::bytes_of(images[p]));
    }
    (void)writer.add_deflated("word/_rels/document.xml.rels", bench::bytes_of(rels + "</Relationships>"));
    (void)writer.add_deflated("word/document.xml", bench::bytes_of(document_text(pages)));
    return bench::finished_package(std::move(writer));
}

// The highest resident size the process has reached so far. It never falls, so the order of the
// measurements matters.
double peak_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// Searches the raw bytes, so it finds only what the file holds uncompressed.
std::size_t count_of(std::string_view pdf, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = pdf.find(what); at != std::string_view::npos; at = pdf.find(what, at + 1)) ++n;
    return n;
}

// A rotated item wraps another one, so this descends until it meets a text or some other kind.
// Face numbers above 3 count as face 0.
void collect_faces(const voru::PaintItem& item, std::set<std::uint8_t>& faces) {
    if (const auto* text = std::get_if<voru::PaintText>(&item.kind))
        faces.insert(text->face <= 3 ? text->face : 0);
    else if (const auto* rotated = std::get_if<voru::PaintRotated>(&item.kind); rotated && rotated->item)
        collect_faces(*rotated->item, faces);
}

// The faces the drawing's texts use.
std::set<std::uint8_t> used_faces(const voru::PaintList& drawing) {
    std::set<std::uint8_t> faces;
    for (const voru::PaintPage& page : drawing)
        for (const voru::PaintItem& item : page.items) collect_faces(item, faces);
    return faces;
}

// A failed open also shows up in the check after the write. The error is printed and the caller
// goes on.
void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) std::fprintf(stderr, "error: %s could not be written\n", path.c_str());
}

// An empty file gives an empty vector; nullopt means it could not be opened.
std::optional<std::vector<std::uint8_t>> read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The order must match the values of voru::PdfExportStage: times are stored by the enumerator's
// value and printed with the name at the same index.
constexpr std::array<const char*, 4> kStages = {"open", "layout", "paint", "write"};
constexpr auto kWriteStage = static_cast<std::size_t>(voru::PdfExportStage::Write);

// Each minimum is taken on its own, so the four stage times may come from different rounds and add
// up to less than total_ms.
struct Figures {
    std::array<double, 4> stage_ms{};  // the fastest round of each stage
    double total_ms = 0;  // the fastest whole round
    double peak_mib = 0;  // after the rounds
    voru::DocumentPdf pdf;  // of the last round
};

// Rounds of the export of `bytes` writing on `threads` threads (0: one per core), each in
// a fresh layout session so nothing is kept from the round before.
Figures measure(platform::TextSystem& text, const std::vector<std::uint8_t>& bytes, unsigned threads = 0) {
    Figures figures;
    // Infinity lets the first round's times replace the start values.
    figures.stage_ms.fill(std::numeric_limits<double>::infinity());
    figures.total_ms = std::numeric_limits<double>::infinity();
    for (int round = 0; round < kRounds; ++round) {
        voru::LayoutSession session(text);
        std::array<double, 4> ms{};
        const auto start = bench::Clock::now();
        auto last = start;
        auto pdf = voru::export_document_pdf(
            session, bytes, 1, "Export benchmark", voru::MarkupMode::NoMarkup,
            [&](voru::PdfExportStage stage) {
                // The time since the previous call, or since the start, is booked to the stage
                // named in this one, so the callback has to come at the end of each stage.
                const auto now = bench::Clock::now();
                ms[static_cast<std::size_t>(stage)] = std::chrono::duration<double, std::milli>(now - last).count();
                last = now;
            },
            threads);
        const double total = bench::ms_since(start);
        if (!pdf) {
            std::fprintf(stderr, "error: %s\n", pdf.error().c_str());
            std::exit(1);
        }
        for (std::size_t s = 0; s < ms.size(); ++s) figures.stage_ms[s] = std::min(figures.stage_ms[s], ms[s]);
        figures.total_ms = std::min(figures.total_ms, total);
        // Only the last round's file is kept, so no round runs beside an earlier one's.
        if (round + 1 == kRounds) figures.pdf = std::move(*pdf);
    }
    // Read after the last round, while that round's file is still held.
    figures.peak_mib = peak_mib();
    return figures;
}

int generated_document(const std::filesystem::path& out_dir) {
    const std::vector<std::string> images = pictures();
    // Both packages share the same 20 pictures, so the baseline is smaller in text and picture
    // uses, not in distinct pictures.
    const std::vector<std::uint8_t> third_bytes = generated_package(kPages / 3, images);
    const std::vector<std::uint8_t> bytes = generated_package(kPages, images);
    platform::TextSystem text;
    Figures third = measure(text, third_bytes);
    // The page count is copied out before the baseline's result is dropped, so that its drawing
    // and bytes are not held while the whole document is measured.
    const std::size_t third_pages = third.pdf.drawing.size();
    third.pdf = {};
    const Figures whole = measure(text, bytes);

    std::printf("generated document: %zu pages, package %.1f MiB; baseline %zu pages\n", whole.pdf.drawing.size(),
                static_cast<double>(bytes.size()) / (1024.0 * 1024.0), third_pages);
    for (std::size_t s = 0; s < kStages.size(); ++s)
        bench::print_scaling(kStages[s], "pages", kPages, whole.stage_ms[s], third.stage_ms[s]);
    bench::print_scaling("whole export", "pages", kPages, whole.total_ms, third.total_ms);
    // The baseline has to be measured first: after the larger document the process peak would
    // already hide it.
    std::printf("peak memory: %.1f MiB after the baseline, %.1f MiB after the whole (ratio %.2f)\n", third.peak_mib,
                whole.peak_mib, whole.peak_mib / third.peak_mib);

    // The whole export again, written on one thread: the same file, in more time.
    const Figures one_thread = measure(text, bytes, 1);
    std::printf(
        "whole export on %u threads: %.1f ms; on one thread %.1f ms (%.2fx faster); write %.1f ms against %.1f ms\n",
        platform::usable_cores(), whole.total_ms, one_thread.total_ms, one_thread.total_ms / whole.total_ms,
        whole.stage_ms[kWriteStage], one_thread.stage_ms[kWriteStage]);
    // Where the time on several threads goes: a stage that gains little runs mostly on one.
    for (std::size_t s = 0; s < kStages.size(); ++s)
        std::printf("  %s on %u threads %.1f ms, on one thread %.1f ms (%.2fx faster)\n", kStages[s],
                    platform::usable_cores(), whole.stage_ms[s], one_thread.stage_ms[s],
                    one_thread.stage_ms[s] / whole.stage_ms[s]);
    // Title, id and input are the same in both runs, so the number of threads is the only setting
    // that differs, and the bytes must be equal.
    if (one_thread.pdf.bytes != whole.pdf.bytes) {
        std::fprintf(stderr, "error: the file written on one thread differs from the one written on several\n");
        return 1;
    }

    const std::string& pdf = whole.pdf.bytes;
    const std::size_t masks = count_of(pdf, "/SMask ");
    // A soft mask is an image object too, so it matches the same text. 25 matches with 5 masks
    // leave 20 pictures.
    const std::size_t image_objects = count_of(pdf, "/Subtype /Image") - masks;
    // Type0 is the composite font at the top; its descendant font has another subtype and is not
    // counted twice.
    const std::size_t fonts = count_of(pdf, "/Subtype /Type0");
    const std::size_t faces = used_faces(whole.pdf.drawing).size();
    std::printf("file: %.1f MiB, %zu image objects (%zu pictures) and %zu soft masks, %zu fonts for %zu used faces\n",
                static_cast<double>(pdf.size()) / (1024.0 * 1024.0), image_objects, kPictures, masks, fonts, faces);
    // Written before the object counts are checked, so the file is there to look at when they
    // fail. Without a directory nothing is written.
    if (!out_dir.empty()) {
        std::filesystem::create_directories(out_dir);
        write_file(out_dir / "export_pdf.pdf", pdf);
    }
    // The pictures are used five times each, so a count above 20 would mean that repeated uses are
    // stored again.
    if (image_objects != kPictures || fonts != faces) {
        std::fprintf(stderr, "error: one image object per picture and one font per used face were expected\n");
        return 1;
    }
    return 0;
}

// A file that cannot be read or exported makes the status 1, and the others are still done.
int given_files(const std::vector<std::filesystem::path>& files, const std::filesystem::path& out_dir) {
    std::filesystem::create_directories(out_dir);
    platform::TextSystem text;
    // One session serves all the files, unlike in measure, so each document gets an id of its own.
    voru::LayoutSession session(text);
    int status = 0;
    std::uint64_t id = 1;
    for (const std::filesystem::path& file : files) {
        auto bytes = read_file(file);
        if (!bytes) {
            std::fprintf(stderr, "%s: the file could not be read\n", file.c_str());
            status = 1;
            continue;
        }
        // The time printed below leaves out reading the input but includes writing the PDF.
        const auto start = bench::Clock::now();
        auto pdf = voru::export_document_pdf(session, std::move(*bytes), id++, file.stem().string(),
                                             voru::MarkupMode::NoMarkup);
        if (!pdf) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), pdf.error().c_str());
            status = 1;
            continue;
        }
        // Named by the stem alone: a/x.docx and b/x.docx both go to x.pdf, and the later one
        // replaces the earlier.
        const std::filesystem::path out = out_dir / (file.stem().string() + ".pdf");
        write_file(out, pdf->bytes);
        std::printf("%s: %zu pages in %.2f ms -> %s\n", file.c_str(), pdf->drawing.size(), bench::ms_since(start),
                    out.c_str());
    }
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out_dir;
    std::vector<std::filesystem::path> files;
    for (int i = 1; i < argc; ++i) {
        // A trailing --out with nothing after it is taken as a file name, so without an earlier
        // --out DIR it leads to the usage message.
        if (std::string_view(argv[i]) == "--out" && i + 1 < argc)
            out_dir = argv[++i];
        else
            files.emplace_back(argv[i]);
    }
    // --out is optional only here; given files need a directory to go to.
    if (files.empty()) return generated_document(out_dir);
    if (out_dir.empty()) {
        std::fprintf(stderr, "usage: export_pdf FILE... --out DIR\n");
        return 2;
    }
    return given_files(files, out_dir);
}

// Writes the PDF of a generated export drawing: 300 A4 pages of text lines in the four
// faces (headings, underlined and struck runs), rules and shaded boxes, and 20 distinct
// pictures (15 PNG, 5 JPEG) used 100 times. Prints the time of each stage, the same work
// at a third of the pages as baseline, the objects in the file and the peak memory.
//
// Usage: export_pdf [--out DIR]   (DIR receives the written file, export_pdf.pdf)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include "bench/timing.hpp"
#include "voru/export/pdf/shaping_cache.hpp"
#include "voru/export/pdf/write_pdf.hpp"

#include <stb/stb_image_write.h>

namespace {

constexpr std::size_t kPages = 300;
constexpr std::size_t kPictures = 20;
constexpr std::size_t kPictureUses = 100;
constexpr std::size_t kLinesPerPage = 44;

const char* const kWords[] = {"export", "paragraph", "the",   "of",   "document", "a",      "measure", "line",
                              "text",   "and",       "width", "in",   "glyphs",   "page",   "to",      "picture",
                              "style",  "run",       "font",  "kern", "AVATAR",   "office", "Waffle",  "fjord"};

void append_bytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

std::vector<std::string> pictures() {
    std::vector<std::string> out;
    constexpr int w = 240, h = 180;
    for (std::size_t p = 0; p < kPictures; ++p) {
        std::vector<unsigned char> px(w * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                unsigned char* q = &px[(y * w + x) * 4];
                q[0] = static_cast<unsigned char>(x + p * 11);
                q[1] = static_cast<unsigned char>(y * 2 + p * 7);
                q[2] = static_cast<unsigned char>((x ^ y) + p);
                // Every fourth picture has a soft edge.
                q[3] = (p % 4 == 0 && x < 16) ? static_cast<unsigned char>(x * 16) : 255;
            }
        std::string bytes;
        if (p % 4 == 3)
            stbi_write_jpg_to_func(append_bytes, &bytes, w, h, 4, px.data(), 85);
        else
            stbi_write_png_to_func(append_bytes, &bytes, w, h, 4, px.data(), w * 4);
        out.push_back(std::move(bytes));
    }
    return out;
}

std::string sentence(std::size_t& seed, std::size_t words) {
    std::string out;
    for (std::size_t i = 0; i < words; ++i) {
        if (i) out += ' ';
        out += kWords[(seed * 7 + i * 13 + seed / 5) % std::size(kWords)];
        ++seed;
    }
    return out;
}

voru::PaintList paint_list(std::size_t pages, const std::vector<std::string>& images, bool text, bool pictures) {
    voru::PaintList list;
    std::size_t seed = 1;
    std::size_t uses = 0;
    const std::size_t use_target = kPictureUses * pages / kPages;
    for (std::size_t p = 0; p < pages; ++p) {
        voru::PaintPage page;
        page.width = 595.2756f;
        page.height = 841.8898f;
        if (text)
            for (std::size_t l = 0; l < kLinesPerPage; ++l) {
                voru::PaintText t;
                t.x = 72;
                t.y = 90 + static_cast<float>(l) * 15.5f;
                t.size = l == 0 ? 16 : 11;
                t.face = l == 0 ? 1 : static_cast<std::uint8_t>(l % 9 == 4 ? 2 : l % 13 == 6 ? 3 : 0);
                t.underline = l % 17 == 3;
                t.strike = l % 23 == 5;
                // Every line's text differs, as in a real document.
                t.text = std::to_string(p + 1) + "." + std::to_string(l + 1) + " " + sentence(seed, l == 0 ? 4 : 11);
                page.items.push_back({t});
                if (l % 11 == 10)
                    page.items.push_back({voru::PaintLine{72, t.y + 4, 523, t.y + 4, 0.5f, 0, 0, 0, l % 2 == 0}});
            }
        page.items.push_back({voru::PaintRect{72, 800, 451, 12, 230, 230, 240}});
        if (pictures && uses < use_target && p % 3 == 0) {
            for (int k = 0; k < 1 && uses < use_target; ++k, ++uses) {
                voru::PaintImage image;
                image.bytes = images[uses % images.size()];
                image.x = 300;
                image.y = 500;
                image.width = 200;
                image.height = 150;
                image.crop_left = uses % 5 == 0 ? 0.1f : 0.0f;
                page.items.push_back({image});
            }
        }
        list.push_back(std::move(page));
    }
    return list;
}

std::size_t count_of(const std::string& pdf, std::string_view what) {
    std::size_t n = 0;
    for (std::size_t at = pdf.find(what); at != std::string::npos; at = pdf.find(what, at + 1)) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path out_dir;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--out") out_dir = argv[i + 1];

    const std::vector<std::string> images = pictures();
    // Distribute 100 uses over 300 pages: one picture every third page, 20 distinct.
    voru::PaintList full, third;
    const double build_ms = bench::time_ms([&] { full = paint_list(kPages, images, true, true); });
    third = paint_list(kPages / 3, images, true, true);
    std::printf("build paint list: %zu pages %.2f ms\n", kPages, build_ms);

    std::string pdf;
    // The first export shapes every text (the cache holds 4,000 entries and is emptied
    // whole beyond that, so a 300-page run always shapes most of its texts again).
    const double cold_ms = bench::time_ms([&] { pdf = voru::write_pdf(full, "Export benchmark"); });
    const double full_ms = bench::best_ms(3, [&] { pdf = voru::write_pdf(full, "Export benchmark"); });
    const double third_ms = bench::best_ms(3, [&] { voru::write_pdf(third, "Export benchmark"); });
    std::printf("write_pdf first run: %zu pages %.2f ms\n", kPages, cold_ms);
    bench::print_scaling("write_pdf", "pages", kPages, full_ms, third_ms);

    // Stages apart: text alone (shaping, glyph arrays, fonts) and pictures alone.
    const voru::PaintList text_only = paint_list(kPages, images, true, false);
    const voru::PaintList pictures_only = paint_list(kPages, images, false, true);
    const double text_ms = bench::best_ms(3, [&] { voru::write_pdf(text_only, ""); });
    const double pictures_ms = bench::best_ms(3, [&] { voru::write_pdf(pictures_only, ""); });
    std::printf("stage text and fonts: %.2f ms (%.2f of the whole)\n", text_ms, text_ms / full_ms);
    std::printf("stage pictures: %.2f ms (%.2f of the whole)\n", pictures_ms, pictures_ms / full_ms);

    if (!out_dir.empty()) {
        std::filesystem::create_directories(out_dir);
        const double save_ms =
            bench::time_ms([&] { std::ofstream(out_dir / "export_pdf.pdf", std::ios::binary) << pdf; });
        std::printf("stage file written: %.2f ms\n", save_ms);
    }
    const std::size_t masks = count_of(pdf, "/SMask ");
    std::printf("file: %.1f MiB, %zu image objects and %zu soft masks, %zu fonts, shaping cache %zu entries\n",
                static_cast<double>(pdf.size()) / (1024.0 * 1024.0), count_of(pdf, "/Subtype /Image") - masks, masks,
                count_of(pdf, "/Subtype /Type0"), voru::shaping_cache_size());
    std::printf("peak memory: %.1f MiB\n", bench::peak_rss_mib());
    return 0;
}

#include "voru/export/pdf/write_pdf.hpp"

#include "platform/cores.hpp"
#include "voru/export/pdf/content.hpp"
#include "voru/export/pdf/export_state.hpp"
#include "voru/export/pdf/fonts.hpp"
#include "voru/export/pdf/images.hpp"
#include "voru/export/pdf/values.hpp"

namespace voru {

using platform::run_on_threads;

namespace {

struct PendingPage {
    std::uint32_t object = 0;
    std::vector<ImageResource> images;
    std::set<std::uint8_t> faces;
};

PdfDict resources(const PendingPage& page, const std::map<std::uint8_t, std::uint32_t>& face_fonts) {
    PdfDict dict;
    dict.set("ProcSet", PdfArray{pdf_name("PDF"), pdf_name("Text"), pdf_name("ImageB"), pdf_name("ImageC")});
    PdfDict fonts;
    for (std::uint8_t face : page.faces)
        if (auto it = face_fonts.find(face); it != face_fonts.end())
            fonts.set(std::string(1, 'F').append(std::to_string(face)), PdfRef{it->second});
    if (!fonts.entries.empty()) dict.set("Font", std::move(fonts));
    if (!page.images.empty()) {
        PdfDict xobjects;
        for (const auto& image : page.images) xobjects.set(image.name, PdfRef{image.object});
        dict.set("XObject", std::move(xobjects));
    }
    return dict;
}

// What a thread making pictures and shaping pages keeps: its compressor, and its shaper
// with fonts and a cache of its own. Each thread making streams has a compressor of its
// own: zlib's output depends on the input alone, so the file is the same whatever the
// number of threads.
struct PictureAndPageTools {
    StreamCompressor compressor;
    PageShaper shaper;
};

// What a thread writing pages keeps: its compressor, and the room of the content it
// wrote last, so that a page's content seldom grows into new memory.
struct PageWriter {
    StreamCompressor compressor;
    std::string content;
};

}  // namespace

std::string write_pdf(const PaintList& pages, std::string_view title, unsigned threads) {
    PdfExport pdf;

    // Page by page in order, the pictures first shown there, admitted in that order so that
    // the budget of decoded pictures runs out at the same picture whatever the threads.
    std::vector<std::vector<std::string_view>> new_pictures;
    new_pictures.reserve(pages.size());
    std::vector<PlannedPicture> pictures;
    for (const PaintPage& page : pages) {
        new_pictures.push_back(admit_page_pictures(pdf, page.items));
        for (std::string_view bytes : new_pictures.back()) pictures.push_back(plan_picture(bytes, pdf.picture_budget));
    }

    // The pictures are made and the pages shaped on every thread, the pictures first.
    std::vector<PictureObjects> picture_objects(pictures.size());
    std::vector<PagePlan> plans(pages.size());
    run_on_threads(
        pictures.size() + pages.size(), threads, [] { return PictureAndPageTools{}; },
        [&](PictureAndPageTools& tools, std::size_t i) {
            if (i < pictures.size())
                picture_objects[i] = make_picture_objects(pictures[i], tools.compressor);
            else
                plans[i - pictures.size()] = tools.shaper.shape(pages[i - pictures.size()].items);
        });

    // Page by page in order, what makes the file's numbering: glyphs numbered as the pages
    // first use them; each page's new pictures, then its content stream (filled below),
    // then its page.
    std::vector<PendingPage> pending(pages.size());
    std::vector<PdfIndirect*> contents(pages.size());
    std::size_t next_picture = 0;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        admit_page_glyphs(pdf, plans[i]);
        for (std::string_view bytes : new_pictures[i])
            pdf.image_objects[bytes] = add_picture_objects(pdf.document, std::move(picture_objects[next_picture++]));
        const std::uint32_t content = pdf.document.add_stream(PdfDict{}, {});
        contents[i] = &pdf.document.at(content);
        pending[i].object =
            pdf.document.add(PdfDict{}
                                 .set("Type", pdf_name("Page"))
                                 .set("Parent", PdfRef{1})
                                 .set("MediaBox", PdfArray{0, 0, PdfReal{pages[i].width}, PdfReal{pages[i].height}})
                                 .set("Contents", PdfRef{content}));
    }
    picture_objects.clear();
    new_pictures.clear();

    // Each face's font subset and compressed, and each page's content written and
    // compressed, on every thread, the fonts first; then the fonts are added in order.
    std::vector<const std::pair<const std::uint8_t, FaceGlyphs>*> records;
    for (const auto& record : pdf.face_records) records.push_back(&record);
    std::vector<std::optional<FaceFont>> fonts(records.size());
    run_on_threads(
        records.size() + pages.size(), threads, [] { return PageWriter{}; },
        [&](PageWriter& writer, std::size_t task) {
            if (task < records.size()) {
                fonts[task] = make_face_font(writer.compressor, records[task]->first, records[task]->second);
                return;
            }
            const std::size_t i = task - records.size();
            PdfPage page;
            page.height = pages[i].height;
            page.content = std::move(writer.content);
            page.content.clear();
            write_page_content(pdf, plans[i], page, pages[i].items);
            plans[i] = {};
            PdfIndirect& stream = *contents[i];
            stream.stream = writer.compressor.compress(page.content);
            writer.content = std::move(page.content);
            const auto length = static_cast<std::int64_t>(stream.stream->size());
            std::get<PdfDict>(stream.value.value).set("Filter", pdf_name("FlateDecode")).set("Length", length);
            pending[i].images = std::move(page.images);
            pending[i].faces = std::move(page.faces);
        });
    std::map<std::uint8_t, std::uint32_t> face_fonts;
    for (std::optional<FaceFont>& font : fonts)
        if (font) face_fonts[font->face] = add_face_font(pdf.document, std::move(*font));

    PdfArray kids;
    for (const PendingPage& page : pending) {
        std::get<PdfDict>(pdf.document.at(page.object).value.value).set("Resources", resources(page, face_fonts));
        kids.push_back(PdfRef{page.object});
    }
    const auto count = static_cast<std::int64_t>(kids.size());
    pdf.document.put(1, PdfDict{}.set("Type", pdf_name("Pages")).set("Kids", std::move(kids)).set("Count", count));
    const std::uint32_t catalog = pdf.document.add(PdfDict{}.set("Type", pdf_name("Catalog")).set("Pages", PdfRef{1}));
    const std::uint32_t info = pdf.document.add(
        PdfDict{}.set("Title", pdf_text_string(title)).set("Producer", pdf_text_string("Vorlan Voru")));
    pdf.document.set_trailer("Root", PdfRef{catalog});
    pdf.document.set_trailer("Info", PdfRef{info});
    return pdf.document.serialise(threads);
}

}  // namespace voru

#include "voru/export/pdf/write_pdf.hpp"

#include "voru/export/pdf/content.hpp"
#include "voru/export/pdf/export_state.hpp"
#include "voru/export/pdf/values.hpp"

#include <algorithm>
#include <atomic>
#include <thread>

namespace voru {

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

// Compresses the streams of the given objects in place, each with the Filter and Length
// its dictionary then needs. Streams are shared out one at a time, each thread with a
// compressor of its own; zlib's output depends on the input alone, so the file is the same
// whatever the number of threads.
void compress_streams(PdfDocument& document, const std::vector<std::uint32_t>& objects, unsigned threads) {
    if (threads == 0) threads = std::max(1U, std::thread::hardware_concurrency());
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, objects.size()));
    std::vector<PdfIndirect*> streams;
    streams.reserve(objects.size());
    for (std::uint32_t number : objects) streams.push_back(&document.at(number));
    std::atomic<std::size_t> next{0};
    const auto work = [&] {
        StreamCompressor compressor;
        for (std::size_t i = next++; i < streams.size(); i = next++) {
            PdfIndirect& stream = *streams[i];
            *stream.stream = compressor.compress(*stream.stream);
            const auto length = static_cast<std::int64_t>(stream.stream->size());
            std::get<PdfDict>(stream.value.value).set("Filter", pdf_name("FlateDecode")).set("Length", length);
        }
    };
    std::vector<std::jthread> helpers;
    for (unsigned t = 1; t < threads; ++t) helpers.emplace_back(work);
    work();
}

}  // namespace

std::string write_pdf(const PaintList& pages, std::string_view title, unsigned threads) {
    PdfExport pdf;
    std::vector<PendingPage> pending;
    pending.reserve(pages.size());
    std::vector<std::uint32_t> page_streams;
    page_streams.reserve(pages.size());
    for (const PaintPage& page : pages) {
        PdfPage values;
        values.height = page.height;
        write_page_content(pdf, values, page.items);
        // Numbered now, compressed with the others once every page is written.
        const std::uint32_t contents = pdf.document.add_stream(PdfDict{}, std::move(values.content));
        page_streams.push_back(contents);
        const std::uint32_t page_object =
            pdf.document.add(PdfDict{}
                                 .set("Type", pdf_name("Page"))
                                 .set("Parent", PdfRef{1})
                                 .set("MediaBox", PdfArray{0, 0, PdfReal{page.width}, PdfReal{page.height}})
                                 .set("Contents", PdfRef{contents}));
        pending.push_back({page_object, std::move(values.images), std::move(values.faces)});
    }
    compress_streams(pdf.document, page_streams, threads);

    std::map<std::uint8_t, std::uint32_t> face_fonts;
    for (const auto& [face, record] : pdf.face_records)
        if (auto font = embed_face_font(pdf.document, pdf.compressor, face, record)) face_fonts[face] = *font;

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
    return pdf.document.serialise();
}

}  // namespace voru

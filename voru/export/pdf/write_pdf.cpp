#include "voru/export/pdf/write_pdf.hpp"

#include "voru/export/pdf/content.hpp"
#include "voru/export/pdf/export_state.hpp"
#include "voru/export/pdf/values.hpp"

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

}  // namespace

std::string write_pdf(const PaintList& pages, std::string_view title) {
    PdfExport pdf;
    std::vector<PendingPage> pending;
    pending.reserve(pages.size());
    for (const PaintPage& page : pages) {
        PdfPage values;
        values.height = page.height;
        write_page_content(pdf, values, page.items);
        std::string data = pdf.compressor.compress(values.content);
        const auto length = static_cast<std::int64_t>(data.size());
        const std::uint32_t contents = pdf.document.add_stream(
            PdfDict{}.set("Filter", pdf_name("FlateDecode")).set("Length", length), std::move(data));
        const std::uint32_t page_object =
            pdf.document.add(PdfDict{}
                                 .set("Type", pdf_name("Page"))
                                 .set("Parent", PdfRef{1})
                                 .set("MediaBox", PdfArray{0, 0, PdfReal{page.width}, PdfReal{page.height}})
                                 .set("Contents", PdfRef{contents}));
        pending.push_back({page_object, std::move(values.images), std::move(values.faces)});
    }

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

#pragma once
// A body whose paragraphs kept as written (a tracked formatting change, a tracked
// paragraph mark, a move, a formatting change beside a deletion) stand among plain
// ones, each holding the word "lumen"; and the texts its export paints, as a reader of
// the printed page finds them.

#include "platform/text_system.hpp"
#include "voru/export/export_drawing.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <string>
#include <variant>
#include <vector>

namespace voru::test {

inline const std::string kLumenPlain = R"(<w:p><w:r><w:t>lumen one and lumen two</w:t></w:r></w:p>)";
inline const std::string kLumenFormatChange =
    R"(<w:p><w:r><w:rPr><w:b/><w:rPrChange w:id="1" w:author="A" w:date="2024-01-01T00:00:00Z"><w:rPr/>)"
    R"(</w:rPrChange></w:rPr><w:t>bold lumen here</w:t></w:r><w:r><w:t xml:space="preserve"> and lumen</w:t></w:r></w:p>)";
inline const std::string kLumenMark =
    R"(<w:p><w:pPr><w:rPr><w:ins w:id="2" w:author="A" w:date="2024-01-01T00:00:00Z"/></w:rPr></w:pPr>)"
    R"(<w:r><w:t>marked lumen</w:t></w:r></w:p>)";
inline const std::string kLumenMove =
    R"(<w:p><w:moveToRangeStart w:id="3" w:author="A" w:name="move1"/>)"
    R"(<w:moveTo w:id="4" w:author="A"><w:r><w:t>moved lumen</w:t></w:r></w:moveTo>)"
    R"(<w:moveToRangeEnd w:id="3"/></w:p>)";
// The deleted "lumen" is no longer the document's: found, counted and painted nowhere.
inline const std::string kLumenFormatChangeAndDeletion =
    R"(<w:p><w:r><w:rPr><w:i/><w:rPrChange w:id="5" w:author="A"><w:rPr/></w:rPrChange></w:rPr>)"
    R"(<w:t xml:space="preserve">kept lumen </w:t></w:r><w:del w:id="6" w:author="A"><w:r>)"
    R"(<w:delText>lumen gone</w:delText></w:r></w:del></w:p>)";
inline const std::string kLumenPlainWithDeletion =
    R"(<w:p><w:r><w:t xml:space="preserve">last lumen </w:t></w:r><w:del w:id="7" w:author="A"><w:r>)"
    R"(<w:delText>lumen</w:delText></w:r></w:del></w:p>)";

// Eight findable occurrences: three in plain paragraphs, five in kept ones.
inline const std::string kLumenBody = kLumenPlain + kLumenFormatChange + kLumenMark + kLumenMove +
                                      kLumenFormatChangeAndDeletion + kLumenPlainWithDeletion;

// Every text the export of the document paints, tracked deletions hidden as on a
// printed page, page by page in painting order.
inline std::vector<std::string> painted_texts(const docx::Document& document) {
    platform::TextSystem text_system;
    LayoutSession session{text_system};
    std::vector<std::string> texts;
    for (const PaintPage& page : paint_document_for_export(session, document, 1, 1, MarkupMode::NoMarkup))
        for (const PaintItem& item : page.items)
            if (const auto* text = std::get_if<PaintText>(&item.kind)) texts.push_back(text->text);
    return texts;
}

}  // namespace voru::test

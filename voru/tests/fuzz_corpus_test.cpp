// Replays the committed corpora of the application's fuzz targets through their entry
// points, so every input the fuzzers found worth keeping stays covered by the ordinary
// test run.

#include "docx/tests/fuzz/corpus_replay.hpp"
#include "voru/tests/fuzz/document_pipeline.hpp"
#include "voru/tests/fuzz/picture_decoding.hpp"
#include "voru/tests/fuzz/text_shaping.hpp"

namespace voru {
namespace {

void replay(const char* name, const std::function<void(std::string_view)>& run) {
    docx::test::replay_corpus(VORU_TEST_DATA, name, run);
}

TEST(FuzzCorpus, EveryDocumentPagesInputRunsClean) { replay("document_pages", fuzz::run_document_pages); }

TEST(FuzzCorpus, EveryDocumentPdfInputRunsClean) { replay("document_pdf", fuzz::run_document_pdf); }

TEST(FuzzCorpus, EveryPictureInputRunsClean) { replay("picture_decoding", fuzz::run_picture_decoding); }

TEST(FuzzCorpus, EveryTextShapingInputRunsClean) { replay("text_shaping", fuzz::run_text_shaping); }

}  // namespace
}  // namespace voru

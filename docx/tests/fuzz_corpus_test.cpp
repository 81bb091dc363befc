// Replays the committed fuzz corpora through the fuzz targets' entry points, so every
// input the fuzzers found worth keeping stays covered by the ordinary test run.

#include "docx/tests/fuzz/body_reader.hpp"
#include "docx/tests/fuzz/corpus_replay.hpp"
#include "docx/tests/fuzz/fragment_readers.hpp"
#include "docx/tests/fuzz/package_reader.hpp"

namespace docx {
namespace {

void replay(const char* name, const std::function<void(std::string_view)>& run) {
    test::replay_corpus(VORU_TEST_DATA, name, run);
}

TEST(FuzzCorpus, EveryFragmentReaderInputRunsClean) { replay("fragment_readers", fuzz::run_fragment_readers); }

TEST(FuzzCorpus, EveryPackageInputRunsClean) { replay("package", fuzz::run_package); }

TEST(FuzzCorpus, EveryBodyInputRunsClean) { replay("body", fuzz::run_body); }

}  // namespace
}  // namespace docx

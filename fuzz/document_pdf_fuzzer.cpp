// libFuzzer entry point for exporting a document to PDF in memory.

#include "voru/tests/fuzz/document_pipeline.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voru::fuzz::run_document_pdf(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

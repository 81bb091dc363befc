// libFuzzer entry point for laying out and paginating a document (the page summary's path).

#include "voru/tests/fuzz/document_pipeline.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    voru::fuzz::run_document_pages(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

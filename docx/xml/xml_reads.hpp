#pragma once
// How often this thread has read XML text through the lexer, counted in the Debug build
// only (DOCX_COUNT_XML_READS): tests show with it that a piece of work reads no XML.
// Elsewhere counting compiles to nothing.

#include <cstdint>

namespace docx {

#ifdef DOCX_COUNT_XML_READS
void count_xml_read();
std::uint64_t xml_reads();
#else
inline void count_xml_read() {}
#endif

}  // namespace docx

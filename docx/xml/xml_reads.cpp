#include "docx/xml/xml_reads.hpp"

namespace docx {

#ifdef DOCX_COUNT_XML_READS

namespace {

// Per thread, so that tests running side by side do not see each other's reads.
thread_local std::uint64_t reads = 0;

}  // namespace

void count_xml_read() { ++reads; }

std::uint64_t xml_reads() { return reads; }

#endif

}  // namespace docx

#pragma once
// The document name a recovered copy opens under.

#include <filesystem>
#include <string>

namespace voru {

// The copy's file stem without its " (AutoRecover ...)" tail, as a .docx name:
// "Report (AutoRecover 3).docx" gives "Report.docx", "Notes.txt" gives "Notes.docx", and
// a path without a file name (or with a stem that is not UTF-8) gives "Document1.docx".
std::string autorecover_file_name(const std::filesystem::path& path);

}  // namespace voru

#pragma once
// The names of AutoRecover copies, the document name a recovered copy opens under, and
// the stem other files are proposed by.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace voru {

// The document's name with every trailing ".docx" taken off ("Report.docx.docx" gives
// "Report"); the name the copies, the PDF, template and PNG are proposed by.
std::string file_stem(std::string_view display_name);

// The copy's file stem without its " (AutoRecover ...)" tail, as a .docx name:
// "Report (AutoRecover 3).docx" gives "Report.docx", "Notes.txt" gives "Notes.docx", and
// a path without a file name (or with a stem that is not UTF-8) gives "Document1.docx".
std::string autorecover_file_name(const std::filesystem::path& path);

// This run's mark in copy names: its start time in seconds and its process id. Document
// ids start again in every run, so without it a new run would write over the copy a
// crashed run left.
const std::string& autorecover_run_mark();

// The copy's file name for a document: "{stem} (AutoRecover {run}-{id}).docx", the stem
// being the display name without its trailing ".docx"s, with "/", ":" and "\" made "-",
// control characters dropped, and cut so that the whole name fits a file name.
std::string autorecover_copy_name(std::string_view display_name, std::string_view run, std::uint64_t document_id);

// Whether a file name is shaped like a copy's name.
bool is_autorecover_copy_name(std::string_view name);

}  // namespace voru

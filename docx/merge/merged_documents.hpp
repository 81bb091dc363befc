#pragma once
// A letter turned into merged text: one copy per ticked recipient, each after a
// section break, for "Edit individual documents"; or one recipient's values shown in
// the letter with its fields kept, for the preview. Everything works on the text of
// document.xml.

#include "docx/document/document.hpp"
#include "docx/merge/field_tree.hpp"
#include "docx/merge/merge_evaluation.hpp"
#include "docx/merge/recipients.hpp"

#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace docx {

// Merge mode removes the fields and leaves what they show; preview mode keeps each
// field's code and replaces only its result.
enum class MergeMode : std::uint8_t { Merge, Preview };

// The text with its top-level fields (found in `tree`, scanned from that very text)
// handled for the cursor's row. A field whose markup is not whole elements stays as
// it is.
std::string merge_text_for_record(std::string_view text, const FieldTree& tree, MergeCursor& cursor, MergeMode mode);

// A copy of the letter's content for every ticked recipient (rows that NEXT and
// NEXTIF take are not merged again, copies that SKIPIF drops are left out), each but
// the last ending with a next-page section break in the letter's page setup.
std::expected<std::string, std::string> merge_body_for_recipients(std::string_view document_xml,
                                                                  const Recipients& recipients,
                                                                  const FieldMatches& matches);

// The whole text with row `row`'s values in its merge fields' results.
std::string preview_merge_row(std::string_view document_xml, const Recipients& recipients, const FieldMatches& matches,
                              std::size_t row);

// The w:rPr the runs replacing a field get: the first run's of its result, else that
// of the field's first run.
std::optional<std::string> field_value_run_props(std::string_view text, const FieldNode& node);

// The w:rPr of the first run of a text, if it has one.
std::optional<std::string> first_run_props(std::string_view text);

// Runs showing a value: one per line, with a line-break run between lines.
std::string value_runs_xml(std::string_view value, const std::optional<std::string>& rpr);

// The letter's saved package with the merged letters as its text and every other part
// as it is. The error is the sentence for the user.
std::expected<SharedBytes, std::string> merged_letters_package(SharedBytes letter_package, std::string_view letter_xml,
                                                               const Recipients& recipients,
                                                               const FieldMatches& matches);

}  // namespace docx

#pragma once
// The labels note references show. A list of them is held in id order, so that a
// reference finds its label by a binary search instead of a walk over every note of
// the document; an id has one label in it, the first it was given.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace voru {

struct NoteLabel {
    std::int64_t id = 0;
    std::string label;
};

// `labels` in id order, each id with the first label it was given.
std::vector<NoteLabel> in_id_order(std::vector<NoteLabel> labels);

// The label of note `id` in `labels` (in id order); null when it has none.
const NoteLabel* find_note_label(std::span<const NoteLabel> labels, std::int64_t id);

}  // namespace voru

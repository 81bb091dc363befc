/*
 * Sorts note labels by id, drops repeated ids, and finds a label by a binary search that relies on
 * that order.
 */
#include "voru/layout/text/note_labels.hpp"

#include <algorithm>

namespace voru {

std::vector<NoteLabel> in_id_order(std::vector<NoteLabel> labels) {
    // Stable, so the first label given for an id stays ahead of its repeats and survives.
    std::ranges::stable_sort(labels, {}, &NoteLabel::id);
    const auto repeated = std::ranges::unique(labels, {}, &NoteLabel::id);
    labels.erase(repeated.begin(), repeated.end());
    return labels;
}

const NoteLabel* find_note_label(std::span<const NoteLabel> labels, std::int64_t id) {
    const auto found = std::ranges::lower_bound(labels, id, {}, &NoteLabel::id);
    return found != labels.end() && found->id == id ? &*found : nullptr;
}

}  // namespace voru

#include "docx/body/raw_runs.hpp"

#include "docx/xml/utf8.hpp"

namespace docx {

std::vector<RawRun> raw_runs_with_offsets(std::span<const BlockPtr> blocks, std::size_t index) {
    std::vector<RawRun> raw_runs;
    if (index >= blocks.size() || !blocks[index]) return raw_runs;
    const Paragraph* paragraph = blocks[index]->paragraph();
    if (!paragraph) return raw_runs;
    std::size_t offset = 0;
    for (const Run& run : paragraph->runs) {
        if (run.raw) raw_runs.push_back({offset, *run.raw});
        offset += char_count(run.text);
    }
    return raw_runs;
}

}  // namespace docx

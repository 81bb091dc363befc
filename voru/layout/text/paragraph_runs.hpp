#pragma once
// The runs of a paragraph ready for measuring: each run's text with its text format, in
// which tracked changes, hidden text and merge-field shading are already applied, and
// whether it stands for a drawing.

#include "docx/body/body.hpp"
#include "docx/styles/paragraph_props.hpp"
#include "docx/styles/run_props.hpp"
#include "docx/styles/styles.hpp"
#include "platform/text_format.hpp"
#include "voru/layout/session/layout_session.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace voru {

inline constexpr platform::Rgba kRevisionColour{185, 28, 28, 255};
inline constexpr platform::Rgba kMergeFieldShading{217, 217, 217, 255};
inline constexpr float kRevisionStrokeWidth = 1.0F;
// The size a collapsed run is set in: it keeps its characters but takes no room.
inline constexpr float kCollapsedSize = 0.01F;

struct ObjectSize {
    float width = 0;
    float height = 0;
};

struct LayoutRun {
    platform::TextFormat format;
    docx::RunProps props;
    std::string_view text;  // borrowed from the paragraph's run
    bool is_object = false;  // the run stands for a drawing
    ObjectSize object_size;  // px; (0, 0) for an anchored drawing and for text
};

struct ParagraphRuns {
    std::vector<LayoutRun> runs;
    LayoutRun mark;  // the paragraph mark: empty text, the height of an empty line
};

// An extent in EMU as px at the view's zoom: never negative, and no larger than the
// largest distance a document may hold.
float extent_px(std::int64_t emu, const ViewFlags& view);

// The size a run standing for a drawing takes in the line, px at the view's zoom:
// (0, 0) for an anchored drawing; none when the run does not stand for a drawing.
std::optional<ObjectSize> drawing_object_size(const docx::Run& run, const ViewFlags& view);

// Makes a format take no width and show nothing; its characters stay.
void collapse_format(platform::TextFormat& format);

// How a run inside a tracked insertion or deletion (its wrapper's start tag) shows in
// the markup mode: coloured and underlined or struck through, plain, or collapsed.
void apply_revision(platform::TextFormat& format, const std::string& wrapper, MarkupMode mode);

// The runs of one paragraph in order, one LayoutRun per call. Runs with empty text give
// nothing. The runs, styles and session must outlive the iterator and its results.
class RunIterator {
public:
    RunIterator(const LayoutSession& session, const docx::Styles& styles, const docx::Paragraph& paragraph,
                const docx::ParagraphProps& props);

    std::optional<LayoutRun> next();

private:
    const LayoutSession& session_;
    const docx::Styles& styles_;
    std::optional<std::string_view> style_;
    const docx::ParagraphProps& props_;
    std::span<const docx::Run> runs_;
    std::size_t next_ = 0;
};

ParagraphRuns collect_paragraph_runs(const LayoutSession& session, const docx::Styles& styles,
                                     const docx::Paragraph& paragraph, const docx::ParagraphProps& props);

}  // namespace voru

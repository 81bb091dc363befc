// Random sequences of typing, deleting, Enter and Backspace: after each edit the body
// written out and read back is the same model, a snapshot taken before the edit still
// writes what it held, and every block no edit touched is copied from the source.

#include "docx/body/body.hpp"
#include "docx/body/run_helpers.hpp"
#include "docx/body/typing.hpp"
#include "docx/tests/body_test_support.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace docx {
namespace {

// The paragraphs of a body as the file can hold them: empty text runs are not
// written and equal neighbours are written as one run.
std::string model_of(const Body& body) {
    std::string out;
    for (const BlockPtr& block : body.blocks) {
        if (const ElementBlock* element = block->element()) {
            out.append("element ").append(element->name).append(" ").append(element->text).append("\n");
            continue;
        }
        const Paragraph& paragraph = *block->paragraph();
        // Normalizing changes the runs in place, so it works on a copy and leaves the body under
        // test alone.
        std::vector<docx::Run> runs = clone_runs(paragraph.runs);
        Paragraph::normalize_runs(runs);
        // A paragraph emptied by an edit keeps one empty run for its formatting. The file does not
        // hold that run, so it is left out here to match the paragraph read back.
        if (runs.size() == 1 && !runs[0].raw && runs[0].text.empty()) runs.clear();
        out.append("paragraph ").append(paragraph.start_tag).append(paragraph.ppr).append("\n");
        for (const docx::Run& run : runs) {
            out.append("  run ").append(run.start_tag).append(run.rpr);
            // The dash tells a run without a wrapper from one that has it.
            out.append(run.wrapper ? *run.wrapper : "-").append(" ");
            out.append(run.raw ? "raw " + *run.raw : "text " + run.text).append("\n");
        }
    }
    return out;
}

std::string starting_document(bool own_insertions) {
    // "Author" is the name run_sequence tracks under, so in tracked sequences the insertion in the
    // first paragraph is the user's own, and deleting it removes it instead of marking it.
    const std::string author = own_insertions ? "Author" : "Other";
    return test::document(
        R"(<w:p w14:paraId="0A0B0C0D" w14:textId="01020304" w:rsidR="00AA"><w:pPr><w:jc w:val="center"/></w:pPr>)"
        R"(<w:r><w:t>Hello </w:t></w:r><w:r><w:rPr><w:b/></w:rPr><w:t>bold</w:t></w:r>)"
        R"(<w:ins w:id="3" w:author=")" +
        author +
        R"(" w:date="2020-01-01T00:00:00Z"><w:r><w:t>inserted</w:t></w:r></w:ins>)"
        R"(<w:r><w:t xml:space="preserve"> tail</w:t></w:r></w:p>)"
        "\n<w:p/>\n"
        R"(<w:p><w:r><w:t>before </w:t></w:r><w:r><w:footnoteReference w:id="2"/></w:r>)"
        R"(<w:del w:id="4" w:author="Other" w:date="2020-01-01T00:00:00Z"><w:r><w:delText>was here</w:delText></w:r></w:del>)"
        R"(<w:r><w:t>after</w:t></w:r></w:p>)"
        R"(<w:tbl><w:tr><w:tc><w:p><w:r><w:t>cell</w:t></w:r></w:p></w:tc></w:tr></w:tbl>)"
        R"(<w:p><w:pPr><w:sectPr><w:type w:val="continuous"/></w:sectPr></w:pPr><w:r><w:t>section end</w:t></w:r></w:p>)"
        R"(<w:p><w:r><w:rPr><w:i/></w:rPr><w:t>Last paragraph</w:t></w:r></w:p>)");
}

// Applies random edits to a body it only refers to, so the body must outlive it. The seed fixes
// the sequence for a given standard library, which lets a failing seed be run again.
class RandomEdits {
public:
    RandomEdits(Body& body, unsigned seed) : body_(body), random_(seed) {}

    // One random edit; returns its description.
    std::string apply() {
        // The block may be one past the last, and the offset up to two past the end of the text,
        // so edits at places that do not exist are tried too.
        const std::size_t block = pick(body_.blocks.size() + 1);
        const std::size_t at = pick(length(block) + 3);
        // Of ten equally likely numbers, four insert text, three delete a range, and one each
        // splits, merges or inserts an object.
        switch (pick(10)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                const std::string text = random_text();
                // The result is not looked at: an insertion that cannot be done must still leave a
                // body that passes the checks in run_sequence.
                body_.insert_text(block, at, text);
                return "insert " + std::to_string(block) + ":" + std::to_string(at) + " '" + text + "'";
            }
            case 4:
            case 5:
            case 6: {
                const Pos a{block, at};
                // The other end is up to two blocks further on, but at most one past the last
                // block.
                const std::size_t other = std::min(block + pick(3), body_.blocks.size());
                const Pos b{other, pick(length(other) + 3)};
                // The end in the later block is passed first, so ranges often run backwards. A
                // refusal is no failure here; it goes into the history.
                const auto result = body_.delete_range(b, a);
                return "delete " + std::to_string(b.block) + ":" + std::to_string(b.at) + " to " +
                       std::to_string(block) + ":" + std::to_string(at) +
                       (result ? "" : " refused: " + std::string(refusal_message(result.error())));
            }
            case 7:
                body_.split_paragraph(block, at);
                return "split " + std::to_string(block) + ":" + std::to_string(at);
            case 8:
                // Block 0, which has no previous one, is tried as well.
                body_.merge_with_previous(block);
                return "merge " + std::to_string(block);
            default:
                // This works on the block list directly and not through the body, so the object is
                // inserted without a change being recorded by the body's revision.
                Body::insert_run_xml(body_.blocks, block, at, R"(<w:r><w:footnoteReference w:id="7"/></w:r>)");
                return "object " + std::to_string(block) + ":" + std::to_string(at);
        }
    }

private:
    // Gives 0 to n - 1. n must be at least 1, as n - 1 would wrap round for 0; the callers see to
    // that by adding to a length or passing a fixed count.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_); }

    // Takes the end of a selection reaching to offset 1000 as the length, so longer text would not
    // be measured in full. The block can be one past the last, as apply() picks such blocks.
    std::size_t length(std::size_t block) const {
        return Body::selected_range_in_block(body_.blocks, block, Pos{block, 0}, Pos{block, 1000}).second;
    }

    std::string random_text() {
        // Characters that need escaping, that take several bytes, or that WordprocessingML writes
        // as elements, such as tab and line break. The form feed and 0x0E are not allowed in XML
        // 1.0 at all, so they must not reach the file as they are.
        static const char* const pieces[] = {"a", "Z", " ", "é", "€", "\t", "\n", "&", "<", "\"", "\f", "\x0E", "xy"};
        std::string text;
        for (std::size_t n = pick(3) + 1; n > 0; --n) text += pieces[pick(std::size(pieces))];
        return text;
    }

    Body& body_;
    std::mt19937 random_;
};

void check_unedited_blocks_are_copied(const Body& body, const Body& original) {
    for (std::size_t i = 0; i < body.blocks.size(); ++i) {
        // A block that is no longer among the original ones was edited or added, and need not
        // match the source.
        if (std::ranges::find(original.blocks, body.blocks[i]) == original.blocks.end()) continue;
        // Fatal, because the span index is dereferenced below.
        ASSERT_TRUE(body.span_index[i]) << "block " << i;
        EXPECT_FALSE(body.block_changed(i)) << "block " << i;
        const SourceSpan& span = body.spans()[*body.span_index[i]];
        // The bytes must be equal, not just the meaning: an untouched block is written exactly as
        // it was read.
        EXPECT_EQ(body.block_xml(i), body.source().substr(span.start, span.end - span.start));
    }
}

void run_sequence(bool tracking, unsigned seed) {
    Body body = test::parse_ok(starting_document(tracking));
    if (tracking) body.revision = RevisionInfo{"Author", "2024-05-06T07:08:09Z"};
    // Taken before the first edit, so that its blocks show which ones are still untouched at each
    // step.
    const Body original = body.clone_deep();
    RandomEdits edits(body, seed);
    std::string history;
    for (int step = 0; step < 30; ++step) {
        // A new snapshot for each step. If an edit changed a block in place that the snapshot
        // shares, the snapshot would write something else afterwards.
        const Body snapshot = body.clone_deep();
        const std::string before = snapshot.to_xml();
        history += edits.apply() + "\n";
        SCOPED_TRACE(history);
        // Blocks and span index run in parallel. This comes first because the later checks index
        // one by the other.
        ASSERT_EQ(body.span_index.size(), body.blocks.size());
        EXPECT_EQ(snapshot.to_xml(), before);

        const std::string xml = body.to_xml();
        auto saved = Body::parse(xml);
        ASSERT_TRUE(saved) << saved.error() << "\n" << xml;
        // The models are compared and not the blocks, since empty runs and the split between equal
        // runs do not survive saving.
        ASSERT_EQ(model_of(*saved), model_of(body));
        check_unedited_blocks_are_copied(body, original);

        // Taking over its own text changes nothing.
        const std::vector<BlockPtr> blocks = body.blocks;
        // The next edit works on the body as this call leaves it, so every step also tests editing
        // after a takeover.
        ASSERT_TRUE(body.adopt_xml(xml));
        EXPECT_EQ(body.blocks, blocks);
        // A fatal failure in a helper returns from that helper only, so the sequence has to be
        // stopped here; the history then ends with the edit that failed.
        if (testing::Test::HasFailure()) return;
    }
}

TEST(EditProperty, UntrackedEditsSurviveSavingAndLeaveOtherBlocksAlone) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        run_sequence(false, seed);
        // Stops at the first failing seed, which the trace names.
        if (testing::Test::HasFailure()) return;
    }
}

TEST(EditProperty, TrackedEditsSurviveSavingAndLeaveOtherBlocksAlone) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        // Passing true also makes the insertion in the starting document the user's own.
        run_sequence(true, seed);
        if (testing::Test::HasFailure()) return;
    }
}

}  // namespace
}  // namespace docx

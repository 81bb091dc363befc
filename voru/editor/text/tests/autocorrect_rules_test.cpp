/*
 * Checks rewrite_word on tables of single words, each given with the paragraph text that stands
 * before it. The rows pass through expect_rewrites, which turns every rule on unless the test
 * passes another switch set from without(). Most rows use a prefix such as "so ", which starts no
 * sentence, so that sentence capitals do not blur the rule under test. Rows whose word equals
 * their result matter as much as the others: they mark where a rule must hold back.
 */
#include "voru/editor/text/autocorrect_rules.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace voru {
namespace {

// One value per AutoCorrectSwitch, at the place switch_index gives it. A switch added to the set
// needs its value here too, or the tests would run with it off.
constexpr AutoCorrectSwitches kAllOn{true, true, true, true, true, true, true, true, true, true};

// Works on a copy of kAllOn, so one test's switched-off rule does not carry over to the next.
AutoCorrectSwitches without(AutoCorrectSwitch which) {
    AutoCorrectSwitches switches = kAllOn;
    switches[switch_index(which)] = false;
    return switches;
}

// An empty prefix puts the word at the start of its paragraph, or of its cell when in_table_cell
// is set.
struct Case {
    std::string prefix;
    std::string word;
    std::string result;
    bool in_table_cell = false;
};

// The row lists the prefix before the word, as they are read, but rewrite_word takes the word
// first. Both are text, so swapping them would still compile.
void expect_rewrites(const std::vector<Case>& cases, const AutoCorrectSwitches& switches = kAllOn) {
    for (const Case& c : cases)
        EXPECT_EQ(rewrite_word(c.word, c.prefix, c.in_table_cell, switches), c.result)
            << "'" << c.prefix << "' + '" << c.word << "'" << (c.in_table_cell ? " in a cell" : "");
}

TEST(AutocorrectRules, EllipsisAndEmDash) {
    // Three dots become an ellipsis, but two or four stay. A dash needs exactly one "--" with
    // letters or numbers right up to both ends, so the comma in "well--known," is enough to stop
    // it.
    expect_rewrites({
        {"so ", "word...", "word\u2026"},
        {"so ", "word....", "word...."},
        {"so ", "...", "\u2026"},
        {"so ", "..", ".."},
        {"so ", "well--known", "well\u2014known"},
        {"so ", "caf\u00E9--2024", "caf\u00E9\u20142024"},
        {"so ", "--known", "--known"},
        {"so ", "well--", "well--"},
        {"so ", "a--b--c", "a--b--c"},
        {"so ", "well--known,", "well--known,"},
    });
}

TEST(AutocorrectRules, EveryListedMisspellingAndItsCapitalisedForm) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"teh", "the"},
        {"adn", "and"},
        {"hte", "the"},
        {"taht", "that"},
        {"thier", "their"},
        {"recieve", "receive"},
        {"recieved", "received"},
        {"seperate", "separate"},
        {"definately", "definitely"},
        {"occured", "occurred"},
        {"untill", "until"},
        {"wich", "which"},
        {"accomodate", "accommodate"},
        {"acheive", "achieve"},
        {"beleive", "believe"},
        {"calender", "calendar"},
        {"concious", "conscious"},
        {"enviroment", "environment"},
        {"existance", "existence"},
        {"goverment", "government"},
        {"independant", "independent"},
        {"neccessary", "necessary"},
        {"occassion", "occasion"},
        {"posession", "possession"},
        {"publically", "publicly"},
        {"recomend", "recommend"},
        {"refered", "referred"},
        {"sucessful", "successful"},
        {"tommorow", "tomorrow"},
        {"truely", "truly"},
        {"dont", "don't"},
        {"doesnt", "doesn't"},
        {"didnt", "didn't"},
        {"isnt", "isn't"},
        {"wasnt", "wasn't"},
        {"couldnt", "couldn't"},
        {"shouldnt", "shouldn't"},
        {"wouldnt", "wouldn't"},
        {"cant", "can't"},
        {"i", "I"},
        {"im", "I'm"},
        {"ive", "I've"},
    };
    // The prefix keeps the expected words in lower case; with an empty one "teh" would give "The",
    // as the last row below shows.
    for (const auto& [wrong, right] : pairs)
        EXPECT_EQ(rewrite_word(wrong, "so ", false, kAllOn), right) << wrong;
    // Punctuation around the word is set aside for the lookup and put back after it, while a
    // longer word such as "tehs" is not in the list and stays.
    expect_rewrites({
        {"so ", "Teh", "The"},
        {"so ", "Dont", "Don't"},
        {"so ", "TEH", "TEH"},  // not capitalised: all capitals
        {"so ", "(teh),", "(the),"},
        {"so ", "tehs", "tehs"},
        {"", "teh", "The"},  // then the paragraph's first word is capitalised
    });
}

TEST(AutocorrectRules, TwoInitialCapitalsAndCapsLock) {
    // "THe" has two capitals and then small letters, and is lowered after the first; "IDs" and
    // "PCs", with only an "s" after the capitals, stay. A small letter followed by capitals reads
    // as Caps Lock, yet "mRNA", of the same shape as "hELLO", must stay too.
    expect_rewrites({
        {"so ", "THe", "The"},
        {"so ", "HEllo.", "Hello."},
        {"so ", "\u00C9Tait", "\u00C9tait"},
        {"so ", "IDs", "IDs"},
        {"so ", "PCs", "PCs"},
        {"so ", "THE", "THE"},
        {"so ", "TV", "TV"},
        {"so ", "tUESDAY", "Tuesday"},
        {"so ", "hELLO", "Hello"},
        {"so ", "iPhone", "iPhone"},
        {"so ", "mRNA", "mRNA"},
        {"so ", "eID", "eID"},
        {"so ", "aB", "aB"},
    });
}

TEST(AutocorrectRules, DayNames) {
    // Only a day's name wholly in small letters is changed; the plural "mondays" does not count as
    // one.
    expect_rewrites({
        {"on ", "monday", "Monday"},
        {"on ", "sunday,", "Sunday,"},
        {"on ", "Monday", "Monday"},
        {"on ", "MONDAY", "MONDAY"},
        {"on ", "mondays", "mondays"},
    });
}

TEST(AutocorrectRules, SentenceAndCellCapitals) {
    // After "Hello. " the word "teh" is both corrected and capitalised. Abbreviations and single
    // initials do not end a sentence, even behind an opening bracket as in "(Dr. ". Closing
    // brackets and quotation marks after the end mark are passed over, and a prefix of white space
    // alone counts as a paragraph's start.
    expect_rewrites({
        {"Hello. ", "teh", "The"},
        {"see e.g. ", "teh", "the"},
        {"J. ", "smith", "smith"},
        {"Mr. ", "smith", "smith"},
        {"see (Dr. ", "who", "who"},
        {"Really? ", "yes", "Yes"},
        {"Stop!) ", "now", "Now"},
        {"He said \u201CGo.\u201D ", "then", "Then"},
        {"one, ", "two", "two"},
        {"word ", "next", "next"},
        {"word", "next", "next"},  // not after white space
        {"", "(hello", "(Hello"},
        {"", "hello)", "Hello)"},
        {" \t", "tab", "Tab"},
        {"", "x", "X"},
        {"", "a.", "a."},
        {"item ", "a.", "a."},
        {"Done. ", "\u00E9t\u00E9", "\u00C9t\u00E9"},
        {"Done. ", "Word", "Word"},
        {"Done. ", "2nd", "2nd"},
        {"", "hello", "Hello", true},
        {"Done. ", "next", "Next", true},
    });
    // With CellCaps off only a cell's first word keeps its small letter. A new sentence inside the
    // cell and a paragraph outside any table are still capitalised.
    expect_rewrites(
        {
            {"", "hello", "hello", true},
            {"Done. ", "next", "Next", true},
            {"", "hello", "Hello"},
        },
        without(AutoCorrectSwitch::CellCaps));
}

TEST(AutocorrectRules, EachSwitchOffLeavesItsRuleOut) {
    struct SwitchCase {
        AutoCorrectSwitch off;
        Case leaves;
    };
    // Each word would change with all rules on. Replacements governs both the misspellings and the
    // ellipsis. SentenceCaps off also leaves a cell's first word alone although CellCaps is still
    // on, and its last row shows the other rules at work: "teh" becomes "the", not "The".
    const std::vector<SwitchCase> cases = {
        {AutoCorrectSwitch::Replacements, {"so ", "teh", "teh"}},
        {AutoCorrectSwitch::Replacements, {"so ", "word...", "word..."}},
        {AutoCorrectSwitch::Dashes, {"so ", "well--known", "well--known"}},
        {AutoCorrectSwitch::TwoInitialCaps, {"so ", "THe", "THe"}},
        {AutoCorrectSwitch::CapsLock, {"so ", "tUESDAY", "tUESDAY"}},
        {AutoCorrectSwitch::Days, {"on ", "monday", "monday"}},
        {AutoCorrectSwitch::SentenceCaps, {"", "hello", "hello"}},
        {AutoCorrectSwitch::SentenceCaps, {"", "hello", "hello", true}},
        {AutoCorrectSwitch::SentenceCaps, {"Hello. ", "teh", "the"}},
    };
    // One row at a time, since each needs its own switch set.
    for (const SwitchCase& c : cases) expect_rewrites({c.leaves}, without(c.off));
}

}  // namespace
}  // namespace voru

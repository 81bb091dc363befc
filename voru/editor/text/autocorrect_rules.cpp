/*
 * Corrects one finished word in a fixed sequence of steps. rewrite_word first joins dots and
 * hyphens across the whole word, then splits it into lead, core and trail, passes the core through
 * the spelling and capital rules, and puts the three pieces back together. Characters are examined
 * as UTF-32, while the word lists are UTF-8, so the code converts between the two as it goes. The
 * SmartQuotes, Fractions and Ordinals switches have no effect here.
 */
#include "voru/editor/text/autocorrect_rules.hpp"

#include "docx/xml/unicode_case.hpp"
#include "docx/xml/utf8.hpp"
#include "voru/editor/text/text_utilities.hpp"
#include "voru/editor/text/utf32_text.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace voru {

namespace {

// Keys are lower case; correct_misspelling deals with a capitalised word. The size is written out,
// so it must change with the entries: one too many does not compile, and one too few leaves an
// empty pair.
constexpr std::array<std::pair<std::string_view, std::string_view>, 42> kMisspellings = {{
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
}};

// Plurals of abbreviations, which keep their two capitals.
constexpr std::array<std::string_view, 14> kTwoCapitalsKept = {
    "IDs", "CDs", "PCs", "TVs", "DVDs", "URLs", "APIs", "PDFs", "FAQs", "ATMs", "ABNs", "ACNs", "TFNs", "GSTs",
};

// Words written with a lower-case letter before capitals on purpose.
constexpr std::array<std::string_view, 6> kCapsLockKept = {"mRNA", "iPad", "tRNA", "iOS", "eID", "iPhone"};

// Compared with the core as it stands, so only an all lower-case day name matches; "MONDAY" is
// left alone.
constexpr std::array<std::string_view, 7> kDayNames = {"monday", "tuesday",  "wednesday", "thursday",
                                                       "friday", "saturday", "sunday"};

// Abbreviations whose full stop does not end a sentence, in lower case without it.
constexpr std::array<std::string_view, 55> kAbbreviations = {
    "e.g", "i.e",  "etc", "vs",   "cf",    "dr",     "mr",   "mrs",  "ms",  "prof", "st",  "no",   "nos", "p",
    "pp",  "para", "paras", "s",  "ss",    "cl",     "reg",  "regs", "sch", "pt",   "ch",  "vol",  "art", "approx",
    "dept", "est", "fig",  "jan", "feb",   "mar",    "apr",  "jun",  "jul", "aug",  "sep", "sept", "oct", "nov",
    "dec", "inc",  "co",   "ltd", "pty",   "corp",   "ave",  "rd",   "hon", "jr",   "sr",  "gen",  "lt",
};

// The match is exact, letter case included, so the caller must lower the text first where the list
// is in lower case.
template <std::size_t N>
bool listed(const std::array<std::string_view, N>& list, std::string_view text) {
    return std::ranges::find(list, text) != list.end();
}

// The view returned points into the constant table, so it stays valid after the call.
std::optional<std::string_view> correct_spelling(std::string_view word) {
    const auto found = std::ranges::find(kMisspellings, word, &std::pair<std::string_view, std::string_view>::first);
    if (found == kMisspellings.end()) return std::nullopt;
    return found->second;
}

// Closing brackets and quotes, which may stand between a sentence's end and the next word.
bool is_closing(char32_t c) {
    return c == U')' || c == U'"' || c == U'\'' || c == U']' || c == U'\u201D' || c == U'\u2019';
}

// The characters a word may end with after its core: closing punctuation and the ellipsis.
bool is_trail(char32_t c) {
    return is_closing(c) || c == U'.' || c == U',' || c == U';' || c == U':' || c == U'!' || c == U'?' ||
           c == U'\u2026';
}

// True for an empty text, which is why the callers test the length of the core themselves.
bool all_of(std::u32string_view chars, bool (*test)(char32_t)) { return std::ranges::all_of(chars, test); }

// A word's opening punctuation, its core and its closing punctuation.
struct WordParts {
    std::u32string lead;
    std::u32string core;
    std::u32string trail;
};

// The lead is what opening brackets and quotes begin the word with.
WordParts split_word(std::string_view word) {
    // The lead's length is the number of bytes trimmed from the front. For "teh," in double
    // quotes, the lead is the opening quote, the core is teh, and the trail is the comma with the
    // closing quote.
    const std::string after_lead = trim_opening_quotes(word);
    const std::u32string rest = chars_of(after_lead);
    // Scanning from the end keeps marks inside the word, such as the apostrophe of "don't", in the
    // core. A word made only of such marks ends with an empty core.
    std::size_t end = rest.size();
    while (end > 0 && is_trail(rest[end - 1])) --end;
    return {chars_of(word.substr(0, word.size() - after_lead.size())), rest.substr(0, end), rest.substr(end)};
}

std::u32string capitalised(std::u32string_view text) {
    return chars_of(docx::upper_case_first(utf8_of(text)));
}

std::u32string lower_cased(std::u32string_view text) {
    return chars_of(docx::lower_case(utf8_of(text)));
}

// The ellipsis, then the em dash: both look at the whole word.
std::string join_punctuation(std::string word, const AutoCorrectSwitches& switches) {
    // Only exactly three dots at the end count: "wait..." has 7 bytes, so the 3 from offset 4
    // become one ellipsis, while four dots stay as typed.
    if (switch_on(switches, AutoCorrectSwitch::Replacements) && word.size() > 2 && word.ends_with("...") &&
        !word.ends_with("...."))
        word.replace(word.size() - 3, 3, "\u2026");
    if (switch_on(switches, AutoCorrectSwitch::Dashes)) {
        // Only the first pair of hyphens is considered, and both sides must be wholly
        // alphanumeric. "yes--no" is joined, but "a---b" is not, because a hyphen is left at the
        // start of the second part.
        const std::size_t dashes = word.find("--");
        if (dashes != std::string::npos) {
            const std::string_view before = std::string_view(word).substr(0, dashes);
            const std::string_view after = std::string_view(word).substr(dashes + 2);
            if (is_all_alphanumeric(before) && is_all_alphanumeric(after))
                word = std::string(before) + "\u2014" + std::string(after);
        }
    }
    return word;
}

// Looks the word up as typed, then, if just its first letter is a capital, in lower case with the
// capital put back: "Teh" is found as "teh" and becomes "The". "TEH" fits neither form and stays.
std::u32string correct_misspelling(std::u32string core) {
    const std::string text = utf8_of(core);
    if (const auto right = correct_spelling(text)) return chars_of(*right);
    if (core.size() > 1 && docx::is_upper_case(core[0]) && all_of(std::u32string_view(core).substr(1), docx::is_lower_case))
        if (const auto right = correct_spelling(docx::lower_case(text))) return capitalised(chars_of(*right));
    return core;
}

// "THe" becomes "The". At least three characters are needed, so "TV" stays, and everything after
// the second must be lower case, so "HTML" stays too.
std::u32string correct_two_capitals(std::u32string core) {
    if (core.size() > 2 && docx::is_upper_case(core[0]) && docx::is_upper_case(core[1]) &&
        all_of(std::u32string_view(core).substr(2), docx::is_lower_case) &&
        !listed(kTwoCapitalsKept, utf8_of(core)))
        core.replace(1, 1, lower_cased(core.substr(1, 1)));
    return core;
}

// "hELLO" becomes "Hello". The minimum of three characters leaves "pH" alone.
std::u32string correct_caps_lock(std::u32string core) {
    if (core.size() > 2 && docx::is_lower_case(core[0]) &&
        all_of(std::u32string_view(core).substr(1), docx::is_upper_case) &&
        !listed(kCapsLockKept, utf8_of(core)))
        return capitalised(lower_cased(core));
    return core;
}

// Whether a word after this prefix begins a sentence (or a paragraph, which in a
// table cell only counts with cell capitals on).
bool begins_sentence(std::u32string_view prefix, bool in_table_cell, const AutoCorrectSwitches& switches) {
    // Skips back over white space, then closing marks, to reach the character that decides. If
    // nothing precedes the white space, the word opens its paragraph.
    std::size_t end = prefix.size();
    while (end > 0 && docx::is_white_space(prefix[end - 1])) --end;
    if (end == 0) return !in_table_cell || switch_on(switches, AutoCorrectSwitch::CellCaps);
    if (end == prefix.size()) return false;  // the word does not follow white space
    while (end > 0 && is_closing(prefix[end - 1])) --end;
    // Nothing but closing marks came before, so there is no sentence end to find.
    if (end == 0) return false;
    const char32_t mark = prefix[end - 1];
    if (mark == U'!' || mark == U'?') return true;
    // An ellipsis character is not a sentence end here, so the word after it keeps its case.
    if (mark != U'.') return false;
    // Takes the text between the previous white space and the full stop. For "see e.g. " the stop
    // is at 7 and the start at 4, giving "e.g", a listed abbreviation, so no sentence begins.
    const std::size_t stop = end - 1;
    std::size_t start = stop;
    while (start > 0 && !docx::is_white_space(prefix[start - 1])) --start;
    const std::u32string token =
        chars_of(docx::lower_case(trim_opening_quotes(utf8_of(prefix.substr(start, stop - start)))));
    // A single letter before the full stop is treated as an initial, as in "J. ", while a single
    // digit still ends a sentence.
    if (token.size() == 1 && docx::is_alphabetic(token[0])) return false;
    return !listed(kAbbreviations, utf8_of(token));
}

}  // namespace

std::string rewrite_word(std::string_view word, std::string_view prefix, bool in_table_cell,
                         const AutoCorrectSwitches& switches) {
    // Joining must come before the split, which would otherwise move the closing dots into the
    // trail, out of the core's reach.
    WordParts parts = split_word(join_punctuation(std::string(word), switches));
    std::u32string& core = parts.core;
    // Spelling goes first so that the later rules see the corrected word: "teh" at the start of a
    // paragraph becomes "the" here and "The" in the last step.
    if (switch_on(switches, AutoCorrectSwitch::Replacements)) core = correct_misspelling(std::move(core));
    if (switch_on(switches, AutoCorrectSwitch::TwoInitialCaps)) core = correct_two_capitals(std::move(core));
    if (switch_on(switches, AutoCorrectSwitch::CapsLock)) core = correct_caps_lock(std::move(core));
    if (switch_on(switches, AutoCorrectSwitch::Days) && listed(kDayNames, utf8_of(core)))
        core = capitalised(core);
    // Only an all lower-case core gets a sentence capital, so "iPhone" keeps its form. A
    // one-letter core followed by a full stop, such as "a.", is also left as typed.
    if (switch_on(switches, AutoCorrectSwitch::SentenceCaps) && !core.empty() && all_of(core, docx::is_lower_case) &&
        (core.size() > 1 || !parts.trail.starts_with(U'.')) &&
        begins_sentence(chars_of(prefix), in_table_cell, switches))
        core = capitalised(core);
    return utf8_of(parts.lead + core + parts.trail);
}

}  // namespace voru

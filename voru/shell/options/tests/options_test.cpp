/*
 * Follows options from JSON text through an Options value and options.json to an editor and its
 * view, and checks how the settings and AutoRecover folders are found. The tests get their
 * variables from a map and do their file work in temporary folders, so results don't depend on the
 * machine's own settings. Most run a table of cases and put a name or a count in the failure
 * message, to tell which row failed.
 */
#include "voru/shell/options/options.hpp"

#include "voru/editor/tests/editor_test_support.hpp"
#include "voru/editor/text/autocorrect_switches.hpp"
#include "voru/shell/app/settings_folder.hpp"
#include "voru/shell/tests/temp_folder.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace voru {
namespace {

namespace fs = std::filesystem;

// An environment of only these variables.
GetEnv options_environment(std::map<std::string, std::string> variables) {
    // The lambda owns the map, so the returned GetEnv stays valid after this function ends. A
    // missing name gives nullopt while a name set to "" gives an empty string; the folder cases
    // need both.
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        auto found = variables.find(name);
        return found == variables.end() ? std::nullopt : std::optional<std::string>(found->second);
    };
}

using test::TempFolder;

// The temporary stream is closed at the end of the statement, so the text is on file before the
// caller's next read. An existing file is replaced.
void options_write_text(const fs::path& path, std::string_view text) { std::ofstream(path, std::ios::binary) << text; }

std::string options_read_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // The empty braces make the end-of-stream iterator. A file that can't be opened yields an
    // empty string rather than an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(OptionsFile, EachValueIsReadOnItsOwnAndFallsBackToItsDefault) {
    struct Case {
        const char* name;
        std::string json;
        Options expected;
    };
    const Options defaults;
    // Each expected value starts from the defaults, so comparing whole Options also proves that a
    // case left every other field alone.
    auto with = [&](auto change) {
        Options options = defaults;
        change(options);
        return options;
    };
    AutoCorrectSwitches only_dashes_off{};
    // All switches are on by default, so the array is filled with true before one is turned off.
    // In the case using it, "days" holds text instead of a boolean and stays on.
    only_dashes_off.fill(true);
    only_dashes_off[switch_index(AutoCorrectSwitch::Dashes)] = false;
    // A bad value costs only its own key, while text that isn't a JSON object gives the defaults
    // throughout. Zoom must be spelt as a plain integer: 250.0 and 2.5e2 equal 250 yet are
    // refused.
    const Case cases[] = {
        {"empty", "", defaults},
        {"invalid JSON", "{\"zoom\": 250", defaults},
        {"not an object", "[{\"zoom\": 250}]", defaults},
        {"a number", "250", defaults},
        {"zoom in range", R"({"zoom": 250})", with([](Options& o) { o.zoom_percent = 250; })},
        {"zoom below range", R"({"zoom": 5})", defaults},
        {"zoom with a fraction", R"({"zoom": 250.0})", defaults},
        {"zoom with an exponent", R"({"zoom": 2.5e2})", defaults},
        {"zoom negative", R"({"zoom": -250})", defaults},
        {"zoom as text", R"({"zoom": "250"})", defaults},
        {"zoom huge", R"({"zoom": 18446744073709551616000})", defaults},
        {"zoom past 32 bits", R"({"zoom": 4294967396})", defaults},
        {"minutes at the top", R"({"recoverMinutes": 120})", with([](Options& o) { o.autorecover_minutes = 120; })},
        {"minutes zero", R"({"recoverMinutes": 0})", defaults},
        {"minutes above", R"({"recoverMinutes": 121})", defaults},
        {"wrong types", R"({"userName": 7, "initials": null, "autosave": "no", "marks": 1})", defaults},
        {"unknown keys beside good ones",
         R"({"colour": "red", "Zoom": 300, "marks": true, "userName": "Ana", "initials": "  ", "autosave": false})",
         with([](Options& o) {
             // Keys match by exact case, so "Zoom": 300 is ignored and the zoom stays at its
             // default. Initials of two spaces are kept as they are.
             o.formatting_marks = true;
             o.user_name = "Ana";
             o.user_initials = "  ";
             o.autosave = false;
         })},
        {"one switch off", R"({"autocorrect": {"dashes": false, "days": "no"}})",
         with([&](Options& o) { o.autocorrect.switches = only_dashes_off; })},
        {"switches not an object", R"({"autocorrect": false})", defaults},
        {"last of a repeated key", R"({"zoom": 300, "zoom": 40})", with([](Options& o) { o.zoom_percent = 40; })},
    };
    for (const Case& c : cases) EXPECT_EQ(parse_options(c.json), c.expected) << c.name;
}

TEST(OptionsFile, IsReadFromTheSettingsFolderOnceARun) {
    TempFolder folder;
    const GetEnv env = options_environment({{"VORLAN_VORU_CONFIG", folder.path().string()}});
    App app;
    EXPECT_EQ(app_options(app, env), Options{});  // no file yet
    options_write_text(folder.path() / "options.json", R"({"zoom": 150})");
    EXPECT_EQ(app_options(app, env).zoom_percent, 100u);  // kept from the first read

    // A new App has nothing kept from an earlier read, so it sees the file written above. Without
    // a folder, reading gives the defaults.
    App next_run;
    EXPECT_EQ(app_options(next_run, env).zoom_percent, 150u);
    EXPECT_EQ(read_options(std::nullopt), Options{});
}

TEST(OptionsFile, IsWrittenWithSortedKeysAndNoFinalNewline) {
    Options options;
    options.user_name = "Zoë \"Z\"";
    options.user_initials = "ZZ";
    options.autosave = false;
    options.autorecover_minutes = 120;
    options.formatting_marks = true;
    options.zoom_percent = 500;
    options.autocorrect.switches[switch_index(AutoCorrectSwitch::CapsLock)] = false;
    options.autocorrect.switches[switch_index(AutoCorrectSwitch::Dashes)] = false;
    const std::string expected =
        "{\n"
        "  \"autocorrect\": {\n"
        "    \"capsLock\": false,\n"
        "    \"cellCaps\": true,\n"
        "    \"dashes\": false,\n"
        "    \"days\": true,\n"
        "    \"fractions\": true,\n"
        "    \"ordinals\": true,\n"
        "    \"replacements\": true,\n"
        "    \"sentenceCaps\": true,\n"
        "    \"smartQuotes\": true,\n"
        "    \"twoInitialCaps\": true\n"
        "  },\n"
        "  \"autosave\": false,\n"
        "  \"initials\": \"ZZ\",\n"
        "  \"marks\": true,\n"
        "  \"recoverMinutes\": 120,\n"
        "  \"userName\": \"Zoë \\\"Z\\\"\",\n"
        "  \"zoom\": 500\n"
        "}";
    EXPECT_EQ(options_json(options), expected);

    // Into a folder that does not exist yet, then over the file written before: the
    // folder holds only the file afterwards, whole each time.
    TempFolder base;
    // Neither "deep" nor the folder below it exists, so the first write has to create two levels.
    const fs::path folder = base.path() / "deep" / "Vorlan Voru";
    ASSERT_TRUE(write_options(folder, Options{}));
    ASSERT_TRUE(write_options(folder, options));
    EXPECT_EQ(options_read_text(folder / "options.json"), expected);
    // A count of one shows that no temporary file is left beside options.json after two writes.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    EXPECT_EQ(read_options(folder), options);
}

TEST(OptionsFile, ConfirmedOptionsApplyEvenWhenTheyCannotBeWritten) {
    TempFolder base;
    // A plain file stands where a folder would be needed, so nothing can be created below it,
    // whatever the user's rights.
    options_write_text(base.path() / "file", "not a folder");
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::optional<std::string> error_start;
    };
    // The rows cover no folder at all, a folder that can't be made, and a successful write. An
    // error_start of nullopt marks success.
    const Case cases[] = {
        {"no settings folder", {}, "This computer has no settings folder for Vorlan Voru."},
        {"folder under a file",
         {{"VORLAN_VORU_CONFIG", (base.path() / "file" / "sub").string()}},
         "The options could not be saved. "},
        {"written", {{"XDG_CONFIG_HOME", base.path().string()}}, std::nullopt},
    };
    for (const Case& c : cases) {
        App app;
        app.editor.emplace(test::editor_of(test::para("Text")));
        Options options;
        // Percent becomes a factor: 150 shows as a view zoom of 1.5, including in the rows where
        // writing fails.
        options.zoom_percent = 150;
        save_confirmed_options(app, options, options_environment(c.env));
        EXPECT_EQ(app.options, options) << c.name;
        EXPECT_FLOAT_EQ(document_view(app).zoom, 1.5F) << c.name;
        if (c.error_start) {
            ASSERT_TRUE(app.error_message) << c.name;
            // Only the start is compared; what follows it in the message is left open.
            EXPECT_TRUE(app.error_message->starts_with(*c.error_start)) << *app.error_message;
            EXPECT_EQ(app.status_text, "") << c.name;
        } else {
            EXPECT_EQ(app.error_message, std::nullopt) << c.name;
            EXPECT_EQ(app.status_text, "Options saved.");
            EXPECT_EQ(read_options(base.path() / "Vorlan Voru"), options);
        }
    }
}

TEST(SettingsFolder, ComesFromTheConfigVariableThenTheDesktopsConfigFolder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<fs::path> folder;
    };
    // The config variable is taken as given, even when relative or not UTF-8, with no folder name
    // added. XDG_CONFIG_HOME counts only when absolute: "relative" is passed over and /h gives
    // /h/.config/Vorlan Voru. Empty variables count as unset.
    const Case cases[] = {
        {{{"VORLAN_VORU_CONFIG", "rel/\xFF"}, {"XDG_CONFIG_HOME", "/x"}}, fs::path("rel/\xFF")},
        {{{"XDG_CONFIG_HOME", "/x"}, {"HOME", "/h"}}, fs::path("/x/Vorlan Voru")},
        {{{"XDG_CONFIG_HOME", "relative"}, {"HOME", "/h"}}, fs::path("/h/.config/Vorlan Voru")},
        {{{"XDG_CONFIG_HOME", ""}, {"HOME", ""}}, std::nullopt},
        {{}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(settings_folder(options_environment(c.env)), c.folder) << c.env.size();
}

// The config variable moves the settings, never the AutoRecover copies.
TEST(SettingsFolder, AutoRecoverFolderIsInTheDesktopsConfigFolder) {
    struct Case {
        std::map<std::string, std::string> env;
        std::optional<fs::path> folder;
    };
    // The last row sets only the config variable and gets no folder, since neither variable that
    // could locate the desktop's config folder is present.
    const Case cases[] = {
        {{{"VORLAN_VORU_CONFIG", "/c"}, {"XDG_CONFIG_HOME", "/x"}}, fs::path("/x/Vorlan Voru/AutoRecover")},
        {{{"VORLAN_VORU_CONFIG", "/c"}, {"HOME", "/h"}}, fs::path("/h/.config/Vorlan Voru/AutoRecover")},
        {{{"VORLAN_VORU_CONFIG", "/c"}}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(autorecover_folder(options_environment(c.env)), c.folder) << c.env.size();
}

TEST(OptionsFile, AppliedToAnEditor) {
    Editor editor = test::editor_of(test::para("Text"));
    // A name is set first so that the blank user_name below can be seen to leave it in place.
    // Blank initials, by contrast, replace what the editor had.
    editor.set_author_name("Before");
    Options options;
    options.user_name = "   ";
    options.user_initials = "   ";
    options.autosave = false;
    options.formatting_marks = true;
    options.zoom_percent = 10;
    options.autocorrect.switches[switch_index(AutoCorrectSwitch::SentenceCaps)] = false;
    ViewSettings view;
    apply_options_to_editor(options, editor, view);
    EXPECT_EQ(editor.author_name(), "Before");
    EXPECT_EQ(editor.initials(), "   ");
    EXPECT_FALSE(editor.autosave());
    EXPECT_TRUE(view.formatting_marks);
    EXPECT_FLOAT_EQ(view.zoom, 0.1F);
    EXPECT_EQ(editor.autocorrect(), options.autocorrect.switches);

    // The em space in front and the plain space behind are both trimmed, so trimming covers
    // Unicode white space; the space inside the name stays.
    options.user_name = "\u2003Ana Lee ";
    apply_options_to_editor(options, editor, view);
    EXPECT_EQ(editor.author_name(), "Ana Lee");
}

}  // namespace
}  // namespace voru

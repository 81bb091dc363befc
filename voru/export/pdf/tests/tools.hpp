#pragma once
// Runs the PDF checking tools (qpdf, poppler's pdfinfo, pdffonts, pdfimages, pdftotext)
// on written files: each started with an argument vector, never through a shell.

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace voru::test {

struct ToolResult {
    int status = -1;  // the exit status; -1 when the tool could not run
    std::string output;  // standard output and standard error
};

inline ToolResult run_tool(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        dup2(fds[1], 1);
        dup2(fds[1], 2);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    ToolResult result;
    char buf[4096];
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) result.output.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

// A PDF written to a file of its own under the test's temporary folder.
class PdfFile {
public:
    PdfFile(const std::string& name, const std::string& bytes)
        : path_(std::filesystem::temp_directory_path() /
                ("voru-pdf-" + std::to_string(getpid()) + "-" + name + ".pdf")) {
        std::ofstream(path_, std::ios::binary) << bytes;
    }
    ~PdfFile() { std::filesystem::remove(path_); }
    PdfFile(const PdfFile&) = delete;
    PdfFile& operator=(const PdfFile&) = delete;
    std::string path() const { return path_.string(); }
    ToolResult run(std::vector<std::string> args) const {
        args.push_back(path());
        return run_tool(args);
    }

private:
    std::filesystem::path path_;
};

// One row of pdffonts' table.
struct ListedFont {
    std::string name, type, embedded, subset, to_unicode;
};

// The rows under pdffonts' two heading lines. A row ends in the columns emb, sub, uni,
// object number and generation; the type ("CID TrueType") may hold spaces. A row that
// does not read comes back whole as a name, its other columns empty.
inline std::vector<ListedFont> listed_fonts(const std::string& output) {
    std::vector<ListedFont> fonts;
    std::istringstream lines(output);
    std::string line;
    for (int skip = 0; skip < 2 && std::getline(lines, line); ++skip) {
    }
    while (std::getline(lines, line)) {
        std::vector<std::string> columns;
        std::istringstream words(line);
        for (std::string word; words >> word;) columns.push_back(word);
        if (columns.size() < 8) {
            fonts.push_back({line, "", "", "", ""});
            continue;
        }
        const std::size_t n = columns.size();
        ListedFont font{columns[0], "", columns[n - 5], columns[n - 4], columns[n - 3]};
        for (std::size_t i = 1; i + 6 < n; ++i) font.type += (i > 1 ? " " : "") + columns[i];
        fonts.push_back(font);
    }
    return fonts;
}

}  // namespace voru::test

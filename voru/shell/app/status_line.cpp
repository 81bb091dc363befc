#include "voru/shell/app/status_line.hpp"

namespace voru {

StatusSentence StatusLine::sentence(const std::string& first_text, const std::optional<std::string>& error) {
    // An error that came in the same frame as a message is the one to read.
    if (error != error_)
        error_newest_ = error && !error->empty();
    else if (first_text != first_text_ && !first_text.empty())
        error_newest_ = false;
    first_text_ = first_text;
    error_ = error;
    // With nothing else to say, an older error still shows.
    if (error && (error_newest_ || first_text.empty())) return {*error, true};
    return {first_text, false};
}

}  // namespace voru

/*
 * Sends characters two ways: the target gets them at once, while a copy gathers in line_ until a
 * newline, or the destructor, passes it to the log file.
 */
#include "app/LoggedStream.h"

#include "platform/core/Log.h"

namespace app {

// The base is constructed before buffer_, so it starts with no buffer; rdbuf then attaches the
// finished one and clears the error state.
LoggedStream::LoggedStream(std::ostream& target) : std::ostream(nullptr), buffer_(target) { rdbuf(&buffer_); }

LoggedStream::~LoggedStream() { buffer_.finish(); }

void LoggedStream::Buffer::put(char c) {
    if (c == '\n') {
        engine::Log::fileLine(line_);
        line_.clear();
    } else {
        line_ += c;
    }
}

void LoggedStream::Buffer::finish() {
    if (!line_.empty()) engine::Log::fileLine(line_);
    line_.clear();
    target_.flush();
}

LoggedStream::Buffer::int_type LoggedStream::Buffer::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    const char ch = traits_type::to_char_type(c);
    target_.put(ch);
    put(ch);
    return c;
}

std::streamsize LoggedStream::Buffer::xsputn(const char* s, std::streamsize n) {
    target_.write(s, n);
    for (std::streamsize i = 0; i < n; ++i) put(s[i]);
    return n;
}

int LoggedStream::Buffer::sync() {
    target_.flush();
    return 0;
}

} // namespace app

#pragma once

#include <ostream>
#include <streambuf>
#include <string>

namespace app {

// An output stream that writes through to another (stderr) and copies every finished line to the log file,
// so that the errors a player sees in the terminal are in the log too.
class LoggedStream : public std::ostream {
public:
    explicit LoggedStream(std::ostream& target);
    ~LoggedStream() override;

private:
    class Buffer : public std::streambuf {
    public:
        explicit Buffer(std::ostream& target) : target_(target) {}
        void finish();

    protected:
        int_type overflow(int_type c) override;
        std::streamsize xsputn(const char* s, std::streamsize n) override;
        int sync() override;

    private:
        void put(char c);
        std::ostream& target_;
        std::string line_;
    };
    Buffer buffer_;
};

} // namespace app

#pragma once

#include <string>

namespace engine {

// A linked vertex + fragment program. Needs a current GL context for its whole life.
class GlProgram {
public:
    GlProgram() = default;
    // Builds the program; on failure id() is 0 and `error` names the stage and holds the driver's log.
    GlProgram(const char* name, const char* vertexSource, const char* fragmentSource, std::string& error);
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    unsigned id() const { return id_; }
    // -1 for a uniform the program does not use (GL ignores writes to -1).
    int uniform(const char* name) const;
    void use() const;

private:
    unsigned id_ = 0;
};

} // namespace engine

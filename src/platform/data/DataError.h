#pragma once

#include "platform/core/OneLine.h"

#include <stdexcept>
#include <string>

namespace engine {

// A scene or template file that does not load. what() is one line naming the file, the object path and the
// field where there is one:
//     data/scenes/Sandbox.json: /Plane1 FlightSystem.Speed: expected a number, got "fast"
class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string objectPath, std::string field, std::string message)
        : std::runtime_error(oneLine(compose(file, objectPath, field, message))), file_(std::move(file)),
          objectPath_(std::move(objectPath)), field_(std::move(field)), message_(std::move(message)) {}

    // A syntax error at a line and column (both from 1): "data/scenes/Sandbox.json:3:14: ...".
    DataError(std::string file, int line, int column, std::string message)
        : std::runtime_error(
              oneLine(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message)),
          file_(std::move(file)), message_(std::move(message)) {}

    const std::string& file() const { return file_; }
    const std::string& objectPath() const { return objectPath_; }
    const std::string& field() const { return field_; }
    const std::string& message() const { return message_; }

private:
    static std::string compose(const std::string& file, const std::string& objectPath,
                               const std::string& field, const std::string& message) {
        std::string where = objectPath;
        if (!field.empty()) where += where.empty() ? field : " " + field;
        return file + ": " + (where.empty() ? "" : where + ": ") + message;
    }

    std::string file_;
    std::string objectPath_;
    std::string field_;
    std::string message_;
};

} // namespace engine

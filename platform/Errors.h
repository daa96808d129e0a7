// Failures travel as exceptions carrying the system's message text.
#pragma once

#include <stdexcept>
#include <string>

namespace tavrel {

// Base of every failure the game reports to the user.
class ETavrelError : public std::runtime_error {
public:
    explicit ETavrelError(const std::string& message) : std::runtime_error(message) {}
};

// An impossible internal state: "Assertion failure" with the source unit and line.
class EAssertionFailure : public ETavrelError {
public:
    EAssertionFailure(const std::string& unit, int line)
        : ETavrelError("Assertion failure (" + unit + ", line " + std::to_string(line) + ")") {}
};

// The platform could not give a resource the game cannot run without (a timer, a window).
class EOutOfResources : public ETavrelError {
public:
    explicit EOutOfResources(const std::string& message) : ETavrelError(message) {}
};

[[noreturn]] inline void AssertionFailure(const char* unit, int line) {
    throw EAssertionFailure(unit, line);
}

} // namespace tavrel

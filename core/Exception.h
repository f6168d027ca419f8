#pragma once

#include <exception>
#include <string>

namespace olv {

// The one error class of the program. Raised by conversions, floating-point
// faults and the analyses; an event handler that meets one ends there and the
// error display shows its message.
class Exception : public std::exception {
public:
    explicit Exception(std::string message) : message_(std::move(message)) {}

    const std::string& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

private:
    std::string message_;
};

}  // namespace olv

#pragma once

#include <stdexcept>
#include <string>

namespace tv {

// The one failure a computation can raise: a value that cannot be represented
// (Money overflow, a failed interest factor, a count past 16 bits).
// Model code lets it pass; the window's command guard turns it into a message.
class ArithmeticError : public std::runtime_error {
public:
    explicit ArithmeticError(const std::string& reason) : std::runtime_error(reason) { }
};

} // namespace tv

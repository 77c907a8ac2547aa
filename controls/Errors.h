#pragma once
// Errors raised by the player's own controls.
#include <stdexcept>
#include <string>

// An operation that the control's current state does not allow, such as a
// range bound on the wrong side of the other bound.
class EInvalidOperation : public std::logic_error {
  public:
    explicit EInvalidOperation(const std::string& message) : std::logic_error(message) {}
};

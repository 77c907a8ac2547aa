#pragma once
// Errors of the platform (file input and output, picture decoding). They are
// not caught by the player's handlers; the default error report shows them.
#include <stdexcept>
#include <string>

// Message texts are UTF-8.
class EPlatformError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file could not be opened, read or written; the message names the file.
class EInOutError : public EPlatformError {
  public:
    using EPlatformError::EPlatformError;
};

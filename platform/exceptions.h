#pragma once
// The class library's exception classes. Messages are CP932 bytes.
#include <stdexcept>
#include <string>

class Exception : public std::exception {
public:
    explicit Exception(std::string message = {}) : message_(std::move(message)) {}
    const char* what() const noexcept override { return message_.c_str(); }
    const std::string& Message() const { return message_; }

private:
    std::string message_;
};

// A file could not be opened or created.
class EFOpenError : public Exception { using Exception::Exception; };
// A file could not be read or written.
class EInOutError : public Exception { using Exception::Exception; };
// A picture of an unknown kind, or a damaged one.
class EInvalidGraphic : public Exception { using Exception::Exception; };
// An INI file could not be written.
class EIniFileException : public Exception { using Exception::Exception; };

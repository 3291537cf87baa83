#pragma once
#include <exception>
#include <string>

namespace platform {

// An error raised by a platform call. It ends the handler it was raised in and reaches the crash
// reporter, which shows Message() to the user.
class Error : public std::exception {
public:
    explicit Error(std::wstring message);
    const std::wstring& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return narrow_.c_str(); }

private:
    std::wstring message_;
    std::string narrow_;
};

}  // namespace platform

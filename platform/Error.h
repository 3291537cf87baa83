#pragma once
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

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

// A system call that failed. The message names the call and gives the code it left and the system's text
// for that code: "RegisterClassExW failed with error 1410: Class already exists."
class SystemCallError : public Error {
public:
    SystemCallError(std::wstring_view call, std::uint32_t code, std::wstring_view systemText);
    std::uint32_t Code() const noexcept { return code_; }

private:
    std::uint32_t code_;
};

// What an error says: the program's own name the call that failed; of the others, what they say is all there is.
std::wstring ErrorText(const std::exception_ptr& error);

}  // namespace platform

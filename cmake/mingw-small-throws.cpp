// Linked into the MinGW build of the executable only. libstdc++ throws its logic errors (a length past
// max_size, a position past the end, a null string) through one object file that also carries every other
// standard error with its copy-on-write message string, and with it the narrow string and std::random_device:
// about 60 KB of a program that never uses them. These throw the same standard types where those cost
// nothing, and a plain std::exception with the library's message otherwise: the program's catch sites take
// std::exception and never tell the logic errors apart.
#include <cstdarg>
#include <cstddef>
#include <exception>
#include <new>

namespace {

// The library's messages hold only "%s", "%zu" and "%%", as its own formatter reads them; the C library's
// would cost its own printf, and that of Windows XP does not know "%zu".
class LibraryLogicError final : public std::exception {
public:
    explicit LibraryLogicError(const char* text) {
        Append(text);
        message_[length_] = '\0';
    }
    LibraryLogicError(const char* format, std::va_list arguments) {
        for (const char* at = format; *at && length_ < kRoom; ++at) {
            if (at[0] == '%' && at[1] == 's') {
                Append(va_arg(arguments, const char*));
                ++at;
            } else if (at[0] == '%' && at[1] == 'z' && at[2] == 'u') {
                AppendNumber(va_arg(arguments, std::size_t));
                at += 2;
            } else if (at[0] == '%' && at[1] == '%') {
                Put('%');
                ++at;
            } else {
                Put(*at);
            }
        }
        message_[length_] = '\0';
    }
    const char* what() const noexcept override { return message_; }

private:
    static constexpr std::size_t kRoom = 255;

    void Put(char c) {
        if (length_ < kRoom) message_[length_++] = c;
    }
    void Append(const char* text) {
        while (text && *text) Put(*text++);
    }
    void AppendNumber(std::size_t number) {
        char digits[24];
        int count = 0;
        do {
            digits[count++] = static_cast<char>('0' + number % 10);
            number /= 10;
        } while (number);
        while (count) Put(digits[--count]);
    }

    char message_[kRoom + 1];
    std::size_t length_ = 0;
};

}  // namespace

namespace std {

void __throw_bad_alloc() { throw bad_alloc(); }
void __throw_bad_array_new_length() { throw bad_array_new_length(); }

void __throw_length_error(const char* what) { throw LibraryLogicError(what); }
void __throw_logic_error(const char* what) { throw LibraryLogicError(what); }

void __throw_out_of_range_fmt(const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    const LibraryLogicError error(format, arguments);
    va_end(arguments);
    throw error;
}

}  // namespace std

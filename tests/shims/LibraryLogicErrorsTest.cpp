// The library's logic errors, thrown through the executable's shims: each is still a std::exception that
// carries the library's message with its figures, and running out of memory is still std::bad_alloc.
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <vector>

namespace {

struct Case {
    const char* name;
    std::function<void()> fault;
    const char* message;  // what() in full
    bool outOfMemory;     // caught as std::bad_alloc, as the program's handlers of it expect
};

// Passes only if the fault throws a std::exception whose message and kind both match. An exception
// of another type is not caught here or in wmain, so it would end the run.
bool Check(const Case& test) {
    try {
        test.fault();
    } catch (const std::exception& error) {
        // The pointer form of dynamic_cast gives null for other types instead of throwing.
        // std::bad_array_new_length derives from std::bad_alloc, so it counts as out of memory
        // too.
        const bool outOfMemory = dynamic_cast<const std::bad_alloc*>(&error) != nullptr;
        if (std::strcmp(error.what(), test.message) == 0 && outOfMemory == test.outOfMemory) return true;
        std::printf("%s: threw \"%s\"%s, expected \"%s\"\n", test.name, error.what(),
                    outOfMemory ? " (a bad_alloc)" : "", test.message);
        return false;
    }
    // Reached only when the fault returned normally, which counts as a failure.
    std::printf("%s: threw nothing\n", test.name);
    return false;
}

}  // namespace

int wmain() {
    // The last two cases differ in their byte count: PTRDIFF_MAX / 4 + 1 elements of 4 bytes need
    // PTRDIFF_MAX + 1 bytes, which size_t still holds, while SIZE_MAX / 4 + 1 elements need
    // SIZE_MAX + 1, which would wrap to 0.
    const Case cases[] = {
        {"substr past the end", [] { (void)std::wstring(L"abc").substr(5); },
         "basic_string::substr: __pos (which is 5) > this->size() (which is 3)", false},
        {"at past the end", [] { (void)std::vector<int>(2).at(7); },
         "vector::_M_range_check: __n (which is 7) >= this->size() (which is 2)", false},
        {"string longer than max_size", [] { std::wstring().reserve(std::wstring().max_size() + 1); },
         "basic_string::_M_create", false},
        {"vector longer than max_size", [] { std::vector<int> huge(std::vector<int>().max_size() + 1); },
         "cannot create std::vector larger than max_size()", false},
        {"string from null", [] { std::wstring(static_cast<const wchar_t*>(nullptr)); },
         "basic_string: construction from null is not valid", false},
        {"allocation past max_size", [] { (void)std::allocator<std::int32_t>().allocate(PTRDIFF_MAX / 4 + 1); },
         "std::bad_alloc", true},
        {"allocation past the address space", [] { (void)std::allocator<std::int32_t>().allocate(SIZE_MAX / 4 + 1); },
         "std::bad_array_new_length", true},
    };
    int failed = 0;
    // A failed case does not end the loop, so one run reports each mismatch.
    for (const Case& test : cases) failed += Check(test) ? 0 : 1;
    std::printf("%d of %d cases failed\n", failed, static_cast<int>(std::size(cases)));
    return failed == 0 ? 0 : 1;
}

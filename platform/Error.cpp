#include "platform/Error.h"

namespace platform {

Error::Error(std::wstring message) : message_(std::move(message)) {
    narrow_.reserve(message_.size());
    for (wchar_t c : message_) narrow_.push_back(c < 0x80 ? static_cast<char>(c) : '?');
}

}  // namespace platform

/*
 * Compares each parameter with one fixed switch and folds case on the parameter's side alone, so
 * the literal must stay lower-case.
 */
#include "app/AcverSwitch.h"

#include <algorithm>

namespace {

wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

}  // namespace

bool IsAcverSwitch(const std::wstring& parameter) {
    static constexpr std::wstring_view kSwitch = L"/acver";
    // The sizes are compared first because std::equal takes its length from the parameter alone.
    return parameter.size() == kSwitch.size() &&
           std::equal(parameter.begin(), parameter.end(), kSwitch.begin(),
                      [](wchar_t p, wchar_t s) { return AsciiLower(p) == s; });
}

bool HasAcverSwitch(const std::vector<std::wstring>& parameters) {
    return std::any_of(parameters.begin(), parameters.end(), IsAcverSwitch);
}

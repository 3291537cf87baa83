/*
 * Answers locale queries from three maps that a test fills beforehand. Each override forms a key,
 * for names the number paired with the form, and passes it to one shared search.
 */
#pragma once
#include <map>
#include <string>
#include <utility>

#include "platform/LocaleSource.h"

// Regional settings from maps; whatever is not in them cannot be read.
class FakeLocaleSource final : public platform::LocaleSource {
public:
    std::map<platform::LocaleItem, std::wstring> items;
    std::map<std::pair<int, platform::NameForm>, std::wstring> monthNames;
    std::map<std::pair<int, platform::NameForm>, std::wstring> dayNames;

    std::optional<std::wstring> Read(platform::LocaleItem item) override { return Find(items, item); }

    std::optional<std::wstring> MonthName(int month, platform::NameForm form) override {
        return Find(monthNames, std::pair{month, form});
    }

    std::optional<std::wstring> DayName(int dayOfWeek, platform::NameForm form) override {
        return Find(dayNames, std::pair{dayOfWeek, form});
    }

private:
    // An entry with an empty text still counts as found and is returned as an empty string; only
    // an absent key gives nullopt.
    template <typename Map, typename Key>
    static std::optional<std::wstring> Find(const Map& map, const Key& key) {
        const auto found = map.find(key);
        if (found == map.end()) return std::nullopt;
        return found->second;
    }
};

#pragma once
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace platform {

// A bare name as a value: True, clNavy, poMainFormCenter, btnCloseClick.
struct DesignIdentifier {
    std::string name;
    bool operator==(const DesignIdentifier&) const = default;
};

// [akLeft, akBottom]; members keep their written order.
struct DesignSet {
    std::vector<std::string> members;
    bool operator==(const DesignSet&) const = default;
};

using DesignItemList = std::vector<std::wstring>;
using DesignIntegerList = std::vector<int>;

using DesignValue = std::variant<int, DesignIdentifier, std::wstring, DesignSet, DesignItemList, DesignIntegerList>;

struct DesignProperty {
    std::string name;  // dotted names such as Font.Height are names like any other
    DesignValue value;
    int line = 0;
};

struct DesignObject {
    std::string name;
    std::string className;
    std::vector<DesignProperty> properties;  // in file order
    std::vector<DesignObject> children;      // in creation order

    const DesignProperty* Find(std::string_view propertyName) const;

    // Null when the property is not stored; throws Error when it is stored with another kind of value.
    template <class T>
    const T* Get(std::string_view propertyName) const {
        const DesignProperty* property = Find(propertyName);
        if (property == nullptr) return nullptr;
        if (const T* value = std::get_if<T>(&property->value)) return value;
        ThrowWrongKind(*property);
    }

    int IntOr(std::string_view propertyName, int fallback) const;
    bool BoolOr(std::string_view propertyName, bool fallback) const;
    std::wstring TextOr(std::string_view propertyName, std::wstring_view fallback) const;
    std::string IdentifierOr(std::string_view propertyName, std::string_view fallback) const;

private:
    [[noreturn]] static void ThrowWrongKind(const DesignProperty& property);
};

// Reads the form-design text, which is ASCII (other characters are written as #codes):
//   object Form1: TForm1
//     Caption = 'It''s'#13#10'two lines'
//     Left = -12
//     Anchors = [akLeft, akBottom]
//     Lines.Strings = (
//       'Memo1')
//     DesignSize = (
//       572
//       319)
//     object Button1: TButton
//       ...
//     end
//   end
// Throws Error naming the line and what is wrong there on anything else.
DesignObject ParseFormDesign(std::string_view text);

}  // namespace platform

/*
 * Checks the parser that turns the text of a form design into a tree of DesignObject, and the
 * lookups on that tree. Two tests read the design file stored in the source tree and compare it
 * with tables: kControls for geometry, anchors and tab order, ExpectedSettings for the rest. The
 * other tests parse short texts of their own to cover value kinds, string decoding, error messages
 * and lookups. A change to the stored design therefore needs the same change in the tables here.
 */
#include "platform/FormDesign.h"

#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/Error.h"

namespace platform {
// GoogleTest finds PrintTo through the namespace of the argument's type, so both overloads have to
// stand in platform; elsewhere a failure would not use them.
void PrintTo(const DesignIdentifier& identifier, std::ostream* out) { *out << identifier.name; }
void PrintTo(const DesignSet& set, std::ostream* out) {
    *out << '[';
    for (const auto& member : set.members) *out << member << ' ';
    *out << ']';
}
}  // namespace platform

namespace {

using platform::DesignIdentifier;
using platform::DesignObject;
using platform::DesignSet;
using platform::DesignValue;

// Binary mode hands the bytes and line ends to the parser unchanged. If the file cannot be opened
// the result is an empty string, and parsing that raises an error, so the test fails instead of
// passing on nothing. VITROLUX_SOURCE_DIR must be a string literal, since it is joined to the path
// at compile time.
std::string ReadStoredDesign() {
    std::ifstream file(VITROLUX_SOURCE_DIR "/ui/Unit1.dfm", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

DesignIdentifier Id(const char* name) { return {name}; }

// What the design stores for one control's place in the window. These properties are kept out of
// ExpectedSettings, and the exact comparison below joins both tables.
struct ControlRow {
    const char* name;
    const char* className;
    int left, top, width, height;
    std::vector<std::string> anchors;  // empty: the default akLeft, akTop, not stored
    // No value means that TabOrder is not stored, which differs from a stored 0 such as the one of
    // btnRunTest.
    std::optional<int> tabOrder;
};

// The order of the rows counts: each is compared with the child at the same index. It is the order
// of creation, not of tabbing, so the tab order has its own column.
const ControlRow kControls[] = {
    {"lblDescription", "TLabel", 6, 8, 547, 50, {}, {}},
    {"lblDesc", "TLabel", 431, 182, 128, 39, {}, {}},
    {"sWebLabel1", "TsWebLabel", 16, 298, 387, 13, {"akLeft", "akBottom"}, {}},
    {"sWebLabel2", "TsWebLabel", 468, 298, 86, 13, {"akLeft", "akBottom"}, {}},
    {"btnRunTest", "TButton", 431, 92, 123, 36, {}, 0},
    {"btnClose", "TButton", 431, 249, 123, 32, {}, 1},
    {"btnSwitchAero", "TButton", 431, 149, 123, 35, {}, 2},
    {"mmo1", "TsMemo", 16, 112, 353, 169, {"akLeft", "akTop", "akBottom"}, 3},
};

// One stored property. The name is the full dotted one, such as Font.Color, because the parser
// keeps it whole rather than building nested objects.
struct SettingRow {
    std::string object;
    std::string property;
    DesignValue value;
};

// Adds the five settings stored for a font. The font argument is a name prefix and may itself have
// dots: "BoundLabel.Font" gives BoundLabel.Font.Height and so on.
void AddFont(std::vector<SettingRow>& rows, const std::string& object, const std::string& font, int height,
             const char* color, std::vector<std::string> style) {
    rows.push_back({object, font + ".Charset", Id("DEFAULT_CHARSET")});
    rows.push_back({object, font + ".Color", Id(color)});
    rows.push_back({object, font + ".Height", height});
    rows.push_back({object, font + ".Name", L"Tahoma"});
    // Added even for a plain font, because the design stores an empty set then, and the comparison
    // of names would fail without this row.
    rows.push_back({object, font + ".Style", DesignSet{std::move(style)}});
}

// Every setting the design stores besides the controls' geometry, anchors and tab order.
std::vector<SettingRow> ExpectedSettings() {
    // The kind of each value matters as well as its content: True and False are identifiers, texts
    // are wide strings, and DesignSize is a list of integers while Lines.Strings is a list of
    // items.
    std::vector<SettingRow> rows = {
        {"frmMain", "Left", 0},
        {"frmMain", "Top", 0},
        {"frmMain", "Caption", L"Vitrolux"},
        {"frmMain", "ClientHeight", 319},
        {"frmMain", "ClientWidth", 572},
        {"frmMain", "Color", Id("clBtnFace")},
        {"frmMain", "OldCreateOrder", Id("False")},
        {"frmMain", "Position", Id("poMainFormCenter")},
        {"frmMain", "AlphaBlend", Id("True")},
        {"frmMain", "OnCreate", Id("FormCreate")},
        {"frmMain", "DesignSize", platform::DesignIntegerList{572, 319}},
        {"frmMain", "PixelsPerInch", 96},
        {"frmMain", "TextHeight", 13},

        {"lblDescription", "Caption",
         L"This program tests the effect of changing the AlphaBlend (modifying the Alpha Channel) of a Windows form."},
        {"lblDescription", "Alignment", Id("taCenter")},
        {"lblDescription", "WordWrap", Id("True")},
        {"lblDescription", "ParentFont", Id("False")},

        {"lblDesc", "Caption", L"This button only affects AeroGlass while the app is running!"},
        {"lblDesc", "WordWrap", Id("True")},

        {"sWebLabel1", "Caption", L"Vitrolux by Example Software - www.example.com"},
        {"sWebLabel1", "URL", L"https://www.example.com/"},
        {"sWebLabel1", "ParentFont", Id("False")},

        {"sWebLabel2", "Caption", L"Click for more info"},
        {"sWebLabel2", "Hint", L"Click here for more information on this test and DAW optimization"},
        {"sWebLabel2", "ParentShowHint", Id("False")},
        {"sWebLabel2", "ShowHint", Id("True")},
        {"sWebLabel2", "URL", L"https://www.example.com/daw_optimization.html"},
        {"sWebLabel2", "ParentFont", Id("False")},

        {"btnRunTest", "Caption", L"Run Test"},
        {"btnRunTest", "OnClick", Id("btnRunTestClick")},

        {"btnClose", "Caption", L"Close"},
        {"btnClose", "OnClick", Id("btnCloseClick")},

        {"btnSwitchAero", "Caption", L"Turn Aero off"},
        {"btnSwitchAero", "Hint",
         L"This button will turn AeroGlass ON or OFF.\r\n"
         L"Any changes made to the system will be undone when the application closes."},
        {"btnSwitchAero", "ParentShowHint", Id("False")},
        {"btnSwitchAero", "ShowHint", Id("True")},
        {"btnSwitchAero", "WordWrap", Id("True")},
        {"btnSwitchAero", "OnClick", Id("btnSwitchAeroClick")},

        {"mmo1", "Lines.Strings", platform::DesignItemList{L"mmo1"}},
        {"mmo1", "ScrollBars", Id("ssVertical")},
        {"mmo1", "BoundLabel.Active", Id("True")},
        {"mmo1", "BoundLabel.Caption", L"Test Results:"},
        {"mmo1", "BoundLabel.Indent", 0},
        {"mmo1", "BoundLabel.Layout", Id("sclTopLeft")},
        {"mmo1", "BoundLabel.MaxWidth", 0},
        {"mmo1", "BoundLabel.UseSkinColor", Id("True")},
        {"mmo1", "SkinData.SkinSection", L"EDIT"},
    };
    AddFont(rows, "frmMain", "Font", -11, "clWindowText", {});
    AddFont(rows, "lblDescription", "Font", -21, "clWindowText", {});
    // Both links store a second font, HoverFont, which differs from the normal one in color and
    // has no underline.
    for (const char* link : {"sWebLabel1", "sWebLabel2"}) {
        AddFont(rows, link, "Font", -11, "clNavy", {"fsUnderline"});
        AddFont(rows, link, "HoverFont", -11, "clWindowText", {});
    }
    AddFont(rows, "mmo1", "BoundLabel.Font", -11, "clWindowText", {});
    return rows;
}

// Looks at the window and its direct children only, which is enough as the stored controls are
// expected to have no children. The result points into the given window, so it is valid only as
// long as that object lives; an unknown name gives null.
const DesignObject* FindObject(const DesignObject& window, const std::string& name) {
    if (window.name == name) return &window;
    for (const auto& child : window.children) {
        if (child.name == name) return &child;
    }
    return nullptr;
}

TEST(FormDesign, StoredWindowHoldsTheControlsInCreationOrder) {
    const DesignObject window = platform::ParseFormDesign(ReadStoredDesign());
    EXPECT_EQ(window.name, "frmMain");
    EXPECT_EQ(window.className, "TfrmMain");
    // Must stop the test on a mismatch, as the loop uses the same index for the table and the
    // children and would otherwise read past the end.
    ASSERT_EQ(window.children.size(), std::size(kControls));
    for (size_t i = 0; i < std::size(kControls); ++i) {
        const ControlRow& row = kControls[i];
        const DesignObject& control = window.children[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(control.name, row.name);
        EXPECT_EQ(control.className, row.className);
        EXPECT_TRUE(control.children.empty());
        // The fallback -1 is in no row, so a property that is not stored shows up as a mismatch.
        EXPECT_EQ(control.IntOr("Left", -1), row.left);
        EXPECT_EQ(control.IntOr("Top", -1), row.top);
        EXPECT_EQ(control.IntOr("Width", -1), row.width);
        EXPECT_EQ(control.IntOr("Height", -1), row.height);
        // Null means not stored, which is what a row without anchors expects. An empty stored set
        // would not pass for it.
        const DesignSet* anchors = control.Get<DesignSet>("Anchors");
        if (row.anchors.empty()) {
            EXPECT_EQ(anchors, nullptr);
        } else {
            ASSERT_NE(anchors, nullptr);
            EXPECT_EQ(anchors->members, row.anchors);
        }
        const int* tabOrder = control.Get<int>("TabOrder");
        // Turns the pointer into an optional so that one comparison covers both a missing tab
        // order and a wrong one.
        EXPECT_EQ(tabOrder != nullptr ? std::optional<int>(*tabOrder) : std::nullopt, row.tabOrder);
    }
}

// Compares in both directions. First every expected setting must be stored with its value, then
// the names stored for each object must equal the expected names, so a property added to the
// design without a row here fails too.
TEST(FormDesign, StoredSettingsAreExactlyTheExpectedOnes) {
    const DesignObject window = platform::ParseFormDesign(ReadStoredDesign());
    // Property names by object, gathered from both tables before the final comparison.
    std::map<std::string, std::set<std::string>> expectedNames;
    for (const ControlRow& row : kControls) {
        auto& names = expectedNames[row.name];
        names.insert({"Left", "Top", "Width", "Height"});
        // Anchors and TabOrder are expected only where the row has them, so storing a default
        // would count as a difference.
        if (!row.anchors.empty()) names.insert("Anchors");
        if (row.tabOrder) names.insert("TabOrder");
    }
    for (const SettingRow& row : ExpectedSettings()) {
        expectedNames[row.object].insert(row.property);
        const DesignObject* object = FindObject(window, row.object);
        ASSERT_NE(object, nullptr) << row.object;
        const platform::DesignProperty* property = object->Find(row.property);
        ASSERT_NE(property, nullptr) << row.object << "." << row.property;
        EXPECT_EQ(property->value, row.value) << row.object << "." << row.property;
    }
    // Only objects named in the tables are visited. An extra control would be missed here, but the
    // count of children in the test before this one catches it.
    for (const auto& [objectName, names] : expectedNames) {
        const DesignObject* object = FindObject(window, objectName);
        ASSERT_NE(object, nullptr) << objectName;
        // A set loses order and repeats. Neither matters here: order has its own test, and the
        // parser rejects a property stored twice.
        std::set<std::string> stored;
        for (const auto& property : object->properties) stored.insert(property.name);
        EXPECT_EQ(stored, names) << objectName;
    }
}

// Covers each kind of value in one form, with lists that span lines and a property that follows a
// nested object. Empty brackets have no item to show their kind: "()" must come out as an item
// list, not an integer list.
TEST(FormDesign, ReadsEveryKindOfValueInFileOrder) {
    const DesignObject form = platform::ParseFormDesign(
        "object f: TForm\n"
        "  Left = -12\n"
        "  Font.Style = []\n"
        "  Anchors = [akLeft,akBottom]\n"
        "  Lines.Strings = (\n"
        "    'a'\n"
        "    'b')\n"
        "  DesignSize = (\n"
        "    572\n"
        "    319)\n"
        "  Empty = ()\n"
        "  Visible = False\n"
        "  object c: TButton\n"
        "    object g: TLabel\n"
        "    end\n"
        "  end\n"
        "  Caption = 'x'\n"
        "end\n");
    const std::vector<std::pair<std::string, DesignValue>> expected = {
        {"Left", -12},
        {"Font.Style", DesignSet{}},
        {"Anchors", DesignSet{{"akLeft", "akBottom"}}},
        {"Lines.Strings", platform::DesignItemList{L"a", L"b"}},
        {"DesignSize", platform::DesignIntegerList{572, 319}},
        {"Empty", platform::DesignItemList{}},
        {"Visible", Id("False")},
        {"Caption", L"x"},
    };
    ASSERT_EQ(form.properties.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(form.properties[i].name, expected[i].first) << i;
        EXPECT_EQ(form.properties[i].value, expected[i].second) << expected[i].first;
    }
    EXPECT_EQ(form.properties.back().line, 17);
    ASSERT_EQ(form.children.size(), 1u);
    EXPECT_EQ(form.children[0].className, "TButton");
    // The inner object must belong to the button and not to the form, whose own list has one
    // child.
    ASSERT_EQ(form.children[0].children.size(), 1u);
    EXPECT_EQ(form.children[0].children[0].name, "g");
}

// A string is a run of quoted pieces and # codes without a gap: 'a'#13#10'b' gives a, carriage
// return, line feed, b. Inside quotes a doubled quote stands for one, so four quotes in a row give
// a single quote character. Codes above 65535 are written as two, and both halves are kept, as in
// the last row.
TEST(FormDesign, DecodesStrings) {
    const struct {
        const char* literal;
        // A wstring rather than a pointer, because one row has a zero character in the middle and
        // needs its length of 3 given.
        std::wstring text;
    } cases[] = {
        {"''", L""},
        {"'It''s'", L"It's"},
        {"''''", L"'"},
        {"'a'#13#10'b'", L"a\r\nb"},
        {"#65#66", L"AB"},
        {"#13#10", L"\r\n"},
        {"'x'#0'y'", std::wstring(L"x\0y", 3)},
        {"#65535", L"\xFFFF"},
        {"' !\"~'", L" !\"~"},
        {"'caf'#233", L"caf\u00E9"},
        {"#8364", L"\u20AC"},
        {"#55357#56832", std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}},
    };
    for (const auto& c : cases) {
        // The literal sits in the smallest valid form. The fallback "?" is not an expected text,
        // so a lost Caption cannot pass, not even in the row for the empty string.
        const std::string text = std::string("object f: TForm\n  Caption = ") + c.literal + "\nend\n";
        EXPECT_EQ(platform::ParseFormDesign(text).TextOr("Caption", L"?"), c.text) << c.literal;
    }
}

TEST(FormDesign, MalformedTextRaisesWithTheLine) {
    const struct {
        const char* text;
        const wchar_t* message;
    } cases[] = {
        {"object f: TForm\n  Caption = 'open\nend\n", L"form design, line 2: unterminated string"},
        {"object f: TForm\n  Caption = 'a'#\nend\n", L"form design, line 2: bad character code #"},
        {"object f: TForm\n  Caption = #65536\nend\n", L"form design, line 2: bad character code #65536"},
        {"object f: TForm\n  Left = 0\n  object b: TButton\n  Top = 1\nend\n",
         L"form design, line 1: object f has no end"},
        {"object f: TForm\n  object b: TButton\n    Top = 1\n", L"form design, line 2: object b has no end"},
        {"object f: TForm\n\n  Left = 12x\nend\n", L"form design, line 3: bad number 12x"},
        {"object f: TForm\n  Left = -\nend\n", L"form design, line 2: bad number -"},
        {"object f: TForm\n  Left = 99999999999\nend\n", L"form design, line 2: bad number 99999999999"},
        {"object f: TForm\n  Left 5\nend\n", L"form design, line 2: '=' expected, found a number"},
        {"object f: TForm\n  Left =\nend\n", L"form design, line 2: Left has no value"},
        {"object f: TForm\n  Left =\n", L"form design, line 2: Left has no value"},
        {"object f: TForm\n  Anchors = [akLeft akTop]\nend\n", L"form design, line 2: ',' expected, found akTop"},
        {"object f: TForm\n  Anchors = [akLeft, 'x']\nend\n",
         L"form design, line 2: set member expected, found a string"},
        {"object f: TForm\n  Lines = (\n    'a'\n    1)\nend\n", L"form design, line 4: ')' expected, found a number"},
        {"object f: TForm\n  Left = ]\nend\n", L"form design, line 2: value expected, found ']'"},
        {"object f: TForm\n  'Left' = 1\nend\n", L"form design, line 2: property name expected, found a string"},
        {"object f: TForm\n  Left = 1\n  Left = 2\nend\n", L"form design, line 3: Left is stored twice"},
        {"object f: TForm\n  Caption = 'caf\xC3\xA9'\nend\n",
         L"form design, line 2: byte 0xc3 in a string: characters other than printable ASCII are written as #codes"},
        {"object f: TForm\n\n  Caption = 'a\tb'\nend\n",
         L"form design, line 3: byte 0x09 in a string: characters other than printable ASCII are written as #codes"},
        {"\xEF\xBB\xBFobject f: TForm\nend\n", L"form design, line 1: unexpected byte 0xef"},
        {"object f: TForm\n  Left = 1\x7F\nend\n", L"form design, line 2: unexpected byte 0x7f"},
        {"object f: TForm\n  Left = 1 ;\nend\n", L"form design, line 2: unexpected character ';'"},
        {"object f: TForm\n  Width = 1.5\nend\n", L"form design, line 2: bad number 1.5"},
        {"object f: TForm\n  Data = {0A0B}\nend\n", L"form design, line 2: unexpected character '{'"},
        {"object f: TForm\n  Items = <>\nend\n", L"form design, line 2: unexpected character '<'"},
        {"object f: TForm\n  Caption = 'a' +\n    'b'\nend\n", L"form design, line 2: unexpected character '+'"},
        {"object f TForm\nend\n", L"form design, line 1: ':' expected, found TForm"},
        {"\n\nform f: TForm\nend\n", L"form design, line 3: object expected, found form"},
        {"inherited f: TForm\nend\n", L"form design, line 1: object expected, found inherited"},
        {"", L"form design, line 1: object expected, found the end of the text"},
        {"object f: TForm\nend\nend\n", L"form design, line 3: text after the last end"},
    };
    for (const auto& c : cases) {
        // Only platform::Error is caught. An exception of another type leaves the loop and fails
        // the test, and a text that parses without error reaches ADD_FAILURE.
        try {
            platform::ParseFormDesign(c.text);
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.Message(), c.message) << c.text;
        }
    }
}

// A fallback is for a name that is not stored. A stored value of another kind raises an error with
// the line of that property instead of quietly giving the fallback.
TEST(FormDesign, LookupsFallBackWhenNotStoredAndRejectAnotherKind) {
    const DesignObject form = platform::ParseFormDesign(
        "object f: TForm\n"
        "  Caption = 'c'\n"
        "  Left = 7\n"
        "  AlphaBlend = True\n"
        "  Position = poDesigned\n"
        "end\n");
    EXPECT_EQ(form.IntOr("Left", 0), 7);
    EXPECT_EQ(form.IntOr("Top", 42), 42);
    // The fallback is the opposite of the stored value, so the result can only come from the text.
    EXPECT_TRUE(form.BoolOr("AlphaBlend", false));
    EXPECT_TRUE(form.BoolOr("Visible", true));
    EXPECT_EQ(form.TextOr("Caption", L""), L"c");
    EXPECT_EQ(form.TextOr("Hint", L"none"), L"none");
    EXPECT_EQ(form.IdentifierOr("Position", ""), "poDesigned");
    EXPECT_EQ(form.IdentifierOr("WindowState", "wsNormal"), "wsNormal");
    // Names are compared with their case, so "left" does not find Left.
    EXPECT_EQ(form.Find("left"), nullptr);

    const struct {
        const char* lookup;
        // The calls are wrapped so that each runs inside the try block of the loop and not while
        // the table is built. They refer to form, which outlives the table.
        std::function<void()> call;
        const wchar_t* message;
    } wrongKinds[] = {
        {"IntOr(Caption)", [&] { form.IntOr("Caption", 0); },
         L"form design, line 2: Caption has the wrong kind of value"},
        {"TextOr(Left)", [&] { form.TextOr("Left", L""); }, L"form design, line 3: Left has the wrong kind of value"},
        {"BoolOr(Position)", [&] { form.BoolOr("Position", false); },
         L"form design, line 5: Position has the wrong kind of value"},
        {"Get<DesignSet>(AlphaBlend)", [&] { form.Get<DesignSet>("AlphaBlend"); },
         L"form design, line 4: AlphaBlend has the wrong kind of value"},
    };
    // BoolOr on Position shows that being an identifier is not enough: poDesigned is neither True
    // nor False, so it counts as the wrong kind.
    for (const auto& c : wrongKinds) {
        try {
            c.call();
            ADD_FAILURE() << "no error for " << c.lookup;
        } catch (const platform::Error& error) {
            EXPECT_EQ(error.Message(), c.message) << c.lookup;
        }
    }
}

}  // namespace

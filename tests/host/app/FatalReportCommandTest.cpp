/*
 * Checks that a process id, an event value and a text survive being written into one command line
 * parameter and read back. Written puts the parameter into a guarded buffer, and the tests hand
 * the result to ReadFatalReportRequest, alone or beside other parameters. The reader has to accept
 * only a list of exactly one well-formed parameter, so that an ordinary command line is not
 * mistaken for a report.
 */
#include "app/FatalReportCommand.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::wstring Written(std::uint32_t processId, std::uint64_t shownEvent, std::wstring_view text) {
    // One character more than the writer may use: the last '#' has to survive, and the length
    // stays below the capacity to leave room for the terminating null.
    std::vector<wchar_t> buffer(kFatalReportParameterCapacity + 1, L'#');
    const std::size_t length = WriteFatalReportParameter(buffer.data(), processId, shownEvent, text);
    EXPECT_LT(length, kFatalReportParameterCapacity);
    EXPECT_EQ(buffer[length], L'\0');
    EXPECT_EQ(buffer[kFatalReportParameterCapacity], L'#') << "written beyond the capacity";
    return std::wstring(buffer.data(), length);
}

TEST(FatalReportCommand, GivesBackWhatWasWrittenWhateverTheTextHolds) {
    const std::wstring texts[] = {
        L"The program stopped because of an unexpected fault (code C0000005).",
        L"",
        L"quotes \" and \\\" backslashes \\\\, blanks \t and\r\nlines",
        L"\u00e4\u4e2d\uffff\u0001",
    };
    for (const std::wstring& text : texts) {
        const std::wstring parameter = Written(0x0123ABCD, 0xFEDCBA9876543210ULL, text);
        // A blank or a quote would let command line parsing split or alter the parameter.
        EXPECT_EQ(parameter.find_first_of(L" \t\""), std::wstring::npos) << "not one parameter";
        const auto request = ReadFatalReportRequest({parameter});
        ASSERT_TRUE(request.has_value());
        EXPECT_EQ(request->processId, 0x0123ABCDu);
        EXPECT_EQ(request->shownEvent, 0xFEDCBA9876543210ULL);
        EXPECT_EQ(request->text, text);
    }
}

TEST(FatalReportCommand, CutsATextBeyondTheLongest) {
    const std::wstring longest(kMostFatalReportCharacters, L'x');
    const auto request = ReadFatalReportRequest({Written(1, 2, longest + L"yz")});
    ASSERT_TRUE(request.has_value());
    EXPECT_EQ(request->text, longest);
}

TEST(FatalReportCommand, AnythingElseIsNoRequest) {
    const std::wstring good = Written(1, 2, L"A");
    // An empty text is a valid request, yet a parameter that stops before the text's colon is not.
    const std::vector<std::vector<std::wstring>> cases = {
        {},
        {L""},
        {L"/series:5"},
        {good, L"/exit"},
        {L"/acver", good},
        {L"/vitrolux-fatal-report"},
        {L"/vitrolux-fatal-report:"},
        {L"/VITROLUX-FATAL-REPORT:00000001:0000000000000002:0041"},
        {L"/vitrolux-fatal-report:0000001:0000000000000002:0041"},
        {L"/vitrolux-fatal-report:00000001-0000000000000002:0041"},
        {L"/vitrolux-fatal-report:00000001:0000000000000002"},
        {L"/vitrolux-fatal-report:00000001:0000000000000002:041"},
        {L"/vitrolux-fatal-report:00000001:0000000000000002:004g"},
        {L"/vitrolux-fatal-report:00000001:000000000000000z:0041"},
        {L"/vitrolux-fatal-report:00000001:0000000000000002:0041 "},
    };
    for (const auto& parameters : cases) {
        std::wstring joined;
        for (const auto& p : parameters) joined += L"[" + p + L"]";
        EXPECT_FALSE(ReadFatalReportRequest(parameters).has_value()) << std::string(joined.begin(), joined.end());
    }
    // Shows that the lists holding good above are refused for their extra parameter, not for good
    // itself.
    EXPECT_TRUE(ReadFatalReportRequest({good}).has_value());
}

}  // namespace

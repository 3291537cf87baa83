/*
 * Pins how command line parameters turn into one of three results: no series, the options of a
 * series, or an error. A table holds parameter lists beside the expected result written as text;
 * ParseSeriesArguments reads the list, Outcome flattens what it returns into such a text, and both
 * sides are narrowed and compared. Error texts are checked word for word, so new wording in the
 * program has to be entered here too. A second test covers the error for a comparison the system
 * cannot run, which is built from options instead of parameters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/SeriesArguments.h"

namespace {

// Keeps ASCII and turns any other character into '?', so two different characters from 0x80 up
// would compare as equal. The table therefore has to stay in ASCII.
std::string Narrow(std::wstring_view text) {
    std::string narrow;
    for (const wchar_t c : text) narrow += c < 0x80 ? static_cast<char>(c) : '?';
    return narrow;
}

// One line that tells every outcome apart; an error shows the line naming the parameter at fault.
std::wstring Outcome(const SeriesArguments& result) {
    // The alternatives are tried in turn. What is neither of the first two has to be an error, as
    // std::get below throws std::bad_variant_access for anything else.
    if (std::holds_alternative<NoSeries>(result)) return L"none";
    if (const auto* options = std::get_if<SeriesOptions>(&result)) {
        // The switches are appended in this fixed order, whatever their order on the command line:
        // /exit /csv:out.csv /series:5 reads "series 5 csv=[out.csv] exit".
        std::wstring outcome = L"series " + std::to_wstring(options->fadeCount);
        if (options->compare) outcome += L" compare";
        // Asks whether a seed was given, not whether it is nonzero, so /seed:0 reads "seed 0" and
        // stays distinct from no seed.
        if (options->seed) outcome += L" seed " + std::to_wstring(*options->seed);
        if (options->blockLength) outcome += L" block " + std::to_wstring(*options->blockLength);
        if (options->bufferSamples) outcome += L" buffer " + std::to_wstring(*options->bufferSamples);
        if (options->sampleRateHertz) outcome += L" rate " + std::to_wstring(*options->sampleRateHertz);
        // Probing is on unless turned off, so only /audio:off leaves a mark in the text.
        if (!options->probeAudio) outcome += L" audio off";
        // std::to_wstring writes a floating-point number with six decimals, hence "within
        // 2.000000" in the table for /within:2.
        if (options->withinPercent) outcome += L" within " + std::to_wstring(*options->withinPercent);
        if (options->csvPath) outcome += L" csv=[" + *options->csvPath + L"]";
        if (options->chartPath) outcome += L" chart=[" + *options->chartPath + L"]";
        if (options->exitWhenDone) outcome += L" exit";
        return outcome;
    }
    const auto& error = std::get<SeriesArgumentsError>(result);
    const std::wstring usage = L"\r\n" + SeriesUsage();
    // An error has to end with a line break and the usage text. One that does not gets a wording
    // that no row expects, so its row fails and shows the whole message.
    if (!error.message.ends_with(usage)) return L"error without usage: " + error.message;
    // Cuts off the usage text and the line break before it, leaving the faults, which may be
    // several lines. "(exit)" records that /exit was seen although the command line was refused;
    // even /exit:1 counts, whose value is itself the fault.
    return L"error: " + error.message.substr(0, error.message.size() - usage.size()) +
           (error.exitWhenDone ? L" (exit)" : L"");
}

// The limit is 2^32 - 1: 4294967296 has to be refused, not wrap round to 0. Leading zeros do no
// harm, so 0004294967295 is accepted.
std::wstring SeedFault(const std::wstring& parameter) {
    return L"error: \"" + parameter + L"\": S must be a whole number from 0 to 4294967295";
}

// Both ends belong to the range: 0.5 and 20 are accepted, 0.49 and 20.01 are not. The point needs
// digits on both sides, so ".5" and "5." are refused, as are a comma, a sign and an exponent.
std::wstring WithinFault(const std::wstring& parameter) {
    return L"error: \"" + parameter + L"\": P must be a percentage from 0.5 to 20, with \".\" as the decimal point";
}

// Faults are gathered instead of stopping at the first: /series:1 /fast /csv: /exit names three.
// Twelve unknown parameters give ten lines and "... and 2 more", and one of 121 characters is
// quoted as its first 100 and "...". /acver and empty parameters are passed over, before or after
// the others.
TEST(SeriesArgumentsTest, ReadsSeriesSwitchesOrNamesTheParameterAtFault) {
    // A missing companion is named one level at a time: /seed:7 alone needs /series:N, and beside
    // a series it needs /compare. These lines have an order of their own: /block:2 /seed:1 names
    // the seed first. A faulty value hides the missing companion, so /series:20 /block:9 says
    // nothing of /compare. Of a repeated switch the later one is named, even when the earlier had
    // a bad value, as in /series:0 /series:5.
    const struct {
        std::vector<std::wstring> parameters;
        std::wstring outcome;
    } cases[] = {
        {{}, L"none"},
        {{L"/acver"}, L"none"},
        {{L""}, L"none"},
        {{L"/acver", L"", L"/ACVER"}, L"none"},
        // Nothing understood is still named, every word of it.
        {{L"report.txt", L"/fast", L"/serie:5"},
         L"error: Unknown parameter \"report.txt\"\r\nUnknown parameter \"/fast\"\r\nUnknown parameter \"/serie:5\""},
        {{L"/acver", L"junk"}, L"error: Unknown parameter \"junk\""},
        {{L"/acver:1"}, L"error: Unknown parameter \"/acver:1\""},
        {{L"/serie:50", L"/exitt"},
         L"error: Unknown parameter \"/serie:50\"\r\nUnknown parameter \"/exitt\""},
        {{L"/serie:50", L"/exit"},
         L"error: Unknown parameter \"/serie:50\"\r\n\"/exit\" needs /series:N (exit)"},
        {{L"/series:1", L"/fast", L"/csv:", L"/exit"},
         L"error: \"/series:1\": N must be a whole number from 2 to 1000\r\nUnknown parameter \"/fast\"\r\n"
         L"\"/csv:\" needs a file path (exit)"},
        {{L"/series:0", L"/series:5"},
         L"error: \"/series:0\": N must be a whole number from 2 to 1000\r\n\"/series:5\" is given more than once"},
        {{L"/seed:x", L"/series:5"},
         L"error: \"/seed:x\": S must be a whole number from 0 to 4294967295"},
        {{L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9", L"10", L"11", L"12"},
         L"error: Unknown parameter \"1\"\r\nUnknown parameter \"2\"\r\nUnknown parameter \"3\"\r\n"
         L"Unknown parameter \"4\"\r\nUnknown parameter \"5\"\r\nUnknown parameter \"6\"\r\n"
         L"Unknown parameter \"7\"\r\nUnknown parameter \"8\"\r\nUnknown parameter \"9\"\r\n"
         L"Unknown parameter \"10\"\r\n... and 2 more"},
        {{L"/" + std::wstring(120, L'x')},
         L"error: Unknown parameter \"/" + std::wstring(99, L'x') + L"...\""},
        {{L"/series:20"}, L"series 20"},
        {{L"/series:2"}, L"series 2"},
        {{L"/series:1000"}, L"series 1000"},
        {{L"/series:007"}, L"series 7"},
        {{L"/SERIES:20", L"/Compare", L"/CSV:C:\\My Results\\fades 1.csv", L"/eXiT"},
         L"series 20 compare csv=[C:\\My Results\\fades 1.csv] exit"},
        {{L"/exit", L"/csv:out.csv", L"/series:5"}, L"series 5 csv=[out.csv] exit"},
        {{L"/series:3", L"/Chart:C:\\fades.png", L"/exit"}, L"series 3 chart=[C:\\fades.png] exit"},
        {{L"/acver", L"/series:5"}, L"series 5"},
        {{L"/series:5", L"/ACVER"}, L"series 5"},
        {{L"/series:1"}, L"error: \"/series:1\": N must be a whole number from 2 to 1000"},
        {{L"/series:1001"}, L"error: \"/series:1001\": N must be a whole number from 2 to 1000"},
        {{L"/series:0", L"/exit"}, L"error: \"/series:0\": N must be a whole number from 2 to 1000 (exit)"},
        {{L"/series:abc"}, L"error: \"/series:abc\": N must be a whole number from 2 to 1000"},
        {{L"/series:12x"}, L"error: \"/series:12x\": N must be a whole number from 2 to 1000"},
        {{L"/series:"}, L"error: \"/series:\": N must be a whole number from 2 to 1000"},
        {{L"/series"}, L"error: \"/series\": N must be a whole number from 2 to 1000"},
        {{L"/series:+5"}, L"error: \"/series:+5\": N must be a whole number from 2 to 1000"},
        {{L"/series:-3"}, L"error: \"/series:-3\": N must be a whole number from 2 to 1000"},
        {{L"/series: 5"}, L"error: \"/series: 5\": N must be a whole number from 2 to 1000"},
        {{L"/series:99999999999999999999"},
         L"error: \"/series:99999999999999999999\": N must be a whole number from 2 to 1000"},
        {{L"/series:5", L"/Series:6"}, L"error: \"/Series:6\" is given more than once"},
        {{L"/series:5", L"/exit", L"/EXIT"}, L"error: \"/EXIT\" is given more than once (exit)"},
        {{L"/series:5", L"/csv:a.csv", L"/csv:b.csv"}, L"error: \"/csv:b.csv\" is given more than once"},
        {{L"/series:5", L"/fast"}, L"error: Unknown parameter \"/fast\""},
        {{L"/fast", L"/series:5"}, L"error: Unknown parameter \"/fast\""},
        {{L"/series:5", L"report.txt"}, L"error: Unknown parameter \"report.txt\""},
        {{L"/series:5", L"/compare:yes"}, L"error: \"/compare:yes\" takes no value"},
        {{L"/series:5", L"/exit:1"}, L"error: \"/exit:1\" takes no value (exit)"},
        {{L"/series:5", L"/csv:"}, L"error: \"/csv:\" needs a file path"},
        {{L"/series:5", L"/csv"}, L"error: \"/csv\" needs a file path"},
        {{L"/series:5", L"/chart:"}, L"error: \"/chart:\" needs a file path"},
        {{L"/series:5", L"/chart:a.png", L"/chart:b.png"}, L"error: \"/chart:b.png\" is given more than once"},
        {{L"/series:50", L"/within:2"}, L"series 50 within 2.000000"},
        {{L"/series:50", L"/compare", L"/WITHIN:0.5"}, L"series 50 compare within 0.500000"},
        {{L"/within:20", L"/series:50"}, L"series 50 within 20.000000"},
        {{L"/series:50", L"/within:2.25"}, L"series 50 within 2.250000"},
        {{L"/series:50", L"/within:20.0"}, L"series 50 within 20.000000"},
        {{L"/series:50", L"/within:007.5"}, L"series 50 within 7.500000"},
        {{L"/series:50", L"/within:0.49"}, WithinFault(L"/within:0.49")},
        {{L"/series:50", L"/within:20.01"}, WithinFault(L"/within:20.01")},
        {{L"/series:50", L"/within:0"}, WithinFault(L"/within:0")},
        {{L"/series:50", L"/within:2,5", L"/exit"}, WithinFault(L"/within:2,5") + L" (exit)"},
        {{L"/series:50", L"/within:.5"}, WithinFault(L"/within:.5")},
        {{L"/series:50", L"/within:5."}, WithinFault(L"/within:5.")},
        {{L"/series:50", L"/within:1.2.3"}, WithinFault(L"/within:1.2.3")},
        {{L"/series:50", L"/within:-2"}, WithinFault(L"/within:-2")},
        {{L"/series:50", L"/within:2%"}, WithinFault(L"/within:2%")},
        {{L"/series:50", L"/within:1e1"}, WithinFault(L"/within:1e1")},
        {{L"/series:50", L"/within:"}, WithinFault(L"/within:")},
        {{L"/series:50", L"/within"}, WithinFault(L"/within")},
        {{L"/series:50", L"/within:99999999999999999999"},
         WithinFault(L"/within:99999999999999999999")},
        {{L"/series:50", L"/within:2", L"/within:3"}, L"error: \"/within:3\" is given more than once"},
        {{L"/within:2"}, L"error: \"/within:2\" needs /series:N"},
        {{L"/compare"}, L"error: \"/compare\" needs /series:N"},
        {{L"/acver", L"/csv:x.csv", L"/exit"}, L"error: \"/csv:x.csv\" needs /series:N (exit)"},
        {{L"/series:20", L"/compare", L"/seed:12345"}, L"series 20 compare seed 12345"},
        {{L"/SEED:0", L"/series:20", L"/compare"}, L"series 20 compare seed 0"},
        {{L"/series:20", L"/compare", L"/seed:4294967295"}, L"series 20 compare seed 4294967295"},
        {{L"/series:20", L"/compare", L"/seed:0004294967295"}, L"series 20 compare seed 4294967295"},
        {{L"/series:20", L"/compare", L"/seed:4294967296"}, SeedFault(L"/seed:4294967296")},
        {{L"/series:20", L"/compare", L"/seed:99999999999999999999999"}, SeedFault(L"/seed:99999999999999999999999")},
        {{L"/series:20", L"/compare", L"/seed:-1"}, SeedFault(L"/seed:-1")},
        {{L"/series:20", L"/compare", L"/seed:0x10"}, SeedFault(L"/seed:0x10")},
        {{L"/series:20", L"/compare", L"/seed:"}, SeedFault(L"/seed:")},
        {{L"/series:20", L"/compare", L"/seed"}, SeedFault(L"/seed")},
        {{L"/series:20", L"/compare", L"/seed:1", L"/seed:2", L"/exit"},
         L"error: \"/seed:2\" is given more than once (exit)"},
        {{L"/series:20", L"/seed:7", L"/exit"}, L"error: \"/seed:7\" needs /compare (exit)"},
        {{L"/seed:7"}, L"error: \"/seed:7\" needs /series:N"},
        {{L"/series:20", L"/compare", L"/seed:7", L"/Block:3"}, L"series 20 compare seed 7 block 3"},
        {{L"/series:20", L"/compare", L"/block:1"}, L"series 20 compare block 1"},
        {{L"/series:20", L"/compare", L"/block:5"}, L"series 20 compare block 5"},
        {{L"/series:20", L"/compare", L"/block:0"}, L"error: \"/block:0\": L must be a whole number from 1 to 5"},
        {{L"/series:20", L"/compare", L"/block:6"}, L"error: \"/block:6\": L must be a whole number from 1 to 5"},
        {{L"/series:20", L"/compare", L"/block:02"}, L"error: \"/block:02\": L must be a whole number from 1 to 5"},
        {{L"/series:20", L"/compare", L"/block"}, L"error: \"/block\": L must be a whole number from 1 to 5"},
        {{L"/series:20", L"/block:2", L"/seed:1", L"/exit"},
         L"error: \"/seed:1\" needs /compare\r\n\"/block:2\" needs /compare (exit)"},
        {{L"/series:20", L"/block:9"}, L"error: \"/block:9\": L must be a whole number from 1 to 5"},
        {{L"/series:20", L"/buffer:64", L"/rate:44100"}, L"series 20 buffer 64 rate 44100"},
        {{L"/series:20", L"/buffer:32", L"/rate:192000", L"/audio:OFF"}, L"series 20 buffer 32 rate 192000 audio off"},
        {{L"/series:20", L"/buffer:4096"}, L"series 20 buffer 4096"},
        {{L"/series:20", L"/buffer:31", L"/exit"},
         L"error: \"/buffer:31\": the buffer must be a whole number of samples from 32 to 4096 (exit)"},
        {{L"/series:20", L"/buffer:4097"},
         L"error: \"/buffer:4097\": the buffer must be a whole number of samples from 32 to 4096"},
        {{L"/series:20", L"/buffer:99999999999"},
         L"error: \"/buffer:99999999999\": the buffer must be a whole number of samples from 32 to 4096"},
        {{L"/series:20", L"/rate:48001", L"/exit"},
         L"error: \"/rate:48001\": the rate must be one of 44100, 48000, 88200, 96000, 176400, 192000 Hz (exit)"},
        {{L"/series:20", L"/rate:"},
         L"error: \"/rate:\": the rate must be one of 44100, 48000, 88200, 96000, 176400, 192000 Hz"},
        {{L"/series:20", L"/audio:on"}, L"error: \"/audio:on\": only /audio:off is known"},
        {{L"/series:20", L"/audio"}, L"error: \"/audio\": only /audio:off is known"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run shows all the rows that fail.
    for (const auto& c : cases) {
        std::wstring joined;
        // The brackets make an empty parameter visible as [] and tell one parameter with a blank
        // in it from two.
        for (const auto& parameter : c.parameters) joined += L"[" + parameter + L"]";
        SCOPED_TRACE(Narrow(joined));
        EXPECT_EQ(Narrow(Outcome(ParseSeriesArguments(c.parameters))), Narrow(c.outcome));
    }
}

TEST(SeriesArgumentsTest, CompareCanBeTurnedDownWhereCompositionCannotBeSwitched) {
    // Filled in by hand, because ParseSeriesArguments itself accepts /series:20 /compare, as the
    // table shows, and gives no such error.
    SeriesOptions options;
    options.fadeCount = 20;
    options.compare = true;
    // Both values are tried because the error has to carry the flag over from the options; with
    // one value alone, an error that set it to a constant could pass.
    for (const bool exitWhenDone : {false, true}) {
        options.exitWhenDone = exitWhenDone;
        const SeriesArgumentsError error = CompareUnavailableError(options);
        // Compared whole, without Outcome: the fault, a line break, then the usage text, the same
        // shape that Outcome demands of the parser's errors.
        EXPECT_EQ(error.message,
                  L"\"/compare\" cannot run here: Aero Glass cannot be switched off and on on this system\r\n" +
                      SeriesUsage());
        EXPECT_EQ(error.exitWhenDone, exitWhenDone);
    }
}

}  // namespace

/*
 * Checks the CSV text made from fade records: the header, the rows, the rounding of step times and
 * the quoting of the Windows version. Small helpers cut the text into lines and fields and turn a
 * millisecond field back into whole microseconds, so that sums can be compared exactly. The row
 * test runs under a global locale with decimal commas, which must leave no trace in the output.
 */
#include <gtest/gtest.h>

#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "host/timing/FadeWithOneSlowStep.h"
#include "reports/ResultsCsv.h"

namespace {

using testing_fades::FadeWithOneSlowStep;

// Every line, the last included, must end in CR LF. Quotes are not understood, so a quoted field
// with a line break inside would be cut in two.
std::vector<std::string> Lines(const std::string& csv) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < csv.size();) {
        const std::size_t end = csv.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line has no CR LF";
            break;
        }
        lines.push_back(csv.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Splits at every comma, quoted or not. Empty fields between commas are kept, but std::getline
// yields nothing after a final comma, so the counts below rely on the last column being filled.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::istringstream stream(line);
    for (std::string field; std::getline(stream, field, ',');) fields.push_back(field);
    return fields;
}

// The size check demands a point and exactly three decimals, without which the sum would be wrong:
// "4.812" gives 4 * 1000 + 812 = 4812.
std::int64_t Microseconds(const std::string& millisecondsField) {
    const std::size_t point = millisecondsField.find('.');
    EXPECT_EQ(millisecondsField.size() - point, 4u) << millisecondsField;
    return std::stoll(millisecondsField.substr(0, point)) * 1000 + std::stoll(millisecondsField.substr(point + 1));
}

// A numpunct that would turn 1.5 into "1,5" wherever the locale is consulted.
struct CommaDecimalPoint : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // The character with value 3 means groups of three digits, so a stream using this locale would
    // write 316049.152 as "316.049,152" and break up large seeds too.
    std::string do_grouping() const override { return "\3"; }
};

// Swaps the global locale for the lifetime of the object and puts the old one back even when an
// ASSERT leaves the test early, so later tests in the process are unaffected. The std::locale owns
// the facet made with new and deletes it.
class GlobalLocaleWithCommaDecimals {
public:
    GlobalLocaleWithCommaDecimals()
        : previous_(std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint))) {}
    ~GlobalLocaleWithCommaDecimals() { std::locale::global(previous_); }

private:
    std::locale previous_;
};

TEST(ResultsCsvTest, HeaderNamesEveryColumnOnce) {
    const std::vector<std::string> lines = Lines(reports::ResultsCsv({}, "6.1.7601"));
    ASSERT_EQ(lines.size(), 1u);
    const std::vector<std::string> columns = Fields(lines[0]);
    // Seven columns come before the steps and eleven after them, which makes the 18.
    ASSERT_EQ(columns.size(), 18u + timing::kFadeSteps);
    const std::string named = "run,series,started_utc,windows_version,composition,fade_ms,slowest_step_ms,";
    EXPECT_EQ(lines[0].substr(0, named.size()), named);
    for (int step = 1; step <= timing::kFadeSteps; ++step) {
        EXPECT_EQ(columns[6 + step], "step_" + std::to_string(step) + "_ms");
    }
    EXPECT_TRUE(lines[0].ends_with(",step_256_ms,unit,seed,first_after_switch,block_length,counted,audio_periods,"
                                   "audio_missed_periods,audio_worst_late_ms,audio_p99_late_ms,buffer_samples,"
                                   "sample_rate_hz"));
}

TEST(ResultsCsvTest, RowHoldsTheFadeWithPointDecimalsWhateverTheLocale) {
    const GlobalLocaleWithCommaDecimals commaLocale;
    // The third step is the slow one: 255 * 0.700 + 4.812 = 183.312 ms for the whole fade. The
    // second record has 256 equal steps of 1234.567 ms, which add up to 316049.152.
    timing::FadeRecord first = FadeWithOneSlowStep(true, 700, 4812, 2);
    first.series = 3;
    first.startedUtcMilliseconds = 1797333451042;
    timing::FadeRecord second = FadeWithOneSlowStep(false, 1234567, 1234567);
    second.series = 4;
    second.unit = 12;
    second.seed = 4294967295u;
    second.blockLength = 3;
    second.firstAfterSwitch = true;
    second.settling = true;
    second.audio = {true, *timing::AudioBufferSetting::Make(64, 44100), {}, 96, 3, 4123, 1500};

    // A fade of no comparison has unit, seed and block length 0, and counts.
    std::string expectedFirstRow = "1,3,2026-12-15T11:17:31.042Z,6.1.7601,on,183.312,4.812,0.700,0.700,4.812";
    for (int step = 3; step < timing::kFadeSteps; ++step) expectedFirstRow += ",0.700";
    // Nor any audio figure without the probe; the buffer is the default's.
    expectedFirstRow += ",0,0,0,0,1,,,,,128,48000";
    const std::vector<std::string> lines = Lines(reports::ResultsCsv(std::vector{first, second}, "6.1.7601"));

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], expectedFirstRow);
    const std::string secondRowStart = "2,4,1970-01-01T00:00:00.000Z,6.1.7601,off,316049.152,1234.567,1234.567,";
    EXPECT_EQ(lines[2].substr(0, secondRowStart.size()), secondRowStart);
    // A settling fade, run right after a switch and counted by no figure.
    EXPECT_TRUE(lines[2].ends_with(",1234.567,12,4294967295,1,3,0,96,3,4.123,1.500,64,44100"))
        << lines[2].substr(lines[2].size() - 60);
}

TEST(ResultsCsvTest, StepsAddUpToTheFade) {
    // Readings are running totals in ticks, ten to a microsecond. The first three are 6000, 15906
    // and 25705, or 600, 1590 and 2570 whole microseconds, so the third step must come out as 2570
    // - 1590 = 980. Cutting its own 9799 ticks down would give 979, and such losses would leave
    // the steps short of the fade.
    timing::FadeRecord fade;
    std::int64_t ticks = 0;
    for (int step = 0; step < timing::kFadeSteps; ++step) {
        ticks += 6000 + (step * 7919) % 4013;  // sub-microsecond remainders on most readings
        fade.elapsedTicksAfterStep[step] = ticks;
    }
    const std::vector<std::string> fields = Fields(Lines(reports::ResultsCsv(std::vector{fade}, "6.2.9200"))[1]);

    ASSERT_EQ(fields.size(), 18u + timing::kFadeSteps);
    std::int64_t stepSum = 0;
    for (std::size_t i = 7; i < 7 + timing::kFadeSteps; ++i) stepSum += Microseconds(fields[i]);
    EXPECT_EQ(stepSum, Microseconds(fields[5]));
    // Ties the total to the last reading, since the sum and the fade field could agree with each
    // other and both be wrong.
    EXPECT_EQ(Microseconds(fields[5]), ticks / 10);
}

TEST(ResultsCsvTest, WindowsVersionIsQuotedOnlyWhenItMustBe) {
    const struct {
        std::string windowsVersion;
        std::string field;
    } cases[] = {
        {"6.1.7601", "6.1.7601"},
        {"6.1.7601 Service Pack 1", "6.1.7601 Service Pack 1"},
        {"6,1,7601", "\"6,1,7601\""},
        {"6.1 \"SP1\"", "\"6.1 \"\"SP1\"\"\""},
        {"6.1\r\n7601", "\"6.1\r\n7601\""},
        {"6.1\n7601", "\"6.1\n7601\""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.windowsVersion);
        const std::string csv = reports::ResultsCsv(std::vector{timing::FadeRecord{}}, c.windowsVersion);
        // Searches the raw text because the line helper would split at a CR LF inside the quotes.
        // The leading "\r\n1,0," ties the match to the start of the first row, and the fields
        // after the version show that it ended where it should.
        EXPECT_NE(csv.find("\r\n1,0,1970-01-01T00:00:00.000Z," + c.field + ",off,0.000,0.000,0.000,"),
                  std::string::npos);
    }
}

}  // namespace

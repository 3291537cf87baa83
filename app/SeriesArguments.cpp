/*
 * Turns the command line's parameters into series options, a list of faults, or the answer that no
 * series was asked for. Each parameter is split by Read, judged by Fault and, if sound, stored by
 * Apply; rules that span several parameters are checked after that loop. Fault and Apply call the
 * same small parsers, so a value is judged and stored by one rule. Faults are gathered rather than
 * stopping at the first, and are shown together with the usage text. The split parameters are
 * views into the caller's strings and must not outlive them.
 */
#include "app/SeriesArguments.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "app/AcverSwitch.h"
#include "platform/DecimalText.h"
#include "timing/AudioBufferSetting.h"
#include "timing/BlockLength.h"

namespace {

// Both bounds are allowed values. They are also written out as text in Fault's message and in
// SeriesUsage, so a change here has to be made there too.
constexpr double kNarrowestPercent = 0.5;
constexpr double kWidestPercent = 20;

// The order must match kSwitchNames: Read turns an index in that array into a Switch by a cast,
// and SwitchesSeen is indexed by the same numbers.
enum class Switch { kSeries, kCompare, kSeed, kBlock, kWithin, kBuffer, kRate, kAudio, kCsv, kChart, kExit };

constexpr std::array<std::wstring_view, 11> kSwitchNames = {L"series", L"compare", L"seed", L"block",
                                                            L"within", L"buffer",  L"rate", L"audio",
                                                            L"csv",    L"chart",   L"exit"};

using SwitchesSeen = std::array<bool, kSwitchNames.size()>;

// An unknown switch has no name but may have a value. A missing value differs from an empty one:
// "/csv" has none, "/csv:" has an empty one.
struct Parameter {
    std::optional<Switch> name;
    std::optional<std::wstring_view> value;  // what follows the first colon, when there is one
};

wchar_t AsciiLower(wchar_t c) { return (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c; }

bool EqualIgnoringAsciiCase(std::wstring_view a, std::wstring_view b) {
    return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

Parameter Read(std::wstring_view text) {
    if (!text.starts_with(L'/')) return {};
    text.remove_prefix(1);
    // Splitting at the first colon keeps later ones in the value: "/csv:C:\out.csv" gives the name
    // "csv" and the value "C:\out.csv". Without a colon, find returns npos and the name is all the
    // text after the slash.
    const std::size_t colon = text.find(L':');
    const std::wstring_view name = text.substr(0, colon);
    Parameter parameter;
    if (colon != std::wstring_view::npos) parameter.value = text.substr(colon + 1);
    for (std::size_t i = 0; i < kSwitchNames.size(); ++i) {
        if (EqualIgnoringAsciiCase(name, kSwitchNames[i])) parameter.name = static_cast<Switch>(i);
    }
    return parameter;
}

// Decimal digits by the program's own formatting: std::to_wstring would bring the run time's whole printf along.
std::wstring Digits(std::size_t number) { return platform::DecimalDigits(static_cast<std::uint64_t>(number)); }

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

std::optional<int> FadeCount(std::wstring_view digits) {
    if (digits.empty()) return std::nullopt;
    int count = 0;
    for (const wchar_t c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        // The count is held at one above the maximum, so a long row of digits cannot overflow it,
        // while the characters that follow are still checked to be digits.
        count = std::min(count * 10 + (c - L'0'), timing::kMostSeriesFades + 1);
    }
    if (!timing::IsSeriesFadeCount(count)) return std::nullopt;
    return count;
}

// Decimal digits of an unsigned 32-bit number, so that a seed written down repeats its comparison.
std::optional<std::uint32_t> Seed(std::wstring_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint64_t seed = 0;
    for (const wchar_t c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        seed = seed * 10 + static_cast<std::uint64_t>(c - L'0');
        // Checked after each digit, so the 64-bit value never goes beyond ten times the 32-bit
        // maximum plus 9. 4294967296 is refused at its tenth digit.
        if (seed > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(seed);
}

// Decimal digits of a number up to `most`, or nothing.
std::optional<int> NumberUpTo(std::wstring_view digits, int most) {
    if (digits.empty()) return std::nullopt;
    int number = 0;
    for (const wchar_t c : digits) {
        if (!IsDigit(c)) return std::nullopt;
        // Anything too large sticks at most + 1 and is refused after the loop. With a maximum of
        // 100, "2500" goes 2, 25, 101, 101.
        number = std::min(number * 10 + (c - L'0'), most + 1);
    }
    if (number > most) return std::nullopt;
    return number;
}

std::optional<int> BufferSamples(std::wstring_view digits) {
    // NumberUpTo enforces the upper bound, which leaves the lower one to be tested here.
    const std::optional<int> samples = NumberUpTo(digits, timing::kMostBufferSamples);
    if (!samples || *samples < timing::kFewestBufferSamples) return std::nullopt;
    return samples;
}

std::optional<int> SampleRate(std::wstring_view digits) {
    // The last rate in the list serves as the upper bound, so the highest must stand last; a
    // higher one placed before it would be refused.
    const std::optional<int> rate = NumberUpTo(digits, timing::kAudioSampleRates.back());
    if (!rate || std::ranges::find(timing::kAudioSampleRates, *rate) == timing::kAudioSampleRates.end()) {
        return std::nullopt;
    }
    return rate;
}

std::wstring SampleRatesText() {
    std::wstring text;
    for (const int rate : timing::kAudioSampleRates) text += (text.empty() ? L"" : L", ") + Digits(rate);
    return text;
}

// One digit from 1 to the longest block a comparison runs.
std::optional<int> BlockLength(std::wstring_view digits) {
    // Exactly one character, so "03" is refused, and a longest block above 9 could not be asked
    // for in full without changing this test.
    if (digits.size() != 1 || !IsDigit(digits[0])) return std::nullopt;
    const int length = digits[0] - L'0';
    if (length < 1 || length > timing::kLongestBlock) return std::nullopt;
    return length;
}

// Digits with at most one "." between digits, whatever the regional settings: a command line must mean the
// same on every machine.
std::optional<double> WithinPercent(std::wstring_view text) {
    // Without a point, find returns npos and the whole text counts as the whole part. A second
    // point would fall into the fraction and fail its digit test, as would a sign or an exponent.
    const std::size_t point = text.find(L'.');
    const std::wstring_view whole = text.substr(0, point);
    const std::wstring_view fraction = point == std::wstring_view::npos ? std::wstring_view{} : text.substr(point + 1);
    if (whole.empty() || !std::ranges::all_of(whole, IsDigit)) return std::nullopt;
    if (point != std::wstring_view::npos && (fraction.empty() || !std::ranges::all_of(fraction, IsDigit))) {
        return std::nullopt;
    }
    double percent = 0;
    for (const wchar_t c : whole) percent = percent * 10 + (c - L'0');
    // Each fraction digit weighs a tenth of the one before: "2.75" goes 2, then 2.7, then 2.75,
    // give or take binary rounding.
    double scale = 1;
    for (const wchar_t c : fraction) {
        scale /= 10;
        percent += (c - L'0') * scale;
    }
    if (percent < kNarrowestPercent || percent > kWidestPercent) return std::nullopt;
    return percent;
}

// Other parts of the program read these parameters, wherever they stand: the series command passes over them.
constexpr bool (*kReadElsewhere[])(const std::wstring& parameter) = {IsAcverSwitch};

// Takes the unsplit text, because the functions in the table match a complete parameter, slash
// included.
bool ReadElsewhere(const std::wstring& parameter) {
    return std::ranges::any_of(kReadElsewhere, [&](auto reads) { return reads(parameter); });
}

// A box stays readable: a parameter is shown up to this many characters, and this many faults are named.
constexpr std::size_t kLongestQuoted = 100;
constexpr std::size_t kMostFaultsNamed = 10;

std::wstring Quoted(std::wstring_view parameter) {
    // The limit applies to the parameter's own characters; the quotes and the dots come on top of
    // it.
    if (parameter.size() <= kLongestQuoted) return L"\"" + std::wstring(parameter) + L"\"";
    return L"\"" + std::wstring(parameter.substr(0, kLongestQuoted)) + L"...\"";
}

SeriesArgumentsError UsageError(const std::wstring& problem, bool exitWhenDone) {
    return {problem + L"\r\n" + SeriesUsage(), exitWhenDone};
}

SeriesArgumentsError UsageError(const std::vector<std::wstring>& faults, bool exitWhenDone) {
    std::wstring problems;
    for (std::size_t i = 0; i < faults.size() && i < kMostFaultsNamed; ++i) {
        problems += (i == 0 ? L"" : L"\r\n") + faults[i];
    }
    // With 12 faults, ten are named and the last line reads "... and 2 more".
    if (faults.size() > kMostFaultsNamed) {
        problems += L"\r\n... and " + Digits(faults.size() - kMostFaultsNamed) + L" more";
    }
    return UsageError(problems, exitWhenDone);
}

// The fault in one parameter, given the switches already seen; nothing when it is sound.
std::optional<std::wstring> Fault(std::wstring_view text, const Parameter& parameter, const SwitchesSeen& seen) {
    if (!parameter.name) return L"Unknown parameter " + Quoted(text);
    // Tested before the value, so a repeated switch is reported as repeated whatever its value is.
    // The index is usable because unnamed parameters have returned above.
    if (seen[static_cast<std::size_t>(*parameter.name)]) return Quoted(text) + L" is given more than once";
    switch (*parameter.name) {
        case Switch::kSeries:
            // The value's presence is tested before it is read, here and in the other cases that
            // need one. Apply reads the value without testing it again and relies on these checks.
            if (!parameter.value || !FadeCount(*parameter.value)) {
                return Quoted(text) + L": N must be a whole number from " +
                       std::wstring(timing::kSeriesFadeCountRange);
            }
            return std::nullopt;
        case Switch::kSeed:
            if (!parameter.value || !Seed(*parameter.value)) {
                return Quoted(text) + L": S must be a whole number from 0 to 4294967295";
            }
            return std::nullopt;
        case Switch::kBlock:
            if (!parameter.value || !BlockLength(*parameter.value)) {
                return Quoted(text) + L": L must be a whole number from 1 to " +
                       Digits(timing::kLongestBlock);
            }
            return std::nullopt;
        case Switch::kBuffer:
            if (!parameter.value || !BufferSamples(*parameter.value)) {
                return Quoted(text) + L": the buffer must be a whole number of samples from " +
                       Digits(timing::kFewestBufferSamples) + L" to " +
                       Digits(timing::kMostBufferSamples);
            }
            return std::nullopt;
        case Switch::kRate:
            if (!parameter.value || !SampleRate(*parameter.value)) {
                return Quoted(text) + L": the rate must be one of " + SampleRatesText() + L" Hz";
            }
            return std::nullopt;
        case Switch::kAudio:
            if (!parameter.value || !EqualIgnoringAsciiCase(*parameter.value, L"off")) {
                return Quoted(text) + L": only /audio:off is known";
            }
            return std::nullopt;
        case Switch::kWithin:
            if (!parameter.value || !WithinPercent(*parameter.value)) {
                return Quoted(text) + L": P must be a percentage from 0.5 to 20, with \".\" as the decimal point";
            }
            return std::nullopt;
        case Switch::kCsv:
        case Switch::kChart:
            // Just the presence of a path is checked; whether it can be written is not tested
            // here.
            if (!parameter.value || parameter.value->empty()) return Quoted(text) + L" needs a file path";
            return std::nullopt;
        case Switch::kCompare:
        case Switch::kExit:
            // Even an empty value is refused, so "/exit:" is a fault while "/exit" is sound.
            if (parameter.value) return Quoted(text) + L" takes no value";
            return std::nullopt;
    }
    return std::nullopt;
}

// Precondition: Fault has found nothing wrong with this same parameter. The name, the value and
// each parser's result are dereferenced unchecked, so a new switch needs its case in Fault as well
// as here.
void Apply(const Parameter& parameter, SeriesOptions& options) {
    switch (*parameter.name) {
        case Switch::kSeries: options.fadeCount = *FadeCount(*parameter.value); break;
        case Switch::kCompare: options.compare = true; break;
        case Switch::kSeed: options.seed = *Seed(*parameter.value); break;
        case Switch::kBlock: options.blockLength = *BlockLength(*parameter.value); break;
        case Switch::kWithin: options.withinPercent = *WithinPercent(*parameter.value); break;
        case Switch::kBuffer: options.bufferSamples = *BufferSamples(*parameter.value); break;
        case Switch::kRate: options.sampleRateHertz = *SampleRate(*parameter.value); break;
        case Switch::kAudio: options.probeAudio = false; break;
        case Switch::kCsv: options.csvPath = std::wstring(*parameter.value); break;
        case Switch::kChart: options.chartPath = std::wstring(*parameter.value); break;
        case Switch::kExit: options.exitWhenDone = true; break;
    }
}

}  // namespace

std::wstring SeriesUsage() {
    // The limits taken from timing follow their constants, while the ranges of P and S are written
    // out and have to be kept in step by hand.
    return L"Usage: Vitrolux.exe /series:N [/compare [/seed:S] [/block:L]] [/within:P] [/buffer:B] [/rate:R] "
           L"[/audio:off] [/csv:PATH] [/chart:PATH] [/exit]  (N from " +
           std::wstring(timing::kSeriesFadeCountRange) + L", P from 0.5 to 20, S from 0 to 4294967295, L from 1 to " +
           Digits(timing::kLongestBlock) + L", B samples from " +
           Digits(timing::kFewestBufferSamples) + L" to " + Digits(timing::kMostBufferSamples) +
           L", R one of " + SampleRatesText() + L" Hz)";
}

SeriesArguments ParseSeriesArguments(const std::vector<std::wstring>& parameters) {
    // An empty parameter, as a script's unset variable in quotes gives, says nothing.
    std::vector<std::pair<std::wstring_view, Parameter>> considered;
    for (const std::wstring& text : parameters) {
        // Parameters that another part of the program answers are dropped here, so that they are
        // not reported as unknown.
        if (!text.empty() && !ReadElsewhere(text)) considered.emplace_back(text, Read(text));
    }
    // With nothing left to consider there is no fault either, so a plain start gets no usage text.
    if (considered.empty()) return NoSeries{};
    // Looked up by name across all parameters before any is judged, so that an error carries the
    // flag wherever /exit stands, and even when it was given a value and is itself a fault.
    const bool exitWhenDone =
        std::ranges::any_of(considered, [](const auto& p) { return p.second.name == Switch::kExit; });
    SeriesOptions options;
    SwitchesSeen seen{};
    std::vector<std::wstring> faults;
    for (const auto& [text, parameter] : considered) {
        if (const auto fault = Fault(text, parameter, seen)) {
            faults.push_back(*fault);
        } else {
            Apply(parameter, options);
        }
        // Marked even when the parameter was faulty. After "/series:abc" the complaint is about
        // its value, not also that /series:N is needed, and a second /series counts as a repeat.
        if (parameter.name) seen[static_cast<std::size_t>(*parameter.name)] = true;
    }
    // The first parameter with a known name is the one quoted as needing /series:N. If none has a
    // known name, the unknown-parameter faults already say enough.
    const auto first = std::ranges::find_if(considered, [](const auto& p) { return p.second.name.has_value(); });
    if (first != considered.end() && !seen[static_cast<std::size_t>(Switch::kSeries)]) {
        faults.push_back(Quoted(first->first) + L" needs /series:N");
    } else if (!options.compare) {
        for (const Switch onlyWithCompare : {Switch::kSeed, Switch::kBlock}) {
            const auto found = std::ranges::find_if(
                considered, [onlyWithCompare](const auto& p) { return p.second.name == onlyWithCompare; });
            // Judged again with no switches marked as seen, since its own mark would make it look
            // repeated. A /seed or /block whose value was already reported gets no second fault
            // here.
            if (found != considered.end() && !Fault(found->first, found->second, {})) {
                faults.push_back(Quoted(found->first) + L" needs /compare");
            }
        }
    }
    // One fault is enough to discard all the options, including those already applied.
    if (!faults.empty()) return UsageError(faults, exitWhenDone);
    return options;
}

SeriesArgumentsError CompareUnavailableError(const SeriesOptions& options) {
    // Built like a parsing error and carrying the /exit choice along, so the caller can treat it
    // as it treats the parser's own errors.
    return UsageError(L"\"/compare\" cannot run here: Aero Glass cannot be switched off and on on this system",
                      options.exitWhenDone);
}

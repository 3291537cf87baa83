#pragma once
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace e2e {

// Where the program's CSV keeps what the tests read: run, series, started_utc, windows_version, composition,
// fade_ms, slowest_step_ms and the 256 steps come first.
inline constexpr std::size_t kCompositionColumn = 4;
inline constexpr std::size_t kUnitColumn = 263;
inline constexpr std::size_t kSeedColumn = 264;
inline constexpr std::size_t kFirstAfterSwitchColumn = 265;
inline constexpr std::size_t kBlockLengthColumn = 266;
inline constexpr std::size_t kCountedColumn = 267;
inline constexpr std::size_t kAudioPeriodsColumn = 268;
inline constexpr std::size_t kAudioMissedColumn = 269;
inline constexpr std::size_t kAudioWorstColumn = 270;
inline constexpr std::size_t kAudioPercentile99Column = 271;
inline constexpr std::size_t kBufferSamplesColumn = 272;
inline constexpr std::size_t kSampleRateColumn = 273;
inline constexpr std::size_t kCsvColumns = 274;

inline std::string ReadFileBytes(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The rows of CR LF lines, the header first, each cut at every comma: an empty field, as the audio columns are
// without the probe, stays a field.
inline std::vector<std::vector<std::string>> CsvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        const std::string line = text.substr(start, end - start);
        std::vector<std::string> fields;
        std::size_t from = 0;
        for (std::size_t comma; (comma = line.find(',', from)) != std::string::npos; from = comma + 1) {
            fields.push_back(line.substr(from, comma - from));
        }
        fields.push_back(line.substr(from));
        rows.push_back(fields);
    }
    return rows;
}

}  // namespace e2e

/*
 * Reads back the fades of a CSV file, dropping the header line and keeping two columns of each
 * further row. A file that cannot be opened gives an empty list.
 */
#include "bench/SeriesCsv.h"

#include <windows.h>

#include <fstream>
#include <sstream>

namespace bench {

constexpr int kCompositionColumn = 4;
constexpr int kFadeColumn = 5;

std::wstring TemporaryPath(const wchar_t* name) {
    wchar_t directory[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, directory);
    return std::wstring(directory) + name;
}

std::vector<CsvFade> ReadCsvFades(const std::wstring& path) {
    std::ifstream file(path.c_str(), std::ios::binary);
    std::vector<CsvFade> fades;
    std::string line;
    std::getline(file, line);
    while (std::getline(file, line)) {
        std::stringstream fields(line);
        std::string field;
        CsvFade fade{};
        // Columns count from 0, so reading stops after the sixth field. A row that ends sooner is
        // still added, with false or 0 for what it lacks.
        for (int column = 0; column <= kFadeColumn && std::getline(fields, field, ','); ++column) {
            if (column == kCompositionColumn) fade.compositionOn = field == "on";
            if (column == kFadeColumn) fade.milliseconds = std::stod(field);
        }
        fades.push_back(fade);
    }
    return fades;
}

std::vector<double> MillisecondsOf(const std::vector<CsvFade>& fades) {
    std::vector<double> milliseconds;
    for (const CsvFade& fade : fades) milliseconds.push_back(fade.milliseconds);
    return milliseconds;
}

}  // namespace bench

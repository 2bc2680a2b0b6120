// IndexPuzzles.cpp: counts the puzzles of the compiled-in word files and writes PuzzleCount.h,
// PuzzleMarks.h, the marks from which any numbered puzzle is found by a short search, and
// PuzzleGrades.h, every numbered puzzle's grade.
//   wendlow_index_puzzles OUTPUT_DIR [INTERVAL]
#include "puzzle/Difficulty.h"
#include "puzzle/Generator.h"
#include "puzzle/WordList.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

bool Write(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: wendlow_index_puzzles OUTPUT_DIR [INTERVAL]\n");
        return 2;
    }
    const std::string dir = argv[1];
    // A search from a mark passes on average half an interval of puzzles, and the fills between
    // them that fail the rules; 32 keeps the worst far below a millisecond's work.
    const int interval = argc == 3 ? std::atoi(argv[2]) : 32;
    if (interval < 1) {
        std::fprintf(stderr, "wendlow_index_puzzles: the interval must be at least 1\n");
        return 2;
    }
    const PuzzleCatalogue catalogue =
        PuzzleCatalogue::Scan(WordList::Shipped(), WordList::Checking(), interval);

    std::string count = "// PuzzleCount.h: how many puzzles the word files allow. Made by "
                        "wendlow_index_puzzles\n// (scripts/make-wordlist.sh) from words.txt and "
                        "more-words.txt; do not edit.\n#pragma once\n\n#include <cstdint>\n\n";
    count += "constexpr int32_t ShippedPuzzleCount = " + std::to_string(catalogue.Count()) + ";\n";

    char line[160];
    std::string marks =
        "// PuzzleMarks.h: the search's path at every ShippedMarkInterval-th puzzle of the word "
        "files. Made by\n// wendlow_index_puzzles (scripts/make-wordlist.sh) from words.txt and "
        "more-words.txt; do not edit.\n#pragma once\n\n#include <cstdint>\n\n";
    marks += "constexpr int ShippedMarkInterval = " + std::to_string(interval) + ";\n";
    std::snprintf(line, sizeof line,
                  "constexpr uint64_t ShippedWordsFingerprint = 0x%016" PRIx64 ";\n",
                  Fingerprint(WordList::Shipped()));
    marks += line;
    std::snprintf(line, sizeof line,
                  "constexpr uint64_t CheckingWordsFingerprint = 0x%016" PRIx64 ";\n",
                  Fingerprint(WordList::Checking()));
    marks += line;
    marks += "constexpr uint16_t ShippedMarks[][9] = {\n";
    for (const SearchPath& path : catalogue.Marks()) {
        marks += "    {";
        for (std::size_t i = 0; i < path.size(); ++i)
            marks += (i ? "," : "") + std::to_string(path[i]);
        marks += "},\n";
    }
    if (catalogue.Marks().empty())
        marks += "    {0},\n";
    marks += "};\n";

    const GradeTable table = MakeGradeTable(WordList::Shipped(), WordList::Checking(), WordUses::Shipped());
    std::string grades =
        "// PuzzleGrades.h: every numbered puzzle's grade and the scores that divide the grades. "
        "Made by\n// wendlow_index_puzzles (scripts/make-wordlist.sh) from words.txt and "
        "more-words.txt; do not edit.\n#pragma once\n\n#include <cstdint>\n\n";
    std::snprintf(line, sizeof line, "constexpr double ShippedMediumFrom = %.17g;\n",
                  table.Boundaries.MediumFrom);
    grades += line;
    std::snprintf(line, sizeof line, "constexpr double ShippedHardFrom = %.17g;\n",
                  table.Boundaries.HardFrom);
    grades += line;
    grades += "constexpr int32_t ShippedGradedCount = " + std::to_string(catalogue.Count()) + ";\n";
    grades += "// Numbers 1, 2, 3, ... three to a character, as PackGrades writes them.\n";
    grades += "constexpr const char* ShippedGrades[] = {\n";
    const std::string packed = PackGrades(table.Grades);
    for (std::size_t i = 0; i < packed.size(); i += 96)
        grades += "    \"" + packed.substr(i, 96) + "\",\n";
    if (packed.empty())
        grades += "    \"\",\n";
    grades += "};\n";

    if (!Write(dir + "/PuzzleCount.h", count) || !Write(dir + "/PuzzleMarks.h", marks) ||
        !Write(dir + "/PuzzleGrades.h", grades)) {
        std::fprintf(stderr, "wendlow_index_puzzles: cannot write into %s\n", dir.c_str());
        return 1;
    }
    std::printf("%d puzzles, a mark every %d: %zu marks\n", catalogue.Count(), interval,
                catalogue.Marks().size());
    int shares[GradeCount] = {};
    for (const Grade grade : table.Grades)
        ++shares[static_cast<int>(grade)];
    std::printf("grades: Medium from a score of %.4f, Hard from %.4f: %d easy, %d medium, %d hard\n",
                table.Boundaries.MediumFrom, table.Boundaries.HardFrom, shares[0], shares[1],
                shares[2]);
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// IndexPuzzles.cpp: counts the puzzles of the compiled-in word files and writes PuzzleCount.h,
// PuzzleMarks.h, the marks from which any numbered puzzle of the built-in template is found by a
// short search, PuzzleShapes.h, the other templates with theirs, and PuzzleGrades.h, every
// numbered puzzle's grade.
//   wendlow_index_puzzles OUTPUT_DIR [INTERVAL]
#include "puzzle/Difficulty.h"
#include "puzzle/Generator.h"
#include "puzzle/Templates.h"
#include "puzzle/WordList.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <atomic>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

bool Write(const std::string& path, const std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    return std::fclose(file) == 0 && written;
}

// A template other than the built-in one keeps at most ShapeBlocks blocks of ShapeInterval
// puzzles: enough for thousands of puzzles of every shape, few enough that the marks stay small.
// The loosest templates' searches pass more refused fills between two puzzles than the built-in
// one's, so their marks stand closer.
constexpr int ShapeInterval = 16;
constexpr int ShapeBlocks = 256;

// Runs `work(i)` for i in 0..count-1 on every core.
template <class Work> void OnEveryCore(int count, Work&& work) {
    std::atomic<int> next{0};
    std::vector<std::thread> threads;
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned c = 0; c < cores; ++c)
        threads.emplace_back([&] {
            for (int i = next++; i < count; i = next++)
                work(i);
        });
    for (std::thread& t : threads)
        t.join();
}

uint64_t SeedOf(const std::string& text) {
    uint64_t hash = 0xcbf29ce484222325;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3;
    }
    return hash;
}

// Halfway below the score at each third of `scores`, as MakeGradeTable cuts them.
GradeBoundaries Thirds(std::vector<double> sorted) {
    std::sort(sorted.begin(), sorted.end());
    const auto count = static_cast<int32_t>(sorted.size());
    auto from = [&](int32_t k) {
        if (k <= 0 || k >= count)
            return k <= 0 ? -1.0 : (sorted.empty() ? 0.0 : sorted.back()) + 1.0;
        const auto below = std::lower_bound(sorted.begin(), sorted.end(), sorted[k]);
        return below == sorted.begin() ? sorted[k] - 0.5 : (*(below - 1) + sorted[k]) / 2;
    };
    return {from(count / 3), from(int32_t(int64_t{count} * 2 / 3))};
}

// The licence line every source file opens with, these written ones too.
const std::string SpdxLine = "// SPDX-License-Identifier: GPL-3.0-or-later\n";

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

    std::string count = SpdxLine +
                        "// PuzzleCount.h: how many puzzles the word files allow. Made by "
                        "wendlow_index_puzzles\n// (scripts/make-wordlist.sh) from words.txt and "
                        "more-words.txt; do not edit.\n#pragma once\n\n#include <cstdint>\n\n";
    count += "constexpr int32_t ShippedPuzzleCount = " + std::to_string(catalogue.Count()) + ";\n";

    char line[160];
    std::string marks =
        SpdxLine +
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

    // The other templates, each with its own sample of puzzles.
    std::vector<TemplateTable> tables;
    for (const TemplateTable& t : FindTemplates())
        if (t != BuiltInTemplate)
            tables.push_back(t);
    std::vector<std::optional<PuzzleCatalogue>> sampled(tables.size());
    OnEveryCore(static_cast<int>(tables.size()), [&](int i) {
        sampled[i] = PuzzleCatalogue::Sample(WordList::Shipped(), WordList::Checking(), ShapeInterval,
                                             tables[i], ShapeBlocks,
                                             SeedOf(TemplateText(tables[i])));
    });
    std::vector<PuzzleCatalogue> shapes;
    for (const auto& shape : sampled)
        if (shape->Count() > 0)
            shapes.push_back(*shape);
    std::vector<std::vector<double>> shapeScores(shapes.size());
    OnEveryCore(static_cast<int>(shapes.size()), [&](int i) {
        shapeScores[i].resize(static_cast<std::size_t>(shapes[i].Count()));
        shapes[i].Visit([&](int32_t index, const Puzzle& puzzle) {
            shapeScores[i][static_cast<std::size_t>(index)] =
                DifficultyScore(MeasureDifficulty(puzzle));
        });
    });
    int32_t shapesTotal = 0;
    std::string shapeText =
        SpdxLine +
        "// PuzzleShapes.h: the templates other than the built-in one that have puzzles, and the "
        "marks of\n// their puzzles. Made by wendlow_index_puzzles (scripts/make-wordlist.sh); do "
        "not edit.\n#pragma once\n\n#include <cstdint>\n\nstruct ShippedShape {\n"
        "    const char* Template; // as TemplateText writes it\n    int32_t Count;\n"
        "    int32_t FirstMark; // its marks' first row in ShippedShapeMarks\n};\n";
    shapeText += "constexpr int ShippedShapeMarkInterval = " + std::to_string(ShapeInterval) + ";\n";
    std::string shapeRows;
    std::string markRows;
    int32_t firstMark = 0;
    for (const PuzzleCatalogue& shape : shapes) {
        shapeRows += "    {\"" + TemplateText(shape.Table()) + "\", " + std::to_string(shape.Count()) +
                     ", " + std::to_string(firstMark) + "},\n";
        for (const SearchPath& path : shape.Marks()) {
            markRows += "    {";
            for (std::size_t i = 0; i < path.size(); ++i)
                markRows += (i ? "," : "") + std::to_string(path[i]);
            markRows += "},\n";
        }
        firstMark += static_cast<int32_t>(shape.Marks().size());
        shapesTotal += shape.Count();
    }
    shapeText += "constexpr int ShippedShapeCount = " + std::to_string(shapes.size()) + ";\n";
    shapeText += "constexpr int32_t ShippedShapesPuzzleCount = " + std::to_string(shapesTotal) + ";\n";
    shapeText += "constexpr ShippedShape ShippedShapes[] = {\n" +
                 (shapeRows.empty() ? std::string("    {\"\", 0, 0},\n") : shapeRows) + "};\n";
    shapeText += "constexpr uint16_t ShippedShapeMarks[][9] = {\n" +
                 (markRows.empty() ? std::string("    {0},\n") : markRows) + "};\n";

    // The other templates' numbers, graded in thirds of their own by the same score.
    std::vector<double> allShapeScores;
    for (const auto& scores : shapeScores)
        allShapeScores.insert(allShapeScores.end(), scores.begin(), scores.end());
    const GradeBoundaries shapeBoundaries = Thirds(allShapeScores);
    std::vector<Grade> shapeGrades;
    for (int32_t place = 0; place < shapesTotal; ++place) {
        int32_t index = ShuffledIndex(place, shapesTotal);
        std::size_t t = 0;
        while (index >= shapes[t].Count())
            index -= shapes[t++].Count();
        shapeGrades.push_back(
            GradeOfScore(shapeScores[t][static_cast<std::size_t>(index)], shapeBoundaries));
    }

    const GradeTable table = MakeGradeTable(WordList::Shipped(), WordList::Checking(), WordUses::Shipped());
    std::string grades =
        SpdxLine +
        "// PuzzleGrades.h: every numbered puzzle's grade and the scores that divide the grades. "
        "Made by\n// wendlow_index_puzzles (scripts/make-wordlist.sh) from words.txt and "
        "more-words.txt; do not edit.\n#pragma once\n\n#include <cstdint>\n\n";
    std::snprintf(line, sizeof line, "constexpr double ShippedMediumFrom = %.17g;\n",
                  table.Boundaries.MediumFrom);
    grades += line;
    std::snprintf(line, sizeof line, "constexpr double ShippedHardFrom = %.17g;\n",
                  table.Boundaries.HardFrom);
    grades += line;
    std::snprintf(line, sizeof line, "constexpr double ShippedShapesMediumFrom = %.17g;\n",
                  shapeBoundaries.MediumFrom);
    grades += line;
    std::snprintf(line, sizeof line, "constexpr double ShippedShapesHardFrom = %.17g;\n",
                  shapeBoundaries.HardFrom);
    grades += line;
    grades += "constexpr int32_t ShippedGradedCount = " +
              std::to_string(catalogue.Count() + shapesTotal) + ";\n";
    // One string of adjacent literals, not a table of pointers to them: the program then has
    // nothing of it to relocate when it starts.
    grades += "// Numbers 1, 2, 3, ... three to a character, as PackGrades writes them.\n";
    grades += "constexpr char ShippedGrades[] =\n";
    std::vector<Grade> every = table.Grades;
    every.insert(every.end(), shapeGrades.begin(), shapeGrades.end());
    const std::string packed = PackGrades(every);
    for (std::size_t i = 0; i < packed.size(); i += 96)
        grades += "    \"" + packed.substr(i, 96) + "\"\n";
    if (packed.empty())
        grades += "    \"\"\n";
    grades += "    ;\n";

    if (!Write(dir + "/PuzzleCount.h", count) || !Write(dir + "/PuzzleMarks.h", marks) ||
        !Write(dir + "/PuzzleGrades.h", grades) || !Write(dir + "/PuzzleShapes.h", shapeText)) {
        std::fprintf(stderr, "wendlow_index_puzzles: cannot write into %s\n", dir.c_str());
        return 1;
    }
    std::printf("%d puzzles, a mark every %d: %zu marks\n", catalogue.Count(), interval,
                catalogue.Marks().size());
    std::printf("%zu other templates with puzzles, %d puzzles:\n", shapes.size(), shapesTotal);
    for (const PuzzleCatalogue& shape : shapes)
        std::printf("  %s %zu runs %d\n", TemplateText(shape.Table()).c_str(),
                    RunsOf(shape.Table()).size(), shape.Count());
    int shares[GradeCount] = {};
    for (const Grade grade : every)
        ++shares[static_cast<int>(grade)];
    std::printf("grades: Medium from a score of %.4f, Hard from %.4f: %d easy, %d medium, %d hard\n",
                table.Boundaries.MediumFrom, table.Boundaries.HardFrom, shares[0], shares[1],
                shares[2]);
    return 0;
}

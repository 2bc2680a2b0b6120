// SPDX-License-Identifier: GPL-3.0-or-later
// RecordBench.cpp: the largest record the bounds let through, loaded, read again and shown: what
// start-up, New Puzzle's draw, the archive and Statistics cost with it. A timing program, never a
// test: it prints medians and peaks and judges nothing.
//   wendlow_record_bench [--runs N] [--smoke]
//   wendlow_record_bench --load FOLDER   (a child: one load in a fresh process, its peak memory)
//   wendlow_record_bench --write-decade FOLDER   (a decade's record written there as the game does)
#include "puzzle/GameRecord.h"
#include "puzzle/PuzzleDraw.h"
#include "puzzle/Random.h"
#include "storage/RecordStore.h"
#include "bench/DecadeRecord.h"
#include "tests/puzzle/LargestRecord.h"
#include "ui/ArchiveDialog.h"
#include "ui/StatisticsDialog.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// The process's peak resident memory, VmHWM: unlike ru_maxrss, not carried over an exec from the
// parent that made the record.
long PeakKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The median and the worst of `runs` timings of `step`, each after `before` (untimed).
struct Timing {
    double median = 0, worst = 0;
};
Timing Time(int runs, const std::function<void()>& before, const std::function<void()>& step) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        before();
        const Clock::time_point start = Clock::now();
        step();
        times.push_back(Ms(Clock::now() - start));
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

void Row(const char* what, const Timing& t, const char* goal) {
    std::printf("| %s | %.2f ms | %.2f ms | %s |\n", what, t.median, t.worst, goal);
}

// One load in this fresh process: the time and how much the peak grew.
int LoadOnce(const QString& folder) {
    const long before = PeakKiB();
    const Clock::time_point start = Clock::now();
    RecordStore store(folder);
    const RecordStore::Loaded loaded = store.Load();
    const double ms = Ms(Clock::now() - start);
    if (loaded.record.Played == 0 || !loaded.message.isEmpty())
        return 1;
    std::printf("%.3f %ld %ld\n", ms, PeakKiB() - before, PeakKiB());
    return 0;
}

CivilDate Today() {
    const QDate today = QDate::currentDate();
    return {today.year(), today.month(), today.day()};
}

// Writes the decade's record into `folder` through the record's own store, sealed and locked as
// every write of the game is.
int WriteDecade(const QString& folder) {
    const GameRecord decade = DecadeRecord(Today());
    RecordStore store(folder);
    store.Load();
    store.SetLockWait(5000);
    const RecordStore::Written written = store.Update([&](GameRecord& r) { r = decade; });
    if (!written.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(written.message));
        return 1;
    }
    std::printf("%s: %lld games, %zu days, %zu runs of numbers, %lld bytes\n",
                qPrintable(store.RecordPath()), static_cast<long long>(decade.Played),
                decade.Days.size(), decade.PlayedNumbers.Runs().size(),
                static_cast<long long>(QFileInfo(store.RecordPath()).size()));
    return 0;
}

// Loads in `runs` fresh processes: the time and the peak memory a start pays for the record.
bool LoadsInFreshProcesses(const QString& folder, int runs, const char* what) {
    std::vector<double> loadMs;
    std::vector<long> grew, peaks;
    for (int i = 0; i < runs; ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--load"), folder});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            return false;
        double ms = 0;
        long more = 0, peak = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld %ld", &ms, &more,
                        &peak) != 3)
            return false;
        loadMs.push_back(ms);
        grew.push_back(more);
        peaks.push_back(peak);
    }
    std::sort(loadMs.begin(), loadMs.end());
    std::sort(grew.begin(), grew.end());
    std::sort(peaks.begin(), peaks.end());
    std::printf("| %s: load at start, a fresh process (%zu) | %.2f ms | %.2f ms | < 100 ms |\n",
                what, loadMs.size(), loadMs[loadMs.size() / 2], loadMs.back());
    std::printf("| %s: peak memory grown by the load (whole process's peak) | %.1f MiB "
                "(%.1f MiB) | %.1f MiB (%.1f MiB) | < 64 MiB |\n",
                what, grew[grew.size() / 2] / 1024.0, peaks[peaks.size() / 2] / 1024.0,
                grew.back() / 1024.0, peaks.back() / 1024.0);
    return true;
}

// What New Puzzle, the archive and Statistics do first with the record of `store`.
void ShownWith(RecordStore& store, const std::string& what, int runs, const QDate& today,
               const char* drawGoal, const char* shownGoal) {
    RandomSource random(7);
    Row((what + ": New Puzzle's draw: the record read, a number drawn").c_str(),
        Time(runs, [] {}, [&] {
            const GameRecord record = store.Read();
            DrawPuzzleNumber(record.PlayedNumbers, std::nullopt, record.RecentNumbers, random);
        }), drawGoal);
    Row((what + ": the draw alone, the record in hand").c_str(), [&] {
            const GameRecord record = store.Read();
            return Time(runs, [] {}, [&] {
                DrawPuzzleNumber(record.PlayedNumbers, std::nullopt, record.RecentNumbers, random);
            });
        }(), "-");
    Row((what + ": Archive: the record read, the dialog made, shown and painted").c_str(),
        Time(runs, [] {}, [&] {
            ArchiveDialog archive(store.Read(), today);
            archive.show();
            QCoreApplication::processEvents();
            archive.grab();
        }), shownGoal);
    Row((what + ": Statistics: the record read, the dialog made, shown and painted").c_str(),
        Time(runs, [] {}, [&] {
            StatisticsDialog statistics(store.Read(), {today.year(), today.month(), today.day()});
            statistics.show();
            QCoreApplication::processEvents();
            statistics.grab();
        }), shownGoal);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--load") {
        QCoreApplication app(argc, argv);
        return LoadOnce(QString::fromStdString(args[1]));
    }
    if (args.size() == 2 && args[0] == "--write-decade") {
        QCoreApplication app(argc, argv);
        return WriteDecade(QString::fromStdString(args[1]));
    }
    int runs = 21;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--smoke")
            runs = 1;
        else if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, std::stoi(args[++i]));
        else {
            std::fprintf(stderr, "usage: wendlow_record_bench [--runs N] [--smoke] | --write-decade FOLDER\n");
            return 2;
        }
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QTemporaryDir dir;
    const GameRecord largest = LargestRecord();
    const std::string text = SerializeRecord(largest);
    {
        QFile file(dir.filePath(QStringLiteral("record.txt")));
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(text.data(), qint64(text.size())) != qint64(text.size()))
            return 1;
    }
    std::printf("The largest record the bounds accept: %zu bytes (bound %zu), %lld games, %zu "
                "days, %zu runs of numbers\n\n",
                text.size(), MostRecordBytes, static_cast<long long>(largest.Played),
                largest.Days.size(), largest.PlayedNumbers.Runs().size());

    std::printf("| Measure | Median | Worst | Goal |\n|---|---|---|---|\n");
    if (!LoadsInFreshProcesses(dir.path(), std::max(3, runs / 3), "Largest record"))
        return 1;

    RecordStore store(dir.path());
    Row("Load again, in process", Time(runs, [] {}, [&] {
            RecordStore again(dir.path());
            again.Load();
        }), "< 100 ms");
    store.Load();
    Row("Read, the file unchanged (what each of the three below reads first)",
        Time(runs, [] {}, [&] { store.Read(); }), "-");
    // Another window's change: the bytes differ, so the record is parsed again.
    RecordStore other(dir.path());
    other.Load();
    int32_t seconds = 1;
    Row("Read after another window changed the record", Time(runs, [&] {
            other.Update([&](GameRecord& r) { r.SolveSeconds.back() = seconds++; });
        }, [&] { store.Read(); }), "-");

    std::optional<QTemporaryDir> aside;
    const QDate largestToday(9999, 12, 31);
    ShownWith(store, "Largest record", runs, largestToday, "< 50 ms", "< 50 ms");
    // A crafted file of 66 MB: past the bound, set aside unread.
    Row("Load of a 66 MB file, set aside unread", Time(runs, [&] {
            aside.emplace();
            QFile file(aside->filePath(QStringLiteral("record.txt")));
            file.open(QIODevice::WriteOnly);
            file.write(text.data(), qint64(text.size()));
            file.resize(66'000'000);
        }, [&] {
            RecordStore big(aside->path());
            if (!big.Load().message.contains(QStringLiteral("record.damaged-")))
                std::exit(1);
        }), "-");

    // A fresh home: no record yet.
    QTemporaryDir freshDir;
    RecordStore fresh(freshDir.path());
    fresh.Load();
    ShownWith(fresh, "A fresh home", runs, QDate::currentDate(), "< 2 ms", "< 20 ms");

    // A real player's record: a decade of days and ten thousand numbered games.
    QTemporaryDir decadeDir;
    if (WriteDecade(decadeDir.path()) != 0 ||
        !LoadsInFreshProcesses(decadeDir.path(), std::max(3, runs / 3), "A decade's record"))
        return 1;
    RecordStore decade(decadeDir.path());
    decade.Load();
    Row("A decade's record: Read, the file unchanged", Time(runs, [] {}, [&] { decade.Read(); }),
        "-");
    ShownWith(decade, "A decade's record", runs, QDate::currentDate(), "< 2 ms", "< 20 ms");
    return 0;
}

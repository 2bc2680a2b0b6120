// SPDX-License-Identifier: GPL-3.0-or-later
// RecordBench.cpp: the largest record the bounds let through, loaded, read again and shown: what
// start-up, New Puzzle's draw, the archive and Statistics cost with it. A timing program, never a
// test: it prints medians and peaks and judges nothing.
//   wendlow_record_bench [--runs N] [--smoke]
//   wendlow_record_bench --load FOLDER   (a child: one load in a fresh process, its peak memory)
#include "puzzle/GameRecord.h"
#include "puzzle/PuzzleDraw.h"
#include "puzzle/Random.h"
#include "storage/RecordStore.h"
#include "tests/puzzle/LargestRecord.h"
#include "ui/ArchiveDialog.h"
#include "ui/StatisticsDialog.h"

#include <QApplication>
#include <QDate>
#include <QFile>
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
    if (loaded.record.Played != MostGames || !loaded.message.isEmpty())
        return 1;
    std::printf("%.3f %ld %ld\n", ms, PeakKiB() - before, PeakKiB());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--load") {
        QCoreApplication app(argc, argv);
        return LoadOnce(QString::fromStdString(args[1]));
    }
    int runs = 21;
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--smoke")
            runs = 1;
        else if (args[i] == "--runs" && i + 1 < args.size())
            runs = std::max(1, std::stoi(args[++i]));
        else {
            std::fprintf(stderr, "usage: wendlow_record_bench [--runs N] [--smoke]\n");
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

    // Loads in fresh processes, for the memory a start pays.
    std::vector<double> loadMs;
    std::vector<long> grew, peaks;
    for (int i = 0; i < std::max(3, runs / 3); ++i) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--load"), dir.path()});
        if (!child.waitForFinished(60000) || child.exitCode() != 0)
            return 1;
        double ms = 0;
        long more = 0, peak = 0;
        if (std::sscanf(child.readAllStandardOutput().constData(), "%lf %ld %ld", &ms, &more,
                        &peak) != 3)
            return 1;
        loadMs.push_back(ms);
        grew.push_back(more);
        peaks.push_back(peak);
    }
    std::sort(loadMs.begin(), loadMs.end());
    std::sort(grew.begin(), grew.end());
    std::sort(peaks.begin(), peaks.end());
    std::printf("| Measure | Median | Worst | Goal |\n|---|---|---|---|\n");
    std::printf("| Load at start, a fresh process (%zu) | %.2f ms | %.2f ms | < 100 ms |\n",
                loadMs.size(), loadMs[loadMs.size() / 2], loadMs.back());
    std::printf("| Load at start: peak memory grown by the load (whole process's peak) | %.1f MiB "
                "(%.1f MiB) | %.1f MiB (%.1f MiB) | < 64 MiB |\n",
                grew[grew.size() / 2] / 1024.0, peaks[peaks.size() / 2] / 1024.0,
                grew.back() / 1024.0, peaks.back() / 1024.0);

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

    RandomSource random(7);
    std::optional<QTemporaryDir> aside;
    Row("New Puzzle's draw: the record read, a number drawn", Time(runs, [] {}, [&] {
            const GameRecord record = store.Read();
            DrawPuzzleNumber(record.PlayedNumbers, std::nullopt, record.RecentNumbers, random);
        }), "< 50 ms");
    const QDate today(9999, 12, 31);
    Row("Archive: the record read, the dialog made, shown and painted", Time(runs, [] {}, [&] {
            ArchiveDialog archive(store.Read(), today);
            archive.show();
            QCoreApplication::processEvents();
            archive.grab();
        }), "< 50 ms");
    Row("Statistics: the record read, the dialog made, shown and painted", Time(runs, [] {}, [&] {
            StatisticsDialog statistics(store.Read(), {9999, 12, 31});
            statistics.show();
            QCoreApplication::processEvents();
            statistics.grab();
        }), "< 50 ms");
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
    return 0;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// WindowSoakTest.cpp: a long random session on the real window, checked after every event.
#include "WindowSoak.h"

#include <QtGlobal>
#include <chrono>
#include <cstdio>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

// An unset, empty or non-decimal variable leaves `ok` false and gives the fallback, and so does a
// negative number. "0" parses, so it is returned as 0: with WENDLOW_SOAK_EVENTS=0 the session loop
// never runs and only the initial state is checked.
uint64_t EnvNumber(const char* name, uint64_t fallback) {
    bool ok = false;
    const qulonglong value = qEnvironmentVariable(name).toULongLong(&ok);
    return ok ? value : fallback;
}

// printf matches arguments to the format by position alone, so a counter added to a line needs its
// own %ld at the same place in both lists.
void PrintStats(const soak::SoakStats& s, double seconds) {
    std::printf("soak: %ld intents (%ld events delivered, %ld skipped as impossible) in %.1f s, "
                "%ld invariant checks\n",
                s.intents, s.delivered, s.skipped, seconds, s.checks);
    std::printf("soak: %ld drags: %ld dropped on the board, %ld sent home, %ld refused or "
                "cancelled (%ld by Escape, %ld by a new puzzle)\n",
                s.dragsStarted, s.boardDrops, s.sentHome, s.dragsCancelled, s.escapes,
                s.dragsEndedByNewPuzzle);
    std::printf("soak: %ld new puzzles by Ctrl+N or F2, %ld of those keys taken by a context "
                "menu\n",
                s.newPuzzles, s.newPuzzleKeysToMenus);
    std::printf("soak: %ld undone and %ld redone (%ld undos right after a redo checked), %ld "
                "history keys taken by a text box's typing, %ld with nothing to do; %ld drags "
                "ended by an action\n",
                s.undos, s.redos, s.undosAfterRedo, s.historyKeysToTyping, s.historyKeysIdle,
                s.dragsEndedByActions);
    std::printf("soak: keyboard play: %ld blocks picked up, %ld moved, %ld let go or refused; "
                "%ld buttons clicked with Space\n",
                s.keyPickUps, s.keyDrops, s.keyCancels, s.keyClicks);
    std::printf("soak: %ld Hint clicks, %ld Start over, %ld link clicks; messages: %ld solved, "
                "%ld no more hints, %ld of them real boxes (%ld inputs refused under them)\n",
                s.hintClicks, s.resets, s.linkClicks, s.solvedMessages, s.noMoreHintsMessages,
                s.realBoxes, s.blockedInputsWhileModal);
    std::printf("soak: %ld resizes (%ld below 50 pixels), %ld scrolls, %ld repaints; context "
                "menus: %ld closed by a press, %ld dismissed by Escape; %ld text auto-scroll "
                "ticks left out\n",
                s.resizes, s.tinyResizes, s.scrolls, s.repaints, s.pressesTakenByMenus,
                s.menusDismissed, s.autoScrollTicks);
    std::printf("soak: %ld tooltips left out\n", s.toolTips);
}

// Runs in three stages: a random session until the first failure or the intent count, a replay of
// the same list on a fresh window, and, if that fails alike, a shrink to a shorter list. A session
// with no failure ends after the statistics.
TEST(WindowSoak, RandomInputKeepsTheGameConsistent) {
    const uint64_t seed = EnvNumber("WENDLOW_SOAK_SEED", 20261222);
    const auto events = static_cast<size_t>(EnvNumber("WENDLOW_SOAK_EVENTS", 150000));
    const double shrinkSeconds = static_cast<double>(EnvNumber("WENDLOW_SOAK_SHRINK_SECONDS", 120));
    std::printf("soak: seed %llu, %zu intents (set WENDLOW_SOAK_SEED and WENDLOW_SOAK_EVENTS to "
                "change)\n",
                static_cast<unsigned long long>(seed), events);
    // Pushes the seed out of the buffer now, so it is still known if the session crashes the
    // process.
    std::fflush(stdout);

    const auto start = std::chrono::steady_clock::now();
    soak::IntentGenerator generator(seed);
    std::vector<soak::Intent> session;
    // The count is tested only between batches, so the list can pass `events` by the rest of its
    // last batch; the 16 spare places are for that.
    session.reserve(events + 16);
    soak::CheckFailure failure;
    auto window = std::make_unique<soak::WindowSoak>(seed);
    ASSERT_FALSE(window->Failed(&failure)) << "before any input: " << failure.message;

    long failedAt = -1;
    std::vector<soak::Intent> batch;
    while (session.size() < events && failedAt < 0) {
        batch.clear();
        // The whole batch is composed from the window as it stands here, before its first intent
        // runs.
        generator.Next(*window, batch);
        for (const soak::Intent& intent : batch) {
            session.push_back(intent);
            if (!window->Step(session.back(), &failure)) {
                // Zero-based: if the fifth intent fails, this is 4 and the report says #5.
                failedAt = static_cast<long>(session.size()) - 1;
                break;
            }
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Stats() returns a reference into the window, so this has to come before the reset.
    PrintStats(window->Stats(), seconds);
    window.reset();
    if (failedAt < 0)
        return;

    session.resize(static_cast<size_t>(failedAt) + 1);
    std::string report = "seed " + std::to_string(seed) + ": check \"" + failure.category +
                         "\" failed after intent #" + std::to_string(failedAt + 1) + ": " +
                         failure.message + "\n";
    report += "the last intents of the run:\n";
    // The sizes are unsigned, so a plain size() - 12 would wrap round on a short list. With 30
    // intents this starts at index 18 and prints #19 to #30.
    for (size_t i = session.size() > 12 ? session.size() - 12 : 0; i < session.size(); ++i)
        report += "  #" + std::to_string(i + 1) + " " + session[i].Describe() + "\n";
    soak::CheckFailure replayed;
    const long again = soak::FirstFailure(seed, session, &replayed);
    // Shrinking relies on replays, so it is tried only when the fresh window fails at the same
    // intent and in the same check.
    if (again != failedAt || replayed.category != failure.category) {
        report += "a replay of those " + std::to_string(failedAt + 1) +
                  " intents on a fresh window did not fail the same way (" +
                  (again < 0 ? std::string("no failure") : replayed.message) + ")\n";
    } else {
        int replays = 0;
        const std::vector<soak::Intent> shortest =
            soak::Minimise(seed, session, failure.category, shrinkSeconds, &replays);
        soak::CheckFailure last;
        // Run once more for its message alone, since the shorter list may fail with other details
        // than the full session.
        soak::FirstFailure(seed, shortest, &last);
        report += "the shortest prefix is those " + std::to_string(failedAt + 1) +
                  " intents; delta debugging (" + std::to_string(replays) + " replays) cut it to " +
                  std::to_string(shortest.size()) + ", failing with: " + last.message + "\n";
        for (size_t i = 0; i < shortest.size(); ++i)
            report += "  " + std::to_string(i + 1) + ". " + shortest[i].Describe() + "\n";
    }
    FAIL() << report;
}

} // namespace

// SPDX-License-Identifier: GPL-3.0-or-later
// GameSession.h: the game being played as a value: which puzzle, where the blocks lie, the hints,
// whether it is begun and finished, its clock and the events it gives the record; and its text
// form, which a saved game is.
#pragma once

#include "GameRecord.h"
#include "GameState.h"
#include "Hint.h"
#include "PlayClock.h"
#include "Puzzle.h"
#include "Random.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The puzzle a PuzzleId names: the built-in one, a numbered one, or the day's number.
Puzzle PuzzleOf(const PuzzleId& id);
bool operator==(const PuzzleId& a, const PuzzleId& b);
bool operator!=(const PuzzleId& a, const PuzzleId& b);

// A step of play worked out on the session's value but not yet taken: the history takes it (or
// not, when nothing would change) and the session goes to it.
struct PlannedStep {
    StepKind Kind = StepKind::Drop;
    GameState After;
    int Moved = 0; // the block the step moved (for Start over, 0)
};

// What going to a state means: for the player, and for the record.
struct Arrival {
    Outcome Told = Outcome::None;
    bool Finished = false; // this arrival finished the game (a replay's too)
    std::vector<GameEvent> Events;
};

class GameSession {
  public:
    GameSession();
    explicit GameSession(const PuzzleId& id);

    const PuzzleId& Id() const { return id_; }
    const Puzzle& CurrentPuzzle() const { return puzzle_; }
    const GameState& State() const { return state_; }
    // Every hint of this game, those before a Start over too: the record's honest count.
    int32_t HintsTaken() const { return hintsTaken_; }
    bool Begun() const { return begun_.has_value(); }
    // The local date of the game's first move.
    std::optional<CivilDate> BegunOn() const { return begun_; }
    bool Finished() const { return finished_; }
    // A finished game played again from Start over: timed, but of no concern to the record.
    bool Replaying() const { return replaying_; }
    bool Solved() const { return IsSolved(state_, puzzle_); }
    // How the game ended: Solved, FinishedByHint, or None while it is not finished. A replay
    // ends as its own play does.
    Outcome Ending() const { return finished_ ? ending_ : Outcome::None; }
    // The streak that a day's puzzle made when it was solved, which its shared line keeps.
    std::optional<int> StreakAtSolve() const { return streak_; }
    void SetStreakAtSolve(int streak) { streak_ = streak; }
    // The name that tells this game's events apart from every other game's in the record;
    // empty until it is named.
    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    // The events given and not yet known to be in the record: kept with the game until the
    // record has them, so that a stop between the two writes loses none.
    const std::vector<GameEvent>& Owed() const { return owed_; }
    // The record has every event of this game up to `count` of the owed ones.
    void Settle(size_t count);

    // Whether `block` may be dropped with the pointer over `cell` of this puzzle's board.
    bool DropAccepts(int block, Cell cell) const {
        return ::DropAccepts(state_, puzzle_.Template, block, cell);
    }
    // The state the step would bring; none when the rules refuse it or leave the board as it is.
    std::optional<PlannedStep> Drop(int block, int32_t space) const;
    std::optional<PlannedStep> SendHome(int block) const;
    std::optional<PlannedStep> StartOver() const;
    // A hint counts whatever it does; on a solved board it is all it does, and there is no step.
    struct HintTaken {
        HintOutcome Outcome = HintOutcome::AlreadySolved;
        std::optional<PlannedStep> Step;
    };
    HintTaken Hint(RandomSource& random);

    // Goes to `target`, as a step of `kind` forwards (a redo is forwards) or taken back, on the
    // local date `today` at `nowMs` of the caller's monotonic clock.
    Arrival GoTo(const GameState& target, StepKind kind, bool forwards, const CivilDate& today,
                 int64_t nowMs);

    // The clock counts while the game is begun and not finished, and `allowed` (the window
    // active, not paused, no box open); a game read back from its text waits for the player
    // first, showing its kept time.
    void RunClock(bool allowed, int64_t nowMs);
    // A key of the player's: a game that waited for the player goes on, and so does its clock
    // once RunClock allows it. A move does the same.
    void PlayerActed() { waiting_ = false; }
    bool WaitingForPlayer() const { return waiting_; }
    bool ClockRunning() const { return clock_.Running(); }
    // The time the record can keep, MostSeconds and its last millisecond: past it the clock reads
    // as standing there, so that no int that holds it wraps and a saved game always reads back.
    static constexpr int64_t MostElapsedMs = int64_t{MostSeconds} * 1000 + 999;
    int64_t ElapsedMs(int64_t nowMs) const {
        return std::min(clock_.ElapsedMs(nowMs), MostElapsedMs);
    }
    int ElapsedSeconds(int64_t nowMs) const { return int(ElapsedMs(nowMs) / 1000); }

    // Versioned text with a checksum, its first line beginning with SessionTextHeader; the clock
    // as it reads at `nowMs`.
    static constexpr std::string_view SessionTextHeader = "Wendlow game ";
    std::string Serialize(int64_t nowMs) const;

  private:
    friend struct SessionParse ParseSession(std::string_view text);
    // A step to `after` moving `moved`; none when nothing would change.
    std::optional<PlannedStep> Planned(StepKind kind, const GameState& after, int moved) const;
    // The events of a finish or a begin, named and owed until settled.
    void Give(Arrival& arrival, GameEvent event);

    // The game before a Start over that began a replay: taking that Start over back brings it
    // back whole, its time, its ending and its shared line with it.
    struct BeforeReplay {
        GameState state;
        int32_t hintsTaken = 0;
        std::optional<CivilDate> begun;
        bool replaying = false;
        Outcome ending = Outcome::None;
        std::optional<int> streak;
        PlayClock clock;
    };

    PuzzleId id_{};
    Puzzle puzzle_{};
    GameState state_{};
    int32_t hintsTaken_ = 0;
    std::optional<CivilDate> begun_;
    bool finished_ = false;
    bool replaying_ = false;
    // Continued and not touched yet: the clock stands until a move or a key.
    bool waiting_ = false;
    Outcome ending_ = Outcome::None;
    std::optional<int> streak_;
    std::string name_;
    std::vector<GameEvent> owed_;
    std::vector<BeforeReplay> replayed_; // innermost last
    // The board as hints last finished it, once that finish was taken back; the history that
    // can bring it back lasts no longer than the session, so it is not kept in the text.
    std::optional<GameState> hintFinish_;
    PlayClock clock_;
};

struct SessionParse {
    enum Status { Ok, Damaged, Truncated, NewerVersion, NotAGame };
    Status status = NotAGame;
    std::optional<GameSession> session; // with its clock stopped; only when Ok
};
// Every field is checked against the puzzle: a game that could not have been played on it is
// damaged.
SessionParse ParseSession(std::string_view text);

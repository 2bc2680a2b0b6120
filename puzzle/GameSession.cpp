// SPDX-License-Identifier: GPL-3.0-or-later
// GameSession.cpp: the steps of play on the session's value, what they mean for the record, and
// the session's text form.
#include "GameSession.h"

#include "Daily.h"
#include "Generator.h"
#include "Hint.h"
#include "SealedText.h"

#include <algorithm>
#include <limits>

// Compares only the field that the kind uses. Two daily ids with one date are equal even if just
// one of them has its Number filled in.
bool operator==(const PuzzleId& a, const PuzzleId& b) {
    if (a.Kind != b.Kind)
        return false;
    switch (a.Kind) {
    case PuzzleKind::BuiltIn:
        return true;
    case PuzzleKind::Numbered:
        return a.Number == b.Number;
    case PuzzleKind::Daily:
        return a.Date == b.Date;
    }
    return false;
}
bool operator!=(const PuzzleId& a, const PuzzleId& b) {
    return !(a == b);
}

// A daily puzzle is found from its Date alone, so this works on an id whose Number is not set yet,
// as in the constructor below.
Puzzle PuzzleOf(const PuzzleId& id) {
    switch (id.Kind) {
    case PuzzleKind::BuiltIn:
        break;
    case PuzzleKind::Numbered:
        return NumberedPuzzle(id.Number);
    case PuzzleKind::Daily:
        return NumberedPuzzle(DailyPuzzleNumber(id.Date));
    }
    // The built-in puzzle never reads the word list.
    return BuiltInPuzzle();
}

GameSession::GameSession() : GameSession(PuzzleId{}) {}

GameSession::GameSession(const PuzzleId& id) : id_(id), puzzle_(PuzzleOf(id)) {
    if (id_.Kind == PuzzleKind::Daily)
        id_.Number = DailyPuzzleNumber(id_.Date);
}

std::optional<PlannedStep> GameSession::Planned(StepKind kind, const GameState& after,
                                                int moved) const {
    if (after == state_)
        return std::nullopt;
    return PlannedStep{kind, after, moved};
}

std::optional<PlannedStep> GameSession::Drop(int block, int32_t space) const {
    const std::optional<GameState> after = DropOn(state_, puzzle_.Template, block, space);
    if (!after)
        return std::nullopt;
    return Planned(StepKind::Drop, *after, block);
}

std::optional<PlannedStep> GameSession::SendHome(int block) const {
    if (!IsBlock(block))
        return std::nullopt;
    return Planned(StepKind::SendHome, ::SendHome(state_, block), block);
}

std::optional<PlannedStep> GameSession::StartOver() const {
    return Planned(StepKind::StartOver, ::StartOver(state_), 0);
}

GameSession::HintTaken GameSession::Hint(RandomSource& random) {
    const HintResult hint = TakeHint(state_, puzzle_, random);
    HintTaken taken;
    taken.Outcome = hint.Outcome;
    if (hintsTaken_ < std::numeric_limits<int32_t>::max())
        ++hintsTaken_;
    if (taken.Outcome == HintOutcome::AlreadySolved) {
        // Asked for all the same: the count goes on, the board stays.
        state_.HintCount = hint.After.HintCount;
        return taken;
    }
    taken.Step = PlannedStep{StepKind::Hint, hint.After, std::max(hint.Moved, 0)};
    return taken;
}

void GameSession::Give(Arrival& arrival, GameEvent event) {
    event.Game = name_;
    arrival.Events.push_back(event);
    // Only a named game's events can be told apart once given: an unnamed one owes nothing.
    if (!name_.empty())
        owed_.push_back(std::move(event));
}

void GameSession::Settle(size_t count) {
    owed_.erase(owed_.begin(), owed_.begin() + std::min(count, owed_.size()));
}

namespace {

// How a step that fills the board right ends the game: solved by the player when a block it
// put there was dropped, finished by a hint when every block it put there a hint placed (a
// hint's move, or a hinted block brought back by an undo).
Outcome FinishOf(const GameState& before, const GameState& after, const Puzzle& puzzle,
                 StepKind kind, bool forwards) {
    const Outcome outcome = OutcomeOf(before, after, puzzle, kind, forwards);
    if (outcome != Outcome::Solved)
        return outcome;
    for (int j = 0; j < BlockCount; ++j)
        if (after.Blocks[j] != before.Blocks[j] && after.Blocks[j].How == Placement::Dropped)
            return outcome;
    return Outcome::FinishedByHint;
}

} // namespace

Arrival GameSession::GoTo(const GameState& target, StepKind kind, bool forwards,
                          const CivilDate& today, int64_t nowMs) {
    Arrival arrival;
    if (kind == StepKind::StartOver && !forwards && !replayed_.empty() &&
        replayed_.back().state == target) {
        // The Start over that began this replay taken back: the game before it, as it was.
        BeforeReplay before = std::move(replayed_.back());
        replayed_.pop_back();
        state_ = before.state;
        hintsTaken_ = before.hintsTaken;
        begun_ = before.begun;
        finished_ = true;
        replaying_ = before.replaying;
        ending_ = before.ending;
        streak_ = before.streak;
        clock_ = before.clock;
        return arrival;
    }
    if (kind == StepKind::StartOver && forwards && finished_) {
        // A finished game played again: its own time, nothing for the record.
        replayed_.push_back({state_, hintsTaken_, begun_, replaying_, ending_, streak_, clock_});
        replaying_ = true;
        finished_ = false;
        ending_ = Outcome::None;
        streak_.reset();
        begun_.reset();
        hintsTaken_ = 0;
        clock_.Reset();
    }
    waiting_ = false;
    const GameState next = Revisited(target, state_, kind, forwards);
    Outcome outcome = FinishOf(state_, next, puzzle_, kind, forwards);
    // An undo back onto the board that hints finished is that finish again, no solve.
    if (outcome == Outcome::Solved && !forwards && hintFinish_ && hintFinish_->Blocks == next.Blocks)
        outcome = Outcome::FinishedByHint;
    if (finished_ && ending_ == Outcome::FinishedByHint && !IsSolved(next, puzzle_)) {
        // A finish by hints taken back: the game goes on, its clock with it, and the player
        // may yet solve it. The record keeps the finish, and counts a solve beside it once.
        hintFinish_ = state_;
        finished_ = false;
        ending_ = Outcome::None;
    }
    state_ = next;
    hintsTaken_ = std::max(hintsTaken_, state_.HintCount);
    if (!begun_) {
        begun_ = today;
        if (!replaying_)
            Give(arrival, {GameEvent::Started, id_, today, 0, 0, {}});
    }
    if (outcome == Outcome::None)
        return arrival;
    arrival.Told = outcome;
    if (finished_) {
        // Taken back onto the full board of a game that hints finished: it is as the hints
        // left it, no solve of the player's.
        if (!forwards && ending_ == Outcome::FinishedByHint)
            arrival.Told = Outcome::FinishedByHint;
        return arrival;
    }
    // The game's time is the time to its first finish.
    finished_ = true;
    ending_ = outcome;
    arrival.Finished = true;
    clock_.Run(false, nowMs);
    if (!replaying_) {
        const GameEvent::Kind what =
            outcome == Outcome::Solved ? GameEvent::Solved : GameEvent::FinishedByHint;
        Give(arrival, {what, id_, *begun_, ElapsedSeconds(nowMs), hintsTaken_, {}});
    }
    return arrival;
}

void GameSession::RunClock(bool allowed, int64_t nowMs) {
    clock_.Run(allowed && begun_ && !finished_ && !waiting_, nowMs);
}

// ---- The text form ----

namespace {

constexpr int64_t MostElapsedMs = GameSession::MostElapsedMs;
constexpr SealedFormat GameText{GameSession::SessionTextHeader, 2, 1, 4096};

// Version 1 ended after the clock; version 2 adds how the game ended, the streak its solve made,
// its name and the events it owes the record.
constexpr size_t FirstVersionLines = 1 + BlockCount + 5;

const char* EndingName(Outcome ending) {
    switch (ending) {
    case Outcome::Solved:
        return "solved";
    case Outcome::FinishedByHint:
        return "hints";
    case Outcome::None:
        break;
    }
    return "no";
}

const char* const EventNames[] = {"started", "solved", "finished-by-hint"};
const Outcome Endings[] = {Outcome::None, Outcome::Solved, Outcome::FinishedByHint};

// These words are part of the saved text. Changing one makes texts that hold the old word read as
// damaged.
const char* PlacementName(Placement how) {
    switch (how) {
    case Placement::Home:
        return "home";
    case Placement::Dropped:
        return "dropped";
    case Placement::Hinted:
        return "hinted";
    }
    return "home";
}

// Searches through PlacementName, so writing and reading share one set of words.
std::optional<Placement> PlacementNamed(std::string_view name) {
    for (Placement how : {Placement::Home, Placement::Dropped, Placement::Hinted})
        if (name == PlacementName(how))
            return how;
    return std::nullopt;
}

// Whether the rules could have put block `j` on `space` in the way `how`.
bool CouldLie(const Puzzle& puzzle, int j, int32_t space, Placement how) {
    if (how == Placement::Home)
        return space == NoSpace;
    if (space < 0 || space >= BlockCount || IsLyingBlock(j) != IsHorizontalForDropTest(space))
        return false;
    return how != Placement::Hinted || space == puzzle.Solution[j];
}

std::string IdText(const PuzzleId& id) {
    switch (id.Kind) {
    case PuzzleKind::BuiltIn:
        break;
    case PuzzleKind::Numbered:
        return "numbered " + std::to_string(id.Number);
    case PuzzleKind::Daily:
        return "daily " + IsoDate(id.Date);
    }
    return "built-in";
}

// The caller has checked the first word. A number outside the allowed range or an unreadable date
// falls through to no id.
std::optional<PuzzleId> IdOfFields(const std::vector<std::string_view>& f) {
    if (f.size() == 2 && f[1] == "built-in")
        return PuzzleId{};
    if (f.size() == 3 && f[1] == "numbered") {
        const auto number = ParseInt<int32_t>(f[2], FirstPuzzleNumber, LastPuzzleNumber);
        if (number)
            return PuzzleId{PuzzleKind::Numbered, *number, {}};
    }
    if (f.size() == 3 && f[1] == "daily") {
        const auto date = ParseIsoDate(f[2]);
        if (date && date->Year >= 1)
            return PuzzleId{PuzzleKind::Daily, DailyPuzzleNumber(*date), *date};
    }
    return std::nullopt;
}

} // namespace

std::string GameSession::Serialize(int64_t nowMs) const {
    std::string body = "puzzle " + IdText(id_) + "\n";
    for (int j = 0; j < BlockCount; ++j)
        body += "block " + std::to_string(j) + " " + std::to_string(state_.Blocks[j].Space) +
                " " + PlacementName(state_.Blocks[j].How) + "\n";
    body += "hints " + std::to_string(state_.HintCount) + " " + std::to_string(hintsTaken_) + "\n";
    body += "begun " + (begun_ ? IsoDate(*begun_) : std::string("no")) + "\n";
    body += std::string("finished ") + (finished_ ? "yes" : "no") + "\n";
    body += std::string("replaying ") + (replaying_ ? "yes" : "no") + "\n";
    body += "elapsed " + std::to_string(ElapsedMs(nowMs)) + "\n";
    body += std::string("ended ") + EndingName(Ending()) + "\n";
    body += "streak " + (streak_ ? std::to_string(*streak_) : std::string("-")) + "\n";
    body += "name " + (name_.empty() ? std::string("-") : name_) + "\n";
    for (const GameEvent& event : owed_)
        body += std::string("owes ") + EventNames[event.What] + " " + IsoDate(event.Begun) + " " +
                std::to_string(event.Seconds) + " " + std::to_string(event.Hints) + "\n";
    return Sealed(GameText, body);
}

SessionParse ParseSession(std::string_view text) {
    using Parse = SessionParse;
    Parse parse;
    const auto fail = [&parse](SessionParse::Status status) {
        parse.status = status;
        parse.session.reset();
        return parse;
    };
    const Unsealed sealed = Unseal(text, GameText);
    switch (sealed.status) {
    case Unsealed::Ok:
        break;
    case Unsealed::Damaged:
        return fail(Parse::Damaged);
    case Unsealed::Truncated:
    case Unsealed::Empty:
        return fail(Parse::Truncated);
    case Unsealed::NewerVersion:
        return fail(Parse::NewerVersion);
    case Unsealed::NotOurs:
        return fail(Parse::NotAGame);
    }
    // The lines come in one fixed order; anything else is not a game this version wrote.
    std::vector<std::vector<std::string_view>> lines;
    for (const std::string_view line : Lines(sealed.body))
        lines.push_back(Split(line, ' '));
    const bool first = sealed.version == 1;
    const size_t owes = lines.size() - std::min(lines.size(), FirstVersionLines + 3);
    if ((first ? lines.size() != FirstVersionLines
               : lines.size() < FirstVersionLines + 3 || owes > 2) ||
        lines[0].empty() || lines[0][0] != "puzzle")
        return fail(Parse::Damaged);
    const std::optional<PuzzleId> id = IdOfFields(lines[0]);
    if (!id)
        return fail(Parse::Damaged);
    GameSession session(*id);
    for (int j = 0; j < BlockCount; ++j) {
        const auto& f = lines[1 + j];
        if (f.size() != 4 || f[0] != "block" || ParseInt<int>(f[1], j, j) != j)
            return fail(Parse::Damaged);
        const auto space = ParseInt<int32_t>(f[2], NoSpace, BlockCount - 1);
        const auto how = PlacementNamed(f[3]);
        if (!space || !how)
            return fail(Parse::Damaged);
        if (!CouldLie(session.puzzle_, j, *space, *how))
            return fail(Parse::Damaged);
        session.state_.Blocks[j] = {*space, *how};
    }
    const auto& hints = lines[1 + BlockCount];
    const auto& begun = lines[2 + BlockCount];
    const auto& finished = lines[3 + BlockCount];
    const auto& replaying = lines[4 + BlockCount];
    const auto& elapsed = lines[5 + BlockCount];
    if (hints.size() != 3 || hints[0] != "hints" || begun.size() != 2 || begun[0] != "begun" ||
        finished.size() != 2 || finished[0] != "finished" || replaying.size() != 2 ||
        replaying[0] != "replaying" || elapsed.size() != 2 || elapsed[0] != "elapsed")
        return fail(Parse::Damaged);
    const auto hintCount = ParseInt<int32_t>(hints[1], 0, MostHints);
    const auto hintsTaken = ParseInt<int32_t>(hints[2], 0, MostHints);
    const auto ms = ParseInt<int64_t>(elapsed[1], 0, MostElapsedMs);
    const auto yesNo = [](std::string_view word) -> std::optional<bool> {
        if (word == "yes")
            return true;
        if (word == "no")
            return false;
        return std::nullopt;
    };
    const auto isFinished = yesNo(finished[1]);
    const auto isReplaying = yesNo(replaying[1]);
    // The count since the last Start over is part of every hint taken.
    if (!hintCount || !hintsTaken || *hintCount > *hintsTaken || !ms || !isFinished ||
        !isReplaying)
        return fail(Parse::Damaged);
    std::optional<CivilDate> begunOn;
    if (begun[1] != "no") {
        begunOn = ParseIsoDate(begun[1]);
        if (!begunOn)
            return fail(Parse::Damaged);
    }
    session.state_.HintCount = *hintCount;
    session.hintsTaken_ = *hintsTaken;
    session.begun_ = begunOn;
    session.finished_ = *isFinished;
    session.replaying_ = *isReplaying;
    session.clock_ = PlayClock::Stopped(*ms);
    session.waiting_ = begunOn && !*isFinished;
    // A game of the first version that finished is taken as solved: it knew no other end.
    session.ending_ = *isFinished ? Outcome::Solved : Outcome::None;
    if (!first) {
        const auto& ended = lines[FirstVersionLines];
        const auto& streak = lines[FirstVersionLines + 1];
        const auto& name = lines[FirstVersionLines + 2];
        if (ended.size() != 2 || ended[0] != "ended" || streak.size() != 2 ||
            streak[0] != "streak" || name.size() != 2 || name[0] != "name")
            return fail(Parse::Damaged);
        const auto* ending = std::find_if(
            std::begin(Endings), std::end(Endings),
            [&](Outcome o) { return ended[1] == EndingName(o); });
        // Finished exactly when it has an ending.
        if (ending == std::end(Endings) || (*ending != Outcome::None) != *isFinished)
            return fail(Parse::Damaged);
        session.ending_ = *ending;
        if (streak[1] != "-") {
            const auto days = ParseInt<int>(streak[1], 0, int(MostDays));
            if (!days || *ending != Outcome::Solved)
                return fail(Parse::Damaged);
            session.streak_ = *days;
        }
        if (name[1] != "-") {
            if (name[1].size() > 64)
                return fail(Parse::Damaged);
            session.name_ = std::string(name[1]);
        }
        for (size_t i = FirstVersionLines + 3; i < lines.size(); ++i) {
            const auto& f = lines[i];
            const auto* what = f.size() == 5 && f[0] == "owes"
                                   ? std::find(std::begin(EventNames), std::end(EventNames), f[1])
                                   : std::end(EventNames);
            const auto on = f.size() == 5 ? ParseIsoDate(f[2]) : std::nullopt;
            const auto seconds = f.size() == 5 ? ParseInt<int>(f[3], 0, MostSeconds) : std::nullopt;
            const auto owedHints = f.size() == 5 ? ParseInt<int>(f[4], 0, MostHints) : std::nullopt;
            if (what == std::end(EventNames) || !on || !seconds || !owedHints ||
                session.name_.empty())
                return fail(Parse::Damaged);
            session.owed_.push_back({GameEvent::Kind(what - std::begin(EventNames)), session.id_,
                                     *on, *seconds, *owedHints, session.name_});
        }
    }
    // A solved board always finished the game (undo may have unsolved a finished one since),
    // and a game never begun has no move, no hint and no time.
    const bool atHome = session.state_.Blocks == GameState{}.Blocks;
    if ((session.Solved() && !session.finished_) ||
        (!begunOn && (*ms != 0 || !atHome || *hintsTaken != 0 || session.finished_)))
        return fail(Parse::Damaged);
    parse.status = Parse::Ok;
    parse.session = std::move(session);
    return parse;
}

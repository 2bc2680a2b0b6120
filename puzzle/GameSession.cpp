// GameSession.cpp: the steps of play on the session's value, what they mean for the record, and
// the session's text form.
#include "GameSession.h"

#include "Daily.h"
#include "Generator.h"
#include "Hint.h"
#include "SealedText.h"

#include <algorithm>
#include <limits>

namespace {

// The blocks of the area, homes and shapes, with the puzzle's correct spaces.
struct AreaBlocks {
    std::array<StateBlock, BlockCount> store{};
    BlockList<StateBlock> list{};

    AreaBlocks(const PlayArea& area, const Puzzle& puzzle) {
        for (int j = 0; j < BlockCount; ++j) {
            StateBlock& b = store[j];
            b.Index = j;
            b.CorrectSpace = puzzle.Solution[j];
            b.HomeLeft = b.LeftPos = area.Homes[j].X;
            b.HomeTop = b.TopPos = area.Homes[j].Y;
            const bool lying = j < HorizontalBlockCount;
            b.Cols = lying ? 2 : 1;
            b.Rows = lying ? 1 : 2;
            list[j] = &b;
        }
    }
};

} // namespace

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

GameState HomeStateOn(const PlayArea& area) {
    GameState state;
    for (int j = 0; j < BlockCount; ++j)
        state.Blocks[j] = {NoSpace, Placement::Home, area.Homes[j].X, area.Homes[j].Y};
    return state;
}

GameSession::GameSession() : GameSession(PuzzleId{}, PlayArea{}) {}

GameSession::GameSession(const PuzzleId& id, const PlayArea& area)
    : id_(id), puzzle_(PuzzleOf(id)), area_(area), state_(HomeStateOn(area)) {
    if (id_.Kind == PuzzleKind::Daily)
        id_.Number = DailyPuzzleNumber(id_.Date);
}

PlannedStep GameSession::Planned(StepKind kind, const StateBlocks& value, int32_t hints,
                                 int moved) const {
    return {kind, StateAfter(state_, value.List(), hints, kind), moved};
}

std::optional<PlannedStep> GameSession::Drop(int block, int x, int y) const {
    if (block < 0 || block >= BlockCount)
        return std::nullopt;
    const AreaBlocks shapes(area_, puzzle_);
    StateBlocks value(state_, shapes.list);
    ::Drop(&value[block], area_.Board, x, y, value.List());
    PlannedStep step = Planned(StepKind::Drop, value, state_.HintCount, block);
    if (step.After == state_)
        return std::nullopt;
    return step;
}

std::optional<PlannedStep> GameSession::SendHome(int block) const {
    if (block < 0 || block >= BlockCount)
        return std::nullopt;
    const AreaBlocks shapes(area_, puzzle_);
    StateBlocks value(state_, shapes.list);
    ::SendHome(value[block]);
    PlannedStep step = Planned(StepKind::SendHome, value, state_.HintCount, block);
    if (step.After == state_)
        return std::nullopt;
    return step;
}

std::optional<PlannedStep> GameSession::StartOver() const {
    const AreaBlocks shapes(area_, puzzle_);
    StateBlocks value(state_, shapes.list);
    int32_t hints = state_.HintCount;
    ::StartOver(value.List(), hints, puzzle_);
    PlannedStep step = Planned(StepKind::StartOver, value, hints, 0);
    if (step.After == state_)
        return std::nullopt;
    return step;
}

GameSession::HintTaken GameSession::Hint(RandomSource& random) {
    const AreaBlocks shapes(area_, puzzle_);
    StateBlocks value(state_, shapes.list);
    int32_t hints = state_.HintCount;
    HintTaken taken;
    taken.Outcome = HintClick(value.List(), hints, area_.Board, random);
    if (hintsTaken_ < std::numeric_limits<int32_t>::max())
        ++hintsTaken_;
    if (taken.Outcome == HintOutcome::AlreadySolved) {
        // Asked for all the same: the count goes on, the board stays.
        state_.HintCount = hints;
        return taken;
    }
    int moved = 0;
    const GameState after = StateAfter(state_, value.List(), hints, StepKind::Hint);
    while (moved < BlockCount - 1 && after.Blocks[moved] == state_.Blocks[moved])
        ++moved;
    taken.Step = PlannedStep{StepKind::Hint, after, moved};
    return taken;
}

Arrival GameSession::GoTo(const GameState& target, StepKind kind, bool forwards,
                          const CivilDate& today, int64_t nowMs) {
    Arrival arrival;
    if (kind == StepKind::StartOver && forwards && finished_) {
        // A finished game played again: its own time, nothing for the record.
        replaying_ = true;
        finished_ = false;
        begun_.reset();
        hintsTaken_ = 0;
        clock_.Reset();
    }
    const GameState next = Revisited(target, state_, kind, forwards);
    const Outcome outcome = OutcomeOf(state_, next, puzzle_, kind, forwards);
    state_ = next;
    // Taking back a replay's Start over brings the first game's hints back with its board.
    hintsTaken_ = std::max(hintsTaken_, state_.HintCount);
    if (!begun_) {
        begun_ = today;
        if (!replaying_)
            arrival.Events.push_back({GameEvent::Started, id_, today, 0, 0});
    }
    if (outcome == Outcome::None)
        return arrival;
    arrival.Told = outcome;
    if (!finished_) {
        // The game's time is the time to its first finish.
        finished_ = true;
        arrival.Finished = true;
        clock_.Run(false, nowMs);
        if (!replaying_) {
            const GameEvent::Kind what =
                outcome == Outcome::Solved ? GameEvent::Solved : GameEvent::FinishedByHint;
            arrival.Events.push_back({what, id_, *begun_, ElapsedSeconds(nowMs), hintsTaken_});
        }
    }
    return arrival;
}

void GameSession::RunClock(bool allowed, int64_t nowMs) {
    clock_.Run(allowed && begun_ && !finished_, nowMs);
}

// ---- The text form ----

namespace {

constexpr int64_t MostElapsedMs = GameSession::MostElapsedMs;
constexpr SealedFormat GameText{GameSession::SessionTextHeader, 1, 1, 4096};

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

std::optional<Placement> PlacementNamed(std::string_view name) {
    for (Placement how : {Placement::Home, Placement::Dropped, Placement::Hinted})
        if (name == PlacementName(how))
            return how;
    return std::nullopt;
}

// Where the rules put block `j` that came onto `space` in the way `how`; none where they never
// would.
std::optional<PixelPoint> PlaceOf(const PlayArea& area, const Puzzle& puzzle, int j,
                                  int32_t space, Placement how) {
    if (how == Placement::Home)
        return space == NoSpace ? std::optional<PixelPoint>(area.Homes[j]) : std::nullopt;
    const bool lying = j < HorizontalBlockCount;
    if (space < 0 || space >= BlockCount || lying != IsHorizontalForDropTest(space))
        return std::nullopt;
    if (how == Placement::Hinted && space != puzzle.Solution[j])
        return std::nullopt;
    const Cell first = FirstCellOfSpace(space);
    const PixelRect r = area.Board.CellRect(first.Col, first.Row);
    const int inside = how == Placement::Dropped ? 1 : 0;
    return PixelPoint{area.Board.Left() + r.Left + inside, area.Board.Top() + r.Top + inside};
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
    return Sealed(GameText, body);
}

SessionParse ParseSession(std::string_view text, const PlayArea& area) {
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
    constexpr size_t ExpectedLines = 1 + BlockCount + 5;
    if (lines.size() != ExpectedLines || lines[0].empty() || lines[0][0] != "puzzle")
        return fail(Parse::Damaged);
    const std::optional<PuzzleId> id = IdOfFields(lines[0]);
    if (!id)
        return fail(Parse::Damaged);
    GameSession session(*id, area);
    for (int j = 0; j < BlockCount; ++j) {
        const auto& f = lines[1 + j];
        if (f.size() != 4 || f[0] != "block" || ParseInt<int>(f[1], j, j) != j)
            return fail(Parse::Damaged);
        const auto space = ParseInt<int32_t>(f[2], NoSpace, BlockCount - 1);
        const auto how = PlacementNamed(f[3]);
        if (!space || !how)
            return fail(Parse::Damaged);
        const auto at = PlaceOf(area, session.puzzle_, j, *space, *how);
        if (!at)
            return fail(Parse::Damaged);
        session.state_.Blocks[j] = {*space, *how, at->X, at->Y};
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
    // A solved board always finished the game (undo may have unsolved a finished one since),
    // and a game never begun has no move, no hint and no time.
    const bool atHome = session.state_.Blocks == HomeStateOn(area).Blocks;
    if ((session.Solved() && !session.finished_) ||
        (!begunOn && (*ms != 0 || !atHome || *hintsTaken != 0 || session.finished_)))
        return fail(Parse::Damaged);
    parse.status = Parse::Ok;
    parse.session = std::move(session);
    return parse;
}

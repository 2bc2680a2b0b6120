// SPDX-License-Identifier: GPL-3.0-or-later
// GameController.h: the game in play without a window: its session and history, the clock, the
// news of a new day, the next puzzle's draw, the settings and what is kept of the player's games.
#pragma once

#include "puzzle/Difficulty.h"
#include "puzzle/GameRecord.h"
#include "puzzle/GameSession.h"

#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QSettings>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QThread;
class QTimer;
class QUndoStack;
class Keeper;
struct KeeperLink;

// What the window is doing, which decides whether the clock counts.
struct WindowActivity {
    bool Active = false;
    bool Minimised = false;
    bool DialogOpen = false;
};

class GameController : public QObject {
    Q_OBJECT

  public:
    // The local date and time the game goes by: the day's puzzle, the dates the record keeps
    // and the news of a new day. The system's clock unless a test gives another.
    using LocalClock = std::function<QDateTime()>;

    // How long the program's end waits for what is kept, once the window has gone, where the
    // wait holds up no one.
    static constexpr int ExitWaitMs = 1000;
    // How long the end waits past that for a write already under way, which a slow disk (a busy
    // one, a home on the network) takes seconds to sync.
    static constexpr int LastWritesMs = 30000;
    // The longest the window waits for the keeper to read: past it, the keeper is busy writing,
    // and the window answers from what it knows.
    static constexpr int ReadWaitMs = 150;

    explicit GameController(QObject* parent = nullptr);
    ~GameController() override;

    // The game of `id`; no history yet, nothing told.
    void Begin(const PuzzleId& id);

    // The game in play: which puzzle, where the blocks lie, the hints, the clock and the outcome.
    const GameSession& Session() const { return session_; }
    // Every change of the board, one step each; its object name is "History".
    QUndoStack* History() const { return history_; }
    bool Paused() const { return paused_; }

    void SetClock(LocalClock clock);
    const LocalClock& Clock() const { return localClock_; }
    // The local date now, by the game's clock.
    QDate Today() const;
    int64_t NowMs() const { return monotonic_.elapsed(); }

    // Keeps the menu bar's visibility and the chosen difficulty in `settings`, read now and
    // written on each change.
    void OpenSettings(std::unique_ptr<QSettings> settings);
    bool MenuBarVisible() const { return menuBarVisible_; }
    void SaveMenuBarVisible(bool visible);
    // The grade New Puzzle draws among; none for Any.
    std::optional<Grade> ChosenGrade() const { return grade_; }
    // The player's choice, kept in the settings.
    void ChooseGrade(std::optional<Grade> grade);
    // For as long as the program runs; the choice kept stays as it was.
    void ChooseGradeForThisRun(std::optional<Grade> grade) { grade_ = grade; }
    // The zoom kept, in percent as it was written; none before the first.
    std::optional<int> SavedZoomPercent() const { return zoomPercent_; }
    void SaveZoomPercent(int percent);
    // Settings > Appearance as the window names it; empty before the first choice.
    QString SavedAppearance() const { return appearance_; }
    void SaveAppearance(const QString& key);
    // Whether Statistics opens by itself after a puzzle of the day is solved: on at first.
    bool StatisticsAfterDaily() const { return statisticsAfterDaily_; }
    void SaveStatisticsAfterDaily(bool on);

    // Keeps the player's record in `folder`: read now, written at each game's first move and
    // its end, and once more at the close for what could not be written then. Without one the
    // record lives as long as the controller.
    void OpenRecordIn(const QString& folder);
    // Keeps the games in play in `folder`, beside the record: each written after every step and
    // at the close, and continued when its puzzle opens again.
    void OpenGamesIn(const QString& folder);
    const GameRecord& Record() const { return record_; }
    // The record read afresh, for the figures and the days a dialog shows: another window of the
    // game may have played since.
    const GameRecord& ReadRecord();
    // The figures start again; which games' events the record has taken stays known.
    void ResetRecord();

    // Continues the game most lately in play with a move made and not finished; false when
    // there is none, and the game stays as it is.
    bool ContinueLastGame();
    // The last `count` games left in play, the latest first, that Open continues: each named
    // with its puzzle, grade, time and how far it went ("Puzzle 42, Hard - 2:14, 3 of 8
    // blocks placed"); the game in play is not among them.
    struct RecentGame {
        PuzzleId Id;
        QString Text;
    };
    std::vector<RecentGame> RecentGames(int count);
    // A number for New Puzzle: one of the chosen grade, not yet played while any remain, and
    // sharing no word with the last games begun while one can.
    int32_t DrawNewPuzzleNumber();
    // The game left is kept as it stands; the one opened goes on where it was left.
    void Open(const PuzzleId& id);
    // Waits until every write handed over so far is done, and takes in what they learnt.
    void WaitForWrites();
    // Waits until every write handed over is done, and what still waits for another game's
    // lock has been tried once more, within `waitMs` all told: past it this thread goes on and
    // the writes follow on the worker.
    void FlushKept(int waitMs);
    // The last of what is kept: the writes handed over, another game's locks and the worker's
    // end, all within `waitMs`; a worker still writing then ends on its own. Nothing is written
    // after it. The controller's end does this within ExitWaitMs unless it was done.
    void EndKeeping(int waitMs);
    // The last word on the game in play as the window closes, its clock included; handed over,
    // not waited for.
    void Close();
    // After the close: why what the player did still waits unwritten, its writes tried once
    // more, a moment at most; empty when all is on disk, while a slow disk is still writing, or
    // once the session is ending.
    QString UnwrittenResults();
    // The desktop's session ends the program: no question is put to the player.
    void SessionEnding() { sessionEnding_ = true; }

    // The player's steps, in the board's terms: mouse and keyboard alike drop `block` on
    // `space`.
    void Drop(int block, int32_t space);
    void SendHome(int block);
    void Hint();
    void StartOver();

    // The clock counts only while the window is active, not minimised, with no dialog over it,
    // and the game is not paused.
    void SetActivity(const WindowActivity& activity);
    void SetPaused(bool paused);
    // A key or a move of the player's: a continued game's clock, waiting for it, counts on.
    void PlayerActed();

    // "Puzzle of the day, Thursday, 25 December 2025, Easy", "Built-in puzzle", "Puzzle 42, Hard".
    QString PuzzleText() const;
    static QString PuzzleTextOf(const PuzzleId& id);
    // The same within a sentence: "the built-in puzzle", "the puzzle of the day, ...", "Puzzle 42".
    QString PuzzleInSentence() const;
    // The time played, "2:14".
    QString TimeText() const;
    // The line Copy Result puts on the clipboard once the puzzle of the day is solved, or empty.
    QString ResultLine() const { return resultLine_; }

  public slots:
    // The local date read again, at the day's start by a timer and whenever the window becomes
    // active: news of a new day once it is later than the last one seen.
    void DateMayHaveChanged();

  signals:
    // Another game is in play: its letters, its blocks, its caption and its status.
    void opened();
    // The settings were read: the menu bar, the difficulty and the zoom as they hold them.
    void settingsRead();
    // A step is about to move the blocks: a running drag ends first.
    void stepping();
    // The blocks' places or the hints changed.
    void moved();
    void pausedChanged(bool paused);
    void timeChanged(const QString& text);
    // A line for the status bar, shown for `ms`.
    void said(const QString& text, int ms);
    // One about the game in play, which ends when another puzzle opens.
    void saidOfPuzzle(const QString& text, int ms);
    void resultLineChanged(const QString& line);
    // The box after a solve, and after a hint asked for on a solved board.
    void congratulate(const QString& text);
    // After the congratulations of a puzzle of the day's first solve, when the player asks for
    // Statistics then.
    void dayClosed();
    void noMoreHints(const QString& text);
    // The local date is later than it was: a new puzzle of the day is out.
    void newDayBegan();

  private:
    friend class GameStep;
    friend class Keeper;

    void Say(const QString& text) { emit said(text, 6000); }
    void SayOfPuzzle(const QString& text, int ms = 6000) { emit saidOfPuzzle(text, ms); }
    // A step the session planned: one step of the history.
    void Commit(const std::optional<PlannedStep>& step);
    // The session goes to `state` as a step of `kind` goes forwards or back.
    void GoTo(const GameState& state, StepKind kind, bool forwards);
    // Makes `session` the game in play, with a fresh history.
    void Play(GameSession session);
    void QueueGameWrite();
    // The kept game of `id`, or with none the last unfinished one: from the keeper, or from
    // what it last knew and what was handed over since when it is busy writing.
    std::optional<GameSession> FindKept(const PuzzleId* id);
    // What the disk will hold while the keeper is busy: the games handed over and not yet
    // written, then those it last published, newest first and one a puzzle, each of the latter
    // with the text it was published as.
    struct KnownGame {
        GameSession session;
        std::string published;
    };
    std::vector<KnownGame> KnownGames() const;
    void SaveSetting(const char* key, const QVariant& value);
    // Before a fresh game's first step: another window's game of the same puzzle, begun since
    // this one opened it, is taken up.
    void JoinAnotherWindowsGame();
    // Another window changed the kept game of `id` since this one took it up: when it is the
    // game in play, this window goes on from the other's, or shows how it ended there.
    void Overtaken(const PuzzleId& id);
    // The game in play goes on from `newer`, the kept game of its puzzle, unless that is this
    // very game: the other window's game, or how it ended there.
    void GoOnFrom(std::optional<GameSession> newer);
    // The kept game of the puzzle in play, when another window changed it since: taken up.
    void TakeUpNewer();
    // Says that a kept game goes on, or how a finished one ended.
    void TellContinued();
    // "Solved in 2:14.", or that hints finished the board; after `first`, when given.
    void SayHowItEnded(bool solved, const QString& first = QString());
    // The line Copy Result shares, from the game in play: a puzzle of the day that the player
    // solved, as it was when solved.
    void ShowResultLine();
    // Gives `session` a name of its own unless it has one.
    static void Name(GameSession& session);
    // The game in play's owed events that `written`, on disk, holds: no longer owed; true when
    // there were any.
    bool Settle(const GameRecord& written);
    // The events that kept games owe the record, given to it once.
    void SettleKeptGames();
    // What the last change means for the player, told once the history has taken it.
    void TellOutcome();
    // `change` goes to the record on the worker and may wait there for a later write: it must
    // hold what it needs by value.
    void ChangeRecord(const std::function<void(GameRecord&)>& change);
    // A write of the record came back from the worker: the figures it holds, and the events of
    // the game in play that it now has.
    void RecordWritten(uint64_t change, bool ok, const GameRecord& record, const QString& message);
    // The worker that writes what is kept, in the order it is handed over, started at need.
    Keeper& Writer();
    void UpdateClock();
    void ArmMidnight();

    GameSession session_;
    // Whether the game in play was looked for among the kept games (opened, continued or
    // taken up), not only made at the start.
    bool lookedUp_ = false;
    QUndoStack* history_ = nullptr;
    // What the last step meant, told once the history has taken it.
    Arrival pending_;
    // The lines the last step changed, as they read now, told with it.
    QString stepReading_;
    bool paused_ = false;
    WindowActivity activity_;
    LocalClock localClock_ = [] { return QDateTime::currentDateTime(); };
    QElapsedTimer monotonic_;
    QTimer* tick_ = nullptr;
    QTimer* midnight_ = nullptr;
    // The date last seen, which the news of a new day follows.
    QDate newsDate_;
    bool keepsSettings_ = false;
    QString settingsFile_;
    QSettings::Format settingsFormat_ = QSettings::NativeFormat;
    std::optional<int> zoomPercent_;
    QString appearance_;
    bool menuBarVisible_ = true;
    bool statisticsAfterDaily_ = true;
    std::optional<Grade> grade_;
    QThread* worker_ = nullptr;
    Keeper* keeper_ = nullptr;
    // What the keeper tells this controller through, let go of without touching the keeper.
    std::shared_ptr<KeeperLink> keeperLink_;
    bool keepsRecord_ = false;
    bool sessionEnding_ = false;
    bool keepsGames_ = false;
    // The last change of the record handed over: figures from an earlier write are not shown
    // over it.
    uint64_t recordChange_ = 0;
    GameRecord record_;
    QString resultLine_;
};

// Milliseconds from `now` until the next local day's start (its midnight, or where the clocks
// skip midnight the first moment that exists), never less than 1.
qint64 MillisecondsToMidnight(const QDateTime& now);

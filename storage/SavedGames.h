// SPDX-License-Identifier: GPL-3.0-or-later
// SavedGames.h: the games in play kept on disk, beside the record, so that none is lost.
#pragma once

#include "puzzle/GameSession.h"
#include "storage/KeptFile.h"

#include <QObject>
#include <QString>
#include <optional>
#include <string>
#include <vector>

class SavedGames : public QObject {
    Q_OBJECT

  public:
    // Unfinished games of this many puzzles at least, and as many finished puzzles of the day.
    static constexpr int KeptGames = 64;
    // The longest an event handler waits for another game holding the file.
    static constexpr int LockWaitMs = 5;
    // When a write could not take the lock: how soon it is tried again.
    static constexpr int RetryMs = 200;

    // Games are read and checked against their puzzles.
    explicit SavedGames(const QString& folder, QObject* parent = nullptr);
    ~SavedGames() override;

    // The file, "games.txt" in the folder.
    QString GamesPath() const;

    // Reads the file. One that cannot be read is moved aside ("games.damaged-<time>.txt") and
    // play starts with none; the message about it is given once, empty when all is well.
    QString Load();

    // The kept game of `id`: one in play, or a puzzle of the day finished. The file is read again
    // first when another window changed it, so that no window goes on from a stale copy.
    std::optional<GameSession> Find(const PuzzleId& id);
    // The game most lately kept with a move made and not finished, read again in the same way.
    std::optional<GameSession> LastUnfinished();
    // Up to `count` such games, the latest first, read again in the same way; none is taken up
    // until it is opened.
    std::vector<GameSession> RecentUnfinished(int count);

    // The text of every game this build can use as this window knows them now, oldest first:
    // what the file held when last read or written, with this window's changes on top.
    std::vector<std::pair<PuzzleId, std::string>> Texts() const;

    // This window went on from `text`, the game of `id` as it knew it, without asking the file
    // again: another window's change since then is told as any.
    void TakenUpAs(const PuzzleId& id, const std::string& text);

    // The kept games that owe the record events, oldest first.
    std::vector<GameSession> Owing() const;
    // `game`, whose events the record now has, replaces its kept copy where it stands among
    // the others; its clock is stopped, as a game read back is. A finished game that is not a
    // puzzle of the day is no longer kept.
    void Settled(const GameSession& game);

    // Keeps `session` as it stands at `nowMs` as the latest game: written now unless another
    // game holds the file, else soon after. A game with no move changes nothing; a finished one
    // that is not a puzzle of the day is no longer kept.
    void Keep(const GameSession& session, int64_t nowMs);
    // The latest state of several games at once, in one write.
    struct Latest {
        GameSession session;
        int64_t nowMs = 0;
    };
    void Keep(const std::vector<Latest>& games);
    // Writes what waits, waiting up to `waitMs` for the lock; false when it could not.
    bool Flush(int waitMs);
    bool Pending() const { return pending_; }
    // Why the last write failed, for the player: a full disk, a folder that refuses.
    QString LastFailure() const { return lastFailure_; }

  signals:
    // A write failed for a reason other than the lock: a line for the status bar.
    void trouble(const QString& message);
    // Another window changed the game of `id` since this one took it up: that game stays as the
    // other window kept it, and this window's copy is no longer kept until it takes it up again.
    void overtaken(const PuzzleId& id);

  private:
    struct Entry {
        std::optional<PuzzleId> id; // none: a game this build cannot use, kept as it is
        std::string text;
        bool finished = false;
        // Settled: the same game, which keeps its place among the others.
        bool inPlace = false;
    };
    // What this window last knew of a game's text on disk: when it took the game up, or wrote it.
    struct Known {
        PuzzleId id;
        std::optional<std::string> text; // none: not on disk
    };
    // Reads the file as it is on disk; false (and `why` set) when it is there but unreadable.
    bool ReadFile(std::vector<Entry>& entries, QString& why);
    // Takes in what another window wrote since this one last read the file, if it can be read.
    void Refresh();
    // This window's changes on top of `base`, as the file holds it now: each change that
    // another window overtook is given up, its game in `lost`.
    std::vector<Entry> Merged(std::vector<Entry> base, std::vector<PuzzleId>& lost);
    // This window goes on from the game of `id` as the file holds it now.
    void TakenUp(const PuzzleId& id);
    void Know(const PuzzleId& id, std::optional<std::string> text);
    // Takes `session` among this window's changes, to go with the next write.
    void Stage(const GameSession& session, int64_t nowMs);
    bool Write(int waitMs);
    // Moves the unreadable file aside; the message for the player.
    QString SetAside(const QString& why);
    void Trim(std::vector<Entry>& entries) const;

    KeptFile file_;
    std::vector<Entry> entries_; // oldest first
    // What this window changed since the last write: merged into what another game wrote.
    std::vector<Entry> changes_;
    std::vector<PuzzleId> dropped_;
    std::vector<Known> known_;
    // The file as this window last read or wrote it, and its games.
    std::string diskText_;
    std::vector<Entry> diskEntries_;
    bool pending_ = false;
    bool writable_ = true; // false once an unreadable file could not be set aside
    QString openError_;    // why the file last could not be opened
    bool fileGone_ = false; // the file was not there when last read
    QString lastFailure_;
};

// The text of a file of games, and its reading; exposed for the tests.
std::string SerializeGames(const std::vector<std::string>& games);
struct GamesParse {
    enum Status { Ok, Damaged, Truncated, NewerVersion, NotGames, Empty };
    Status status = NotGames;
    // Every game's text, oldest first, and its game where this build can play it: a game of a
    // puzzle it does not know, of a newer format or failing its checks has none, and is kept as
    // it is. Only when Ok.
    std::vector<std::string> texts;
    std::vector<std::optional<GameSession>> games;
};
// Only a file whose seal or whose division into games is broken is not Ok.
GamesParse ParseGames(std::string_view text);

// SPDX-License-Identifier: GPL-3.0-or-later
// SavedGamesTest.cpp: the games in play on disk: kept and found again, merged with another
// window's, trimmed to the newest, written past a held lock, and files that cannot be read set
// aside once.
#include "puzzle/CivilDate.h"
#include "storage/SavedGames.h"
#include "tests/puzzle/HandSealed.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives SavedGames through real files: games are built in memory by dropping blocks on their
// solution spaces, handed to Keep, and then looked for either by a second store on the same folder
// or in the bytes on disk. A fresh store that has just called Load answers from the file, so it
// shows what was really written, while the first store may also answer from memory. Files of other
// builds, damaged files and files under a good seal are written by hand before Load, or between
// two calls of Keep.
constexpr CivilDate Christmas{2026, 12, 25};

// A game of `id` with blocks 0..moves-1 dropped on their spaces (all eight finish it).
GameSession Played(const PuzzleId& id, int moves) {
    GameSession game(id);
    for (int j = 0; j < moves; ++j) {
        // Drop works out the step and GoTo puts it into the game, so each move starts from the
        // state the one before left. The date passed here is the one BegunOn later gives back.
        const auto step = game.Drop(j, game.CurrentPuzzle().Solution[j]);
        game.GoTo(step->After, step->Kind, true, Christmas, 0);
    }
    return game;
}

PuzzleId Numbered(int n) {
    return {PuzzleKind::Numbered, n, {}};
}

// A file that cannot be opened and an empty one both come back empty, so a test that expects no
// bytes has to show by other means that the file is there.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// QVERIFY returns from this helper only: after a failed open the test is marked failed, but its
// caller runs on. The file is closed when the helper returns, so a store reading next finds all
// the bytes.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The pattern asks for a dash after the first dot, as in "games.damaged-" and what follows, so
// games.lock is not counted.
QStringList SetAside(const QString& folder) {
    return QDir(folder).entryList({QStringLiteral("games.*-*.txt")}, QDir::Files);
}

// A game's text with `from` replaced by `to`, sealed again: a game no check of this build lets
// through, under a good seal.
std::string Altered(const GameSession& game, const std::string& from, const std::string& to) {
    std::string body = game.Serialize(0);
    // The seal is the last line, so cutting at the last "end " leaves the text it was made over.
    // Without this cut the new seal would follow the old one.
    body = body.substr(0, body.rfind("end "));
    const size_t at = body.find(from);
    // Text that is not there gives back something that is no game at all. Put into a games file it
    // is a line outside every game, so the test that loads it fails instead of passing on an
    // unchanged game.
    if (at == std::string::npos)
        return "no " + from;
    return HandSealed(body.replace(at, from.size(), to));
}

// Counts the blocks that lie on a space; -1 stands for no game, which keeps a missing game apart
// from one with no move made (0).
int Moves(const std::optional<GameSession>& game) {
    int moves = 0;
    if (game)
        for (const BlockPlace& block : game->State().Blocks)
            moves += block.Space != NoSpace;
    return game ? moves : -1;
}

} // namespace

// Qt Test runs each private slot as a test, once for every row when a slot of the same name ending
// in _data supplies rows. Stores are given a temporary folder made inside the test, or inside one
// turn of its loop, so no case finds files left by another.
class SavedGamesTest : public QObject {
    Q_OBJECT

  private slots:
    void aKeptGameIsFoundAgainAsItWas() {
        QTemporaryDir dir;
        const GameSession game = Played(Numbered(42), 3);
        {
            // This store is gone before the next one opens the folder, so the game found below can
            // only have come from disk.
            SavedGames games(dir.path());
            QCOMPARE(games.Load(), QString());
            games.Keep(game, 0);
            // With nobody holding the lock the write is done by the time Keep returns; no event
            // loop has to run first.
            QVERIFY(!games.Pending());
        }
        SavedGames again(dir.path());
        QCOMPARE(again.Load(), QString());
        const std::optional<GameSession> found = again.Find(Numbered(42));
        QVERIFY(found);
        QVERIFY(found->State() == game.State());
        QVERIFY(found->BegunOn() == std::optional<CivilDate>(Christmas));
        QVERIFY(!again.Find(Numbered(43)));
        QVERIFY(again.LastUnfinished() && again.LastUnfinished()->Id() == Numbered(42));
    }

    // The file on disk: its own first line and seal around each game's own text, oldest first.
    void theFileIsTheKeptOne() {
        QTemporaryDir dir;
        const GameSession first = Played(Numbered(42), 3), second = Played(Numbered(7), 1);
        SavedGames games(dir.path());
        QCOMPARE(games.Load(), QString());
        games.Keep(first, 0);
        games.Keep(second, 0);
        QVERIFY(!games.Pending());
        // Game 42 comes before game 7: the order is that in which they were kept, not that of
        // their numbers. The inner texts keep their own end lines, and the outer seal is made over
        // them all.
        QCOMPARE(ReadAll(games.GamesPath()),
                 QByteArray::fromStdString(HandSealed("Wendlow games 1\n" + first.Serialize(0) +
                                                      second.Serialize(0))));
    }

    void whatIsKeptOfEachKindOfGame() {
        struct Case {
            const char* name;
            GameSession game;
            bool found;
            bool unfinished;
        };
        const PuzzleId daily{PuzzleKind::Daily, 0, Christmas};
        // Found and unfinished are separate questions: a finished daily puzzle can still be looked
        // up but is not offered as the game to go on with, while a finished numbered one is
        // dropped altogether. A game without a move is not worth an entry.
        const Case cases[] = {
            {"no move yet", Played(Numbered(7), 0), false, false},
            {"a move made", Played(Numbered(7), 1), true, true},
            {"the built-in puzzle under way", Played(PuzzleId{}, 2), true, true},
            {"a numbered puzzle finished", Played(Numbered(7), BlockCount), false, false},
            {"a day's puzzle finished", Played(daily, BlockCount), true, false},
        };
        for (const Case& c : cases) {
            QTemporaryDir dir;
            SavedGames games(dir.path());
            games.Load();
            games.Keep(c.game, 0);
            // A second store, since the one that kept the game could answer from memory.
            SavedGames read(dir.path());
            read.Load();
            QVERIFY2(read.Find(c.game.Id()).has_value() == c.found, c.name);
            QVERIFY2(read.LastUnfinished().has_value() == c.unfinished, c.name);
        }
    }

    void aFinishedGameReplacesItsUnfinishedOne() {
        QTemporaryDir dir;
        SavedGames games(dir.path());
        games.Load();
        games.Keep(Played(Numbered(9), 3), 0);
        games.Keep(Played(Numbered(10), 3), 0);
        // Finishing 9 is the latest Keep, yet 9 must not become the last game in play: its entry
        // goes, and 10, kept before it, takes that place.
        games.Keep(Played(Numbered(9), BlockCount), 0);
        SavedGames read(dir.path());
        read.Load();
        QVERIFY(!read.Find(Numbered(9)));
        QVERIFY(read.LastUnfinished()->Id() == Numbered(10));
    }

    void theNewestGamesAreKept() {
        QTemporaryDir dir;
        SavedGames games(dir.path());
        games.Load();
        // Twenty more than are kept, so the oldest must go. The loop below looks for the last 50
        // numbers, count - 49 to count, which asks that KeptGames be at least 50; just where the
        // cut falls is not tested.
        const int count = SavedGames::KeptGames + 20;
        for (int n = 1; n <= count; ++n)
            games.Keep(Played(Numbered(n), 1), 0);
        SavedGames read(dir.path());
        read.Load();
        for (int n = count - 49; n <= count; ++n)
            QVERIFY2(read.Find(Numbered(n)), qPrintable(QString::number(n)));
        QVERIFY(!read.Find(Numbered(1)));
        QVERIFY(read.LastUnfinished()->Id() == Numbered(count));
    }

    // Two windows at once: each one's games stay, the latest kept is the last in play.
    void anotherWindowsGamesStay() {
        QTemporaryDir dir;
        SavedGames first(dir.path());
        SavedGames second(dir.path());
        first.Load();
        // Both stores load while the folder is still empty, so neither has heard of the other's
        // game. Keep must therefore merge with what is on disk at that moment, or the second write
        // would lose game 1.
        second.Load();
        first.Keep(Played(Numbered(1), 2), 0);
        second.Keep(Played(Numbered(2), 2), 0);
        first.Keep(Played(Numbered(1), 3), 0);
        SavedGames read(dir.path());
        read.Load();
        QVERIFY(read.Find(Numbered(2)));
        // Block 2 is the third one dropped, so its space tells the game of three moves from the
        // earlier one of two.
        QCOMPARE(read.Find(Numbered(1))->State().Blocks[2].Space,
                 Played(Numbered(1), 3).State().Blocks[2].Space);
        QVERIFY(read.LastUnfinished()->Id() == Numbered(1));
    }

    // Another game holding the file costs the window no wait: the write follows once it can.
    void aHeldLockDelaysTheWriteOnly() {
        QTemporaryDir dir;
        // The name has to be the one the store itself locks, or nothing would be held up here.
        QLockFile held(QDir(dir.path()).filePath(QStringLiteral("games.lock")));
        QVERIFY(held.tryLock(0));
        SavedGames games(dir.path());
        games.Load();
        games.Keep(Played(Numbered(5), 1), 0);
        QVERIFY(games.Pending());
        QVERIFY2(games.Find(Numbered(5)), "the game is kept in memory meanwhile");
        QVERIFY(!QFile::exists(games.GamesPath()));
        held.unlock();
        // QTRY_VERIFY runs the event loop while it waits, which lets the delayed write happen; a
        // plain check straight after unlock would come too early.
        QTRY_VERIFY(!games.Pending());
        SavedGames read(dir.path());
        read.Load();
        QVERIFY(read.Find(Numbered(5)));
    }

    void anUnreadableFileIsSetAsideOnce_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        const std::string good = SerializeGames({Played(Numbered(3), 2).Serialize(0)});
        QByteArray changed = QByteArray::fromStdString(good);
        // Six characters past the start of "block 0" is the digit, so the line becomes "block 1".
        // The length and the layout stay as they were, and only the seal can give the change away.
        changed[changed.indexOf("block 0") + 6] = '1';
        // The first line is whole in this case and the next, so the file is known for a games file
        // and gets its own reason; without that line, as in "<html>", it is "not-games".
        QTest::newRow("a changed byte") << changed << "damaged";
        QTest::newRow("cut short") << QByteArray::fromStdString(good.substr(0, good.size() - 9))
                                   << "truncated";
        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("not ours") << QByteArray("<html>\n") << "not-games";
        // Sealed well, but not divided into games.
        QTest::newRow("a line outside every game")
            << QByteArray::fromStdString(HandSealed("Wendlow games 1\nsomething else\n"))
            << "damaged";
        // The outer seal is good and the game's lines are all there, but nothing closes the game,
        // so where it ends cannot be told.
        const std::string game = Played(Numbered(3), 2).Serialize(0);
        QTest::newRow("a game without its end line")
            << QByteArray::fromStdString(
                   HandSealed("Wendlow games 1\n" + game.substr(0, game.rfind("end "))))
            << "damaged";
    }

    void anUnreadableFileIsSetAsideOnce() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        QTemporaryDir dir;
        SavedGames games(dir.path());
        WriteAll(games.GamesPath(), bytes);
        const QString message = games.Load();
        QVERIFY2(message.contains(QStringLiteral("set aside")) ||
                     message.contains(QStringLiteral("kept as")),
                 qPrintable(message));
        // Exactly one file, which also shows that the empty case was moved and not just removed;
        // the comparison of bytes below could not tell the two apart.
        const QStringList aside = SetAside(dir.path());
        QCOMPARE(aside.size(), 1);
        QVERIFY2(aside[0].startsWith(QStringLiteral("games.%1-").arg(why)), qPrintable(aside[0]));
        QCOMPARE(ReadAll(QDir(dir.path()).filePath(aside[0])), bytes);
        QVERIFY(!games.LastUnfinished());
        // Play goes on, and the next start hears nothing more of it.
        games.Keep(Played(Numbered(8), 1), 0);
        // The Keep before this wrote a new, good file in the old one's place, so this Load has
        // nothing to report and the count of files set aside stays at one.
        SavedGames next(dir.path());
        QCOMPARE(next.Load(), QString());
        QVERIFY(next.Find(Numbered(8)));
        QCOMPARE(SetAside(dir.path()).size(), 1);
    }

    // A newer version's file is its own: left byte for byte, the games played here not kept;
    // one longer than this version reads too.
    void aNewerVersionsFileIsLeftAsItIs() {
        // Size 0 leaves the two lines as they are. The other is one byte past 4 * KeptGames * 2 *
        // 1024, the bound the tests below hold written files to, so the version has to be
        // recognised even in a file too long to be read as this build's own.
        for (const int size : {0, 4 * SavedGames::KeptGames * 2 * 1024 + 1}) {
            QTemporaryDir dir;
            SavedGames games(dir.path());
            std::string body = "Wendlow games 2\nsomething new\n";
            while (int(body.size()) < size)
                body += "more of the newer version's games\n";
            const QByteArray newer = QByteArray::fromStdString(HandSealed(body));
            WriteAll(games.GamesPath(), newer);
            QVERIFY2(games.Load().contains(QStringLiteral("newer version")), "no word of it");
            games.Keep(Played(Numbered(4), 1), 0);
            QVERIFY(games.Find(Numbered(4)));
            // Flush reports failure, as the game lives in memory only: writing it would replace
            // the newer version's file.
            QVERIFY(!games.Flush(0));
            QCOMPARE(ReadAll(games.GamesPath()), newer);
            QVERIFY(SetAside(dir.path()).isEmpty());
        }
    }

    // An entry this build cannot use is another build's or another window's: kept byte for byte
    // in its place through every write, and the games beside it play on; no file is set aside.
    void aGameThisBuildCannotUseIsKeptAsItIs_data() {
        // The first three rows carry a good seal of their own and are refused for what they say;
        // the last has sound lines but a seal that no longer fits. The test puts each of them
        // inside a file whose outer seal is good.
        QTest::addColumn<QByteArray>("entry");
        const GameSession game = Played(Numbered(5), 2);
        QTest::newRow("a puzzle this build does not know")
            << QByteArray::fromStdString(Altered(game, "numbered 5", "numbered 900000"));
        QTest::newRow("a newer game format")
            << QByteArray::fromStdString(Altered(game, "Wendlow game 2", "Wendlow game 3"));
        // With two moves made only blocks 0 and 1 have left home, so the line for block 4 is there
        // to be replaced by a placement nobody played.
        QTest::newRow("a game that fails its checks")
            << QByteArray::fromStdString(Altered(game, "block 4 -1 home", "block 4 0 dropped"));
        QTest::newRow("a game whose own seal is broken")
            << QByteArray::fromStdString(game.Serialize(0)).replace("elapsed 0", "elapsed 1");
    }

    void aGameThisBuildCannotUseIsKeptAsItIs() {
        QFETCH(QByteArray, entry);
        QTemporaryDir dir;
        const GameSession mine = Played(Numbered(42), 3);
        const std::string other = entry.toStdString();
        // Makes sure the entry really is one this build refuses; if it could be read, the rest
        // would show nothing about unusable games.
        QVERIFY(ParseSession(other).status != SessionParse::Ok);
        SavedGames games(dir.path());
        WriteAll(games.GamesPath(), QByteArray::fromStdString(
                                        HandSealed("Wendlow games 1\n" + other + mine.Serialize(0))));
        QCOMPARE(games.Load(), QString());
        QCOMPARE(Moves(games.Find(Numbered(42))), 3);
        QVERIFY(games.LastUnfinished()->Id() == Numbered(42));
        // More games than are kept: the unusable one stays, in its place, the oldest.
        for (int n = 1; n <= SavedGames::KeptGames + 3; ++n)
            games.Keep(Played(Numbered(100 + n), 1), 0);
        QVERIFY(!games.Pending());
        const std::string file = ReadAll(games.GamesPath()).toStdString();
        // rfind with position 0 matches at the very start only, so this asks that the entry come
        // straight after the first line, not merely somewhere in the file.
        QVERIFY2(file.rfind("Wendlow games 1\n" + other, 0) == 0, file.substr(0, 200).c_str());
        SavedGames next(dir.path());
        QCOMPARE(next.Load(), QString());
        QVERIFY(SetAside(dir.path()).isEmpty());
        QVERIFY(next.Find(Numbered(100 + SavedGames::KeptGames + 3)));
        // Game 42 stood after the unusable entry and still had to go as the oldest usable one: the
        // trimming to KeptGames passes over entries that cannot be read.
        QVERIFY(!next.Find(Numbered(42)));
        // The write by a store that got the entry from disk must carry it along too, not only the
        // write by the store that first met it.
        next.Keep(Played(Numbered(9), 4), 0);
        QVERIFY(ReadAll(next.GamesPath()).contains(entry));
    }

    // One game written twice, under a good seal: the later is the game, the earlier kept.
    void aGameWrittenTwiceIsTheLaterOne() {
        QTemporaryDir dir;
        const std::string earlier = Played(Numbered(42), 2).Serialize(0),
                          later = Played(Numbered(42), 5).Serialize(0);
        SavedGames games(dir.path());
        WriteAll(games.GamesPath(),
                 QByteArray::fromStdString(HandSealed("Wendlow games 1\n" + earlier + later)));
        QCOMPARE(games.Load(), QString());
        QCOMPARE(Moves(games.Find(Numbered(42))), 5);
        games.Keep(Played(Numbered(42), 6), 0);
        SavedGames next(dir.path());
        QCOMPARE(next.Load(), QString());
        QCOMPARE(Moves(next.Find(Numbered(42))), 6);
        // The game in play has six moves by now, so the text with two can only be the earlier
        // entry, carried through the write.
        QVERIFY(ReadAll(next.GamesPath()).contains(QByteArray::fromStdString(earlier)));
    }

    // Another build's games fill the file up to what it reads: this window's still fit, the
    // oldest of the others giving way, and the file reads back whole.
    void gamesThisBuildCannotUseGiveWayAtTheBound() {
        QTemporaryDir dir;
        std::string body = "Wendlow games 1\n";
        std::vector<std::string> others;
        // The number makes each entry different, so the first and last can be told apart below.
        // Filled up to 2500 bytes or a little more before sealing, 200 of them come to about half
        // a million bytes, and the check after the loop asks that this still be under the bound.
        for (int i = 0; others.size() < 200; ++i) {
            std::string lines = "Wendlow game 2\nnumber " + std::to_string(i) + "\n";
            while (lines.size() < 2500)
                lines += "a line of a game of a later build\n";
            others.push_back(HandSealed(lines));
            body += others.back();
        }
        QVERIFY(body.size() < 4 * SavedGames::KeptGames * 2 * 1024);
        SavedGames games(dir.path());
        WriteAll(games.GamesPath(), QByteArray::fromStdString(HandSealed(body)));
        QCOMPARE(games.Load(), QString());
        // The first half are numbered games with one move, the second finished daily puzzles, each
        // on a day of its own counted back from Christmas. Both kinds are kept, so together they
        // press on the file's size as hard as this window can.
        for (int n = 1; n <= 2 * SavedGames::KeptGames; ++n)
            games.Keep(Played(n <= SavedGames::KeptGames
                                  ? Numbered(n)
                                  : PuzzleId{PuzzleKind::Daily, 0, DateOfDay(DayNumber(Christmas) - n)},
                              n <= SavedGames::KeptGames ? 1 : BlockCount),
                       0);
        QVERIFY(!games.Pending());
        SavedGames next(dir.path());
        QCOMPARE(next.Load(), QString());
        QVERIFY(SetAside(dir.path()).isEmpty());
        // Every numbered game must still be there although as many finished dailies were kept
        // after them: finished days do not push out games under way.
        for (int n = 1; n <= SavedGames::KeptGames; ++n)
            QVERIFY2(next.Find(Numbered(n)), qPrintable(QString::number(n)));
        const QByteArray file = ReadAll(next.GamesPath());
        QVERIFY(!file.contains(QByteArray::fromStdString(others.front())));
        QVERIFY(file.contains(QByteArray::fromStdString(others.back())));
        QVERIFY(file.size() <= 4 * SavedGames::KeptGames * 2 * 1024);
    }

    // Two windows on one folder: each finds the game as the other last kept it, never a copy
    // from before, and never writes its copy of a game over the other's newer one.
    void anotherWindowsNewerGameIsTheOneFound() {
        QTemporaryDir dir;
        SavedGames a(dir.path()), b(dir.path());
        QCOMPARE(a.Load(), QString());
        a.Keep(Played(Numbered(42), 1), 0);
        QCOMPARE(b.Load(), QString());
        QCOMPARE(Moves(b.Find(Numbered(42))), 1);
        a.Keep(Played(Numbered(42), 3), 0);
        // B has neither loaded nor kept anything since A's write, so Find itself has to look at
        // the disk again. LastUnfinished is held to the same just below.
        QCOMPARE(Moves(b.Find(Numbered(42))), 3);
        QVERIFY(b.LastUnfinished()->Id() == Numbered(42));
        a.Keep(Played(Numbered(43), 1), 0);
        QVERIFY(b.LastUnfinished()->Id() == Numbered(43));
        // Solved in A: no longer in play anywhere, so B opens it afresh.
        a.Keep(Played(Numbered(42), BlockCount), 0);
        QVERIFY(!b.Find(Numbered(42)));
        const PuzzleId daily{PuzzleKind::Daily, 0, Christmas};
        a.Keep(Played(daily, BlockCount), 0);
        const std::optional<GameSession> day = b.Find(daily);
        QVERIFY(day && day->Finished());
    }

    void aStaleCopyIsNeverWrittenOverTheNewerGame() {
        const struct {
            const char* name;
            int staleMoves; // what B keeps of its copy: BlockCount finishes it
        } cases[] = {{"a step on the stale copy", 2}, {"the stale copy finished", BlockCount}};
        for (const auto& c : cases) {
            QTemporaryDir dir;
            SavedGames a(dir.path()), b(dir.path());
            a.Load();
            a.Keep(Played(Numbered(42), 1), 0);
            b.Load();
            // B now knows the game as it stood at one move. A's next Keep makes that copy stale,
            // and B's own Keep must notice it from the file.
            QCOMPARE(Moves(b.Find(Numbered(42))), 1);
            a.Keep(Played(Numbered(42), 3), 0);
            QList<PuzzleId> overtaken;
            // Sender and receiver share a thread, so the signal arrives during Keep and the list
            // can be checked as soon as Keep returns.
            connect(&b, &SavedGames::overtaken, this,
                    [&overtaken](const PuzzleId& id) { overtaken << id; });
            b.Keep(Played(Numbered(42), c.staleMoves), 0);
            QVERIFY2(overtaken.size() == 1 && overtaken[0] == Numbered(42), c.name);
            // The overtaken game is given up, not put off: if it still waited, a later retry could
            // write it over the newer one.
            QVERIFY2(!b.Pending(), c.name);
            SavedGames read(dir.path());
            read.Load();
            QVERIFY2(Moves(read.Find(Numbered(42))) == 3, c.name);
            // This Find also hands B the newer game, which is why its Keep of four moves just
            // below is accepted without another signal.
            QVERIFY2(Moves(b.Find(Numbered(42))) == 3, c.name);
            // Taken up again, B's game is kept as any.
            b.Keep(Played(Numbered(42), 4), 0);
            QVERIFY2(overtaken.size() == 1, c.name);
            QVERIFY2(Moves(a.Find(Numbered(42))) == 4, c.name);
            // The list was declared after the stores and so is destroyed before them; the
            // connection must be gone by then, or a signal sent while b is being destroyed would
            // reach a dead list.
            disconnect(&b, &SavedGames::overtaken, this, nullptr);
        }
    }

    // The same with the other window in a process of its own.
    void anotherProcesssNewerGameIsTheOneFound() {
        QTemporaryDir dir;
        const auto other = [&dir](int number, int moves) {
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedChannels);
            writer.start(GAMES_WRITER,
                         {dir.path(), QString::number(number), QString::number(moves)});
            // Waits for the writer to end, so its game is on disk before the next line runs. A
            // writer that does not start, crashes, takes over 30 seconds or exits with anything
            // but 0 gives false.
            return writer.waitForFinished(30000) && writer.exitStatus() == QProcess::NormalExit &&
                   writer.exitCode() == 0;
        };
        QVERIFY(other(42, 1));
        SavedGames mine(dir.path());
        QCOMPARE(mine.Load(), QString());
        QCOMPARE(Moves(mine.Find(Numbered(42))), 1);
        QVERIFY(other(42, 3));
        QCOMPARE(Moves(mine.LastUnfinished()), 3);
        QVERIFY(other(42, BlockCount));
        QVERIFY(!mine.Find(Numbered(42)));
        QVERIFY(other(42, 2));
        QSignalSpy overtaken(&mine, &SavedGames::overtaken);
        // Five moves against the two on disk, and still the file's game wins: which one is newer
        // does not depend on how far it has got. The Find that follows takes up the two-move game,
        // so the next Keep goes through and the count of signals stays at one.
        mine.Keep(Played(Numbered(42), 5), 0);
        QCOMPARE(overtaken.size(), 1);
        QCOMPARE(Moves(mine.Find(Numbered(42))), 2);
        mine.Keep(Played(Numbered(42), 4), 0);
        QCOMPARE(overtaken.size(), 1);
        QVERIFY(other(7, 1));
        SavedGames read(dir.path());
        QCOMPARE(read.Load(), QString());
        QCOMPARE(Moves(read.Find(Numbered(42))), 4);
        QVERIFY(read.LastUnfinished()->Id() == Numbered(7));
    }

    // Damaged while the game runs: set aside, not written over, and this window's games stay.
    void aFileDamagedMeanwhileIsNotWrittenOver() {
        QTemporaryDir dir;
        SavedGames games(dir.path());
        games.Load();
        games.Keep(Played(Numbered(11), 1), 0);
        // The first line is right but there is no seal, and the store last saw the file in good
        // order, so the damage comes to light only when the next Keep goes to write.
        WriteAll(games.GamesPath(), QByteArray("Wendlow games 1\ngarbage\n"));
        QString told;
        connect(&games, &SavedGames::trouble, this, [&told](const QString& m) { told = m; });
        games.Keep(Played(Numbered(12), 1), 0);
        QVERIFY2(told.contains(QStringLiteral("kept as")), qPrintable(told));
        QCOMPARE(SetAside(dir.path()).size(), 1);
        SavedGames read(dir.path());
        QCOMPARE(read.Load(), QString());
        // Game 11 was in the file that was spoilt, so it can only have reached the new one from
        // the store's memory.
        QVERIFY(read.Find(Numbered(11)));
        QVERIFY(read.Find(Numbered(12)));
    }
};

// A core application without a window system is enough: the tests need an event loop for delayed
// writes and child processes, but no display.
QTEST_GUILESS_MAIN(SavedGamesTest)
#include "SavedGamesTest.moc"

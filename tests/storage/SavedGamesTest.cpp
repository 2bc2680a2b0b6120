// SavedGamesTest.cpp: the games in play on disk: kept and found again, merged with another
// window's, trimmed to the newest, written past a held lock, and files that cannot be read set
// aside once.
#include "puzzle/CivilDate.h"
#include "storage/SavedGames.h"
#include "tests/puzzle/HandSealed.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The blocks' homes as the designed window lays them out.
PlayArea Area() {
    PlayArea area;
    // The index is the block number. Played and the SavedGames objects below get this same area,
    // so a game that has been through the disk can be compared with one that has not.
    const PixelPoint homes[BlockCount] = {{472, 32},  {592, 32}, {712, 32}, {832, 32},
                                          {472, 104}, {592, 96}, {712, 96}, {832, 96}};
    for (int j = 0; j < BlockCount; ++j)
        area.Homes[j] = homes[j];
    return area;
}

// This is the date handed to GoTo with each move, so it is also what BegunOn must give back after
// a reload.
constexpr CivilDate Christmas{2026, 12, 25};

// A game of `id` with blocks 0..moves-1 dropped on their spaces (all eight finish it).
GameSession Played(const PuzzleId& id, int moves) {
    // With `moves` at 0 the loop does not run and the game comes back untouched, without a begin
    // date set here.
    GameSession game(id, Area());
    for (int j = 0; j < moves; ++j) {
        // Block j goes to its own space in the solution, so the drops are right ones and never
        // compete for a space. The 20 pixels move the drop point off the cell's corner into the
        // cell.
        const Cell c = FirstCellOfSpace(game.CurrentPuzzle().Solution[j]);
        const auto step = game.Drop(j, c.Col * BoardCellSize + 20, c.Row * BoardCellSize + 20);
        // The step must hold a value here, as it is dereferenced directly. GoTo takes the state
        // the drop leads to, which lets the next turn of the loop build on it.
        game.GoTo(step->After, step->Kind, true, Christmas, 0);
    }
    return game;
}

PuzzleId Numbered(int n) {
    return {PuzzleKind::Numbered, n, {}};
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads the same as an empty one, so callers that need to know
    // whether a file is there check that separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // A failed QVERIFY returns from this helper only: the test is marked as failed, but its
    // function carries on after the call. Truncating matters when the new bytes are shorter than
    // the old.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QStringList SetAside(const QString& folder) {
    // The pattern needs a hyphen after "games.", so "games.damaged-1.txt" matches, while
    // "games.lock" or a plain "games.txt" does not.
    return QDir(folder).entryList({QStringLiteral("games.*-*.txt")}, QDir::Files);
}

} // namespace

// Each test works in a temporary folder of its own. What was written is mostly checked through a
// second SavedGames on the same folder, because the first would also answer from memory.
class SavedGamesTest : public QObject {
    Q_OBJECT

  private slots:
    void aKeptGameIsFoundAgainAsItWas() {
        QTemporaryDir dir;
        const GameSession game = Played(Numbered(42), 3);
        {
            SavedGames games(dir.path(), Area());
            QCOMPARE(games.Load(), QString());
            games.Keep(game, 0);
            // No event loop has run since Keep, so this shows that with the lock free the write is
            // done within the call itself.
            QVERIFY(!games.Pending());
        }
        SavedGames again(dir.path(), Area());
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
        SavedGames games(dir.path(), Area());
        QCOMPARE(games.Load(), QString());
        games.Keep(first, 0);
        games.Keep(second, 0);
        QVERIFY(!games.Pending());
        // The expected text is put together by hand, so a change to the file's layout shows up
        // here. Game 42 comes before game 7: the order is that of keeping, not of the numbers.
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
        const Case cases[] = {
            {"no move yet", Played(Numbered(7), 0), false, false},
            {"a move made", Played(Numbered(7), 1), true, true},
            {"the built-in puzzle under way", Played(PuzzleId{}, 2), true, true},
            {"a numbered puzzle finished", Played(Numbered(7), BlockCount), false, false},
            {"a day's puzzle finished", Played(daily, BlockCount), true, false},
        };
        for (const Case& c : cases) {
            // A new folder for each case is needed because several cases share Numbered(7); a game
            // left by one would be found by the next.
            QTemporaryDir dir;
            SavedGames games(dir.path(), Area());
            games.Load();
            games.Keep(c.game, 0);
            SavedGames read(dir.path(), Area());
            read.Load();
            QVERIFY2(read.Find(c.game.Id()).has_value() == c.found, c.name);
            // Found and unfinished are separate answers: a finished daily puzzle can still be
            // found but is not offered as the last one in play.
            QVERIFY2(read.LastUnfinished().has_value() == c.unfinished, c.name);
        }
    }

    void aFinishedGameReplacesItsUnfinishedOne() {
        QTemporaryDir dir;
        SavedGames games(dir.path(), Area());
        games.Load();
        games.Keep(Played(Numbered(9), 3), 0);
        games.Keep(Played(Numbered(10), 3), 0);
        // Game 9 is kept last, yet being finished it must drop out along with its earlier
        // unfinished entry, which leaves game 10 as the last in play.
        games.Keep(Played(Numbered(9), BlockCount), 0);
        SavedGames read(dir.path(), Area());
        read.Load();
        QVERIFY(!read.Find(Numbered(9)));
        QVERIFY(read.LastUnfinished()->Id() == Numbered(10));
    }

    void theNewestGamesAreKept() {
        QTemporaryDir dir;
        SavedGames games(dir.path(), Area());
        games.Load();
        // Twenty more than the limit, so trimming has to happen while the games are being kept.
        const int count = SavedGames::KeptGames + 20;
        for (int n = 1; n <= count; ++n)
            games.Keep(Played(Numbered(n), 1), 0);
        SavedGames read(dir.path(), Area());
        read.Load();
        // Only the 50 newest (count - 49 to count) and the very first game are checked, so the
        // exact point of the cut is left open. KeptGames has to be at least 50 for this to hold.
        for (int n = count - 49; n <= count; ++n)
            QVERIFY2(read.Find(Numbered(n)), qPrintable(QString::number(n)));
        QVERIFY(!read.Find(Numbered(1)));
        QVERIFY(read.LastUnfinished()->Id() == Numbered(count));
    }

    // Two windows at once: each one's games stay, the latest kept is the last in play.
    void anotherWindowsGamesStay() {
        QTemporaryDir dir;
        SavedGames first(dir.path(), Area());
        SavedGames second(dir.path(), Area());
        first.Load();
        // Both load while the folder is still empty, so neither has the other's game in memory
        // from the start.
        second.Load();
        first.Keep(Played(Numbered(1), 2), 0);
        second.Keep(Played(Numbered(2), 2), 0);
        // The first window loaded before game 2 existed. If it wrote only what it had loaded and
        // kept itself, game 2 would be lost here.
        first.Keep(Played(Numbered(1), 3), 0);
        SavedGames read(dir.path(), Area());
        read.Load();
        QVERIFY(read.Find(Numbered(2)));
        // Block 2 is the one placed by the third move, so its space tells the later version of
        // game 1 from the two-move one.
        QCOMPARE(read.Find(Numbered(1))->State().Blocks[2].Space,
                 Played(Numbered(1), 3).State().Blocks[2].Space);
        QVERIFY(read.LastUnfinished()->Id() == Numbered(1));
    }

    // Another game holding the file costs the window no wait: the write follows once it can.
    void aHeldLockDelaysTheWriteOnly() {
        QTemporaryDir dir;
        // This must be the same lock file that SavedGames uses, or the write below would not be
        // held up.
        QLockFile held(QDir(dir.path()).filePath(QStringLiteral("games.lock")));
        QVERIFY(held.tryLock(0));
        SavedGames games(dir.path(), Area());
        games.Load();
        games.Keep(Played(Numbered(5), 1), 0);
        QVERIFY(games.Pending());
        QVERIFY2(games.Find(Numbered(5)), "the game is kept in memory meanwhile");
        QVERIFY(!QFile::exists(games.GamesPath()));
        held.unlock();
        // QTRY_VERIFY runs the event loop while it waits, so the delayed write gets its chance
        // without another call to Keep.
        QTRY_VERIFY(!games.Pending());
        SavedGames read(dir.path(), Area());
        read.Load();
        QVERIFY(read.Find(Numbered(5)));
    }

    void anUnreadableFileIsSetAsideOnce_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("why");
        const std::string good = SerializeGames({Played(Numbered(3), 2).Serialize(0)});
        QByteArray changed = QByteArray::fromStdString(good);
        // Offset 6 in "block 0" is the digit, so the line now says block 1 while the seal still
        // belongs to the old text.
        changed[changed.indexOf("block 0") + 6] = '1';
        QTest::newRow("a changed byte") << changed << "damaged";
        QTest::newRow("cut short") << QByteArray::fromStdString(good.substr(0, good.size() - 9))
                                   << "truncated";
        QTest::newRow("empty") << QByteArray() << "empty";
        QTest::newRow("not ours") << QByteArray("<html>\n") << "not-games";
        // Sealed well, but a block on a space its puzzle has no room for.
        std::string body = good.substr(0, good.rfind("end "));
        // The space after "game" matters: the file's own first line has "games" and so does not
        // match. The result is one game's text with its own seal.
        const std::string game = body.substr(body.find("Wendlow game "));
        std::string badGame = game.substr(0, game.rfind("end "));
        const std::string home = "block 4 -1 home";
        // Only blocks 0 and 1 were played, so block 4 is still at home and its line can be found.
        // Both seals are then made anew, leaving the placement as the only thing wrong.
        badGame.replace(badGame.find(home), home.size(), "block 4 0 dropped");
        QTest::newRow("a game that does not fit")
            << QByteArray::fromStdString(HandSealed("Wendlow games 1\n" + HandSealed(badGame)))
            << "damaged";
        QTest::newRow("one game twice")
            << QByteArray::fromStdString(HandSealed("Wendlow games 1\n" + game + game)) << "damaged";
    }

    void anUnreadableFileIsSetAsideOnce() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        QTemporaryDir dir;
        SavedGames games(dir.path(), Area());
        WriteAll(games.GamesPath(), bytes);
        const QString message = games.Load();
        QVERIFY2(message.contains(QStringLiteral("set aside")) ||
                     message.contains(QStringLiteral("kept as")),
                 qPrintable(message));
        const QStringList aside = SetAside(dir.path());
        QCOMPARE(aside.size(), 1);
        // The reason sits between "games." and the next hyphen, as in "games.truncated-" for the
        // file cut short.
        QVERIFY2(aside[0].startsWith(QStringLiteral("games.%1-").arg(why)), qPrintable(aside[0]));
        QCOMPARE(ReadAll(QDir(dir.path()).filePath(aside[0])), bytes);
        QVERIFY(!games.LastUnfinished());
        // Play goes on, and the next start hears nothing more of it.
        games.Keep(Played(Numbered(8), 1), 0);
        SavedGames next(dir.path(), Area());
        // The game just kept made a new readable file, and the one set aside is not reported a
        // second time.
        QCOMPARE(next.Load(), QString());
        QVERIFY(next.Find(Numbered(8)));
        QCOMPARE(SetAside(dir.path()).size(), 1);
    }

    // A newer version's file is its own: left byte for byte, the games played here not kept.
    void aNewerVersionsFileIsLeftAsItIs() {
        QTemporaryDir dir;
        SavedGames games(dir.path(), Area());
        // The seal is good, so the number in the first line is what sets this file apart from a
        // damaged one.
        const QByteArray newer = QByteArray::fromStdString(HandSealed("Wendlow games 2\nsomething new\n"));
        WriteAll(games.GamesPath(), newer);
        QVERIFY2(games.Load().contains(QStringLiteral("newer version")), "no word of it");
        games.Keep(Played(Numbered(4), 1), 0);
        QVERIFY(games.Find(Numbered(4)));
        // Flush reports false because the game stays in memory only.
        QVERIFY(!games.Flush(0));
        QCOMPARE(ReadAll(games.GamesPath()), newer);
        QVERIFY(SetAside(dir.path()).isEmpty());
    }

    // Damaged while the game runs: set aside, not written over, and this window's games stay.
    void aFileDamagedMeanwhileIsNotWrittenOver() {
        QTemporaryDir dir;
        SavedGames games(dir.path(), Area());
        games.Load();
        games.Keep(Played(Numbered(11), 1), 0);
        WriteAll(games.GamesPath(), QByteArray("Wendlow games 1\ngarbage\n"));
        QString told;
        // Connected before the next Keep, since the signal comes during that call and `told` is
        // read right after it.
        connect(&games, &SavedGames::trouble, this, [&told](const QString& m) { told = m; });
        games.Keep(Played(Numbered(12), 1), 0);
        QVERIFY2(told.contains(QStringLiteral("kept as")), qPrintable(told));
        QCOMPARE(SetAside(dir.path()).size(), 1);
        SavedGames read(dir.path(), Area());
        QCOMPARE(read.Load(), QString());
        // Game 11 was on disk only in the file that got overwritten, so it can come back only from
        // this window's memory.
        QVERIFY(read.Find(Numbered(11)));
        QVERIFY(read.Find(Numbered(12)));
    }
};

// No window is needed, but the application object is: the delayed write depends on an event loop.
QTEST_GUILESS_MAIN(SavedGamesTest)
#include "SavedGamesTest.moc"

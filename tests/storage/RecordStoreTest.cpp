// SPDX-License-Identifier: GPL-3.0-or-later
// RecordStoreTest.cpp: the record on disk: read back, set aside when unreadable and never over
// an earlier one, a newer version's left alone, the version before kept aside once, changes
// that cannot be written kept until they can, and shared by two processes.
#include "storage/RecordStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <sys/resource.h>

namespace {

void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                  QDir::Name);
}

void PlayOne(GameRecord& record) {
    const PuzzleId puzzle{PuzzleKind::Numbered, 42, {}};
    ApplyEvent(record, {GameEvent::Started, puzzle, {2026, 12, 25}});
    ApplyEvent(record, {GameEvent::Solved, puzzle, {2026, 12, 25}, 95, 0});
}

QByteArray GoodRecordText() {
    GameRecord record;
    PlayOne(record);
    return QByteArray::fromStdString(SerializeRecord(record));
}

// The good record as a later version of the game would head it.
QByteArray NewerRecordText() {
    QByteArray text = GoodRecordText();
    text.replace("record " + QByteArray::number(RecordFormatVersion),
                 "record " + QByteArray::number(RecordFormatVersion + 1));
    return text;
}

// A body of `lines` lines sealed with its end line, as the game seals what it writes.
QByteArray Sealed(const QByteArray& body, int lines) {
    uint32_t hash = 2166136261u; // FNV-1a
    for (const char byte : body) {
        hash ^= uint8_t(byte);
        hash *= 16777619u;
    }
    return body + "end " + QByteArray::number(lines) + " " +
           QByteArray::number(hash, 16).rightJustified(8, '0') + "\n";
}

void Reset(GameRecord& record) {
    record = GameRecord{};
}

// A record of the first format, with `played` games.
QByteArray Version1Text(int played) {
    return Sealed("Wendlow record 1\nplayed " + QByteArray::number(played) +
                      "\nsolved 1\nsolved-without-hints 1\ntimes 80\nstreak 1\n"
                      "longest-streak 1\nlast-daily 2026-12-24\nnumbers 30614\n",
                  9);
}

} // namespace

class RecordStoreTest : public QObject {
    Q_OBJECT

  private slots:
    void noRecordYet();
    void updateThenLoad();
    void unreadableRecordSetAside_data();
    void unreadableRecordSetAside();
    void setAsideNeverOverwrites();
    void updateSetsAsideToo();
    void readSeesOtherGamesAndMovesNothing();
    void folderThatCannotBeMade();
    void recordThatIsAFolder();
    void newerRecordLeftAsItIs();
    void versionBeforeKeptAsideOnce();
    void versionBeforesCopyIsWrittenWhole();
    void recordSetAsideAsNewerIsTakenBack();
    void countsPastTheirBoundsAreDamage();
    void aFilePastTheBoundIsSetAsideUnread();
    void anotherGamesRecordOfTheSameSizeIsReadAgain();
    void lockHeldByALiveGame();
    void aFailedWriteThenAGoodOneHoldsBoth();
    void whatWaitsIsWrittenAtTheEnd();
    void lockLeftByAKilledGame();
    void twoProcessesLoseNoResult();
};

void RecordStoreTest::noRecordYet() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("not/yet/made");
    RecordStore store(folder);
    const RecordStore::Loaded loaded = store.Load();
    QVERIFY(loaded.record == GameRecord{});
    QVERIFY(loaded.message.isEmpty());
    QVERIFY2(!QFileInfo::exists(folder), "reading makes no folder");
}

void RecordStoreTest::updateThenLoad() {
    QTemporaryDir dir;
    const QString folder = dir.filePath("Wendlow");
    RecordStore store(folder);
    const RecordStore::Written first = store.Update(PlayOne);
    QVERIFY2(first.ok, qPrintable(first.message));
    QVERIFY(first.message.isEmpty());
    const RecordStore::Written second = store.Update(PlayOne);
    QVERIFY(second.ok);
    QCOMPARE(second.record.Played, int64_t(2));

    const RecordStore::Loaded loaded = RecordStore(folder).Load();
    QVERIFY(loaded.message.isEmpty());
    QVERIFY(loaded.record == second.record);
    QCOMPARE(Files(folder), QStringList{"record.txt"}); // no lock or temporary file left
}

void RecordStoreTest::unreadableRecordSetAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("why");
    const QByteArray good = GoodRecordText();
    QByteArray changed = good;
    changed.replace("played 1", "played 7");
    QTest::newRow("damaged") << changed << "damaged";
    QTest::newRow("truncated") << good.left(good.size() / 2) << "truncated";
    QTest::newRow("not a record") << QByteArray("\x89PNG\r\n\x1a\n", 8) << "not-a-record";
    QTest::newRow("empty") << QByteArray() << "empty";
}

void RecordStoreTest::unreadableRecordSetAside() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, why);
    QTemporaryDir dir;
    RecordStore store(dir.path());
    WriteFile(store.RecordPath(), bytes);

    const RecordStore::Loaded loaded = store.Load();
    QVERIFY(loaded.record == GameRecord{});
    const QStringList files = Files(dir.path());
    QCOMPARE(files.size(), 1);
    const QRegularExpression name("^record\\." + why + "-\\d{8}T\\d{6}\\.txt$");
    QVERIFY2(name.match(files[0]).hasMatch(), qPrintable(files[0]));
    QCOMPARE(ReadFile(dir.filePath(files[0])), bytes);
    QVERIFY2(loaded.message.contains(files[0]), qPrintable(loaded.message));

    const RecordStore::Loaded again = store.Load();
    QVERIFY2(again.message.isEmpty(), "the player is told once");
    QVERIFY(again.record == GameRecord{});

    const RecordStore::Written written = store.Update(PlayOne);
    QVERIFY(written.ok);
    QVERIFY(written.message.isEmpty());
    QCOMPARE(written.record.Played, int64_t(1));
    QCOMPARE(ReadFile(dir.filePath(files[0])), bytes);
}

void RecordStoreTest::setAsideNeverOverwrites() {
    QTemporaryDir dir;
    RecordStore store(dir.path());
    // The names of the next few seconds taken already, as by earlier damaged records.
    const QDateTime now = QDateTime::currentDateTime();
    QStringList taken;
    for (int s = 0; s < 4; ++s) {
        taken << "record.damaged-" + now.addSecs(s).toString("yyyyMMdd'T'HHmmss") + ".txt";
        WriteFile(dir.filePath(taken.last()), "earlier " + QByteArray::number(s));
    }
    QStringList messages;
    for (int round = 0; round < 3; ++round) {
        WriteFile(store.RecordPath(),
                  "Wendlow record 2\nround " + QByteArray::number(round) + "\n");
        const RecordStore::Loaded loaded = store.Load();
        QVERIFY(!loaded.message.isEmpty());
        messages << loaded.message;
    }
    const QStringList files = Files(dir.path());
    QCOMPARE(files.size(), 4 + 3);
    for (int s = 0; s < 4; ++s)
        QCOMPARE(ReadFile(dir.filePath(taken[s])), "earlier " + QByteArray::number(s));
    QSet<QByteArray> rounds;
    for (const QString& file : files)
        if (!taken.contains(file))
            rounds.insert(ReadFile(dir.filePath(file)));
    QCOMPARE(rounds.size(), 3);
    QVERIFY(rounds.contains("Wendlow record 2\nround 2\n"));
}

void RecordStoreTest::updateSetsAsideToo() {
    // Another game may leave a damaged record between this one's Load and its Update: the new
    // record starts from this game's last good copy, with the change.
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(store.Update(PlayOne).ok);
    WriteFile(store.RecordPath(), "Wendlow record 2\nplayed 1\n");
    const RecordStore::Written written = store.Update(PlayOne);
    QVERIFY(written.ok);
    QVERIFY2(written.message.contains("record.truncated-"), qPrintable(written.message));
    QCOMPARE(written.record.Played, int64_t(2));
    QCOMPARE(Files(dir.path()).size(), 2);
    QCOMPARE(RecordStore(dir.path()).Load().record.Played, int64_t(2));
}

void RecordStoreTest::readSeesOtherGamesAndMovesNothing() {
    QTemporaryDir dir;
    RecordStore mine(dir.path()), other(dir.path());
    QVERIFY(mine.Load().message.isEmpty());
    QVERIFY(other.Update(PlayOne).ok);
    QCOMPARE(mine.Read().Played, int64_t(1));

    WriteFile(mine.RecordPath(), "Wendlow record 2\ncut");
    QCOMPARE(mine.Read().Played, int64_t(1)); // the last one it read
    QCOMPARE(Files(dir.path()), QStringList{"record.txt"});
    QCOMPARE(ReadFile(mine.RecordPath()), QByteArray("Wendlow record 2\ncut"));
}

// A record from a newer version is someone else's: never moved or written, whatever this game
// does; its figures live in memory, and the player hears of it once.
void RecordStoreTest::newerRecordLeftAsItIs() {
    const struct {
        const char* name;
        bool beforeLoad; // there at the start, or written by the newer game while this one runs
    } cases[] = {{"found at the start", true}, {"written while playing", false}};
    for (const auto& c : cases) {
        QTemporaryDir dir;
        RecordStore store(dir.path());
        const QByteArray newer = NewerRecordText();
        if (c.beforeLoad)
            WriteFile(store.RecordPath(), newer);
        const RecordStore::Loaded loaded = store.Load();
        QVERIFY2(loaded.message.contains("newer version") == c.beforeLoad, c.name);
        QVERIFY(loaded.record == GameRecord{});
        if (!c.beforeLoad)
            WriteFile(store.RecordPath(), newer);
        QStringList messages;
        for (int game = 1; game <= 3; ++game) {
            const RecordStore::Written written = store.Update(PlayOne);
            QVERIFY2(!written.ok, c.name);
            QCOMPARE(written.record.Played, int64_t(game));
            if (!written.message.isEmpty())
                messages << written.message;
        }
        const RecordStore::Written reset = store.Update(Reset);
        QVERIFY(!reset.ok);
        QVERIFY(reset.record == GameRecord{});
        QVERIFY(store.Update(PlayOne).record.Played == 1);
        QCOMPARE(messages.size(), c.beforeLoad ? 0 : 1);
        QCOMPARE(store.Read().Played, int64_t(1));
        QVERIFY(store.Newer());
        QVERIFY(!store.Flush(100).ok);
        QCOMPARE(ReadFile(store.RecordPath()), newer);
        QCOMPARE(Files(dir.path()), QStringList{"record.txt"});
    }
}

// A record of the version before reads upgraded; the first write keeps that file as it was
// under a name of its own, once: a later one of that version never replaces it.
void RecordStoreTest::versionBeforeKeptAsideOnce() {
    QTemporaryDir dir;
    RecordStore store(dir.path());
    auto version1 = [](int played) {
        return Sealed("Wendlow record 1\nplayed " + QByteArray::number(played) +
                          "\nsolved 1\nsolved-without-hints 1\ntimes 80\nstreak 1\n"
                          "longest-streak 1\nlast-daily 2026-12-24\nnumbers 30614\n",
                      9);
    };
    WriteFile(store.RecordPath(), version1(3));
    const RecordStore::Loaded loaded = store.Load();
    QVERIFY2(loaded.message.isEmpty(), qPrintable(loaded.message));
    QCOMPARE(loaded.record.Played, int64_t(3));
    QCOMPARE(MarkOf(loaded.record, {2026, 12, 24}), DayMark::SolvedWithoutHints);
    QCOMPARE(ReadFile(store.RecordPath()), version1(3)); // reading changes nothing

    QVERIFY(store.Update(PlayOne).ok);
    QCOMPARE(Files(dir.path()), (QStringList{"record.txt", "record.version-1.txt"}));
    QCOMPARE(ReadFile(dir.filePath("record.version-1.txt")), version1(3));
    const RecordParse now = ParseRecord(ReadFile(store.RecordPath()).toStdString());
    QCOMPARE(now.version, RecordFormatVersion);
    QCOMPARE(now.record.Played, int64_t(4));
    QCOMPARE(CurrentStreak(now.record, {2026, 12, 25}), 1);

    // An older build of the game, run in between, finds the newer record and leaves it; one
    // older still might write its own again.
    WriteFile(store.RecordPath(), version1(7));
    QVERIFY(store.Update(PlayOne).ok);
    QCOMPARE(ReadFile(dir.filePath("record.version-1.txt")), version1(3));
    QCOMPARE(store.Read().Played, int64_t(8));
}

// The earlier format's copy is written whole or not at all; one that a crash of an earlier build
// left cut off, or that is damaged, is no copy of the record and is written again, whole, while a
// good one stays as it is.
void RecordStoreTest::versionBeforesCopyIsWrittenWhole() {
    const QByteArray earlier = Version1Text(3), current = Version1Text(5);
    QByteArray changed = earlier;
    changed.replace("played 3", "played 4");
    const struct {
        const char* name;
        QByteArray kept;  // record.version-1.txt as found
        QByteArray after; // and after the first write
    } cases[] = {
        {"cut off by a crash", earlier.left(earlier.size() / 2), current},
        {"cut off to nothing", QByteArray(), current},
        {"damaged", changed, current},
        {"a newer format's record", NewerRecordText(), current},
        {"a good copy of an earlier record", earlier, earlier},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        RecordStore store(dir.path());
        const QString kept = dir.filePath("record.version-1.txt");
        WriteFile(kept, c.kept);
        WriteFile(store.RecordPath(), current);
        QVERIFY2(store.Load().message.isEmpty(), c.name);
        const RecordStore::Written written = store.Update(PlayOne);
        QVERIFY2(written.ok, c.name);
        QVERIFY2(ReadFile(kept) == c.after, c.name);
        QCOMPARE(Files(dir.path()), (QStringList{"record.txt", "record.version-1.txt"}));
        QCOMPARE(written.record.Played, int64_t(6));
    }
}

// A build before this one set a record aside as a newer version's; with no record in its place
// the newest of them that this build reads is taken back, and the others stay as they are.
void RecordStoreTest::recordSetAsideAsNewerIsTakenBack() {
    const auto record = [](int played) {
        GameRecord r;
        for (int i = 0; i < played; ++i)
            PlayOne(r);
        return QByteArray::fromStdString(SerializeRecord(r));
    };
    const QByteArray newer = NewerRecordText(), damaged = record(4).replace("played 4", "played 9");
    const QString stem = "record.newer-version-";
    const struct {
        const char* name;
        QList<QPair<QString, QByteArray>> files;
        int played;       // of the record read
        QString takenBack; // the file that became record.txt, or none
    } cases[] = {
        {"one", {{stem + "20261224T100000.txt", record(2)}}, 2, stem + "20261224T100000.txt"},
        {"the newest of several, by time and then count",
         {{stem + "20261224T100000.txt", record(1)},
          {stem + "20261225T100000.txt", record(2)},
          {stem + "20261225T100000-2.txt", record(3)},
          {stem + "20261225T100000-10.txt", record(5)},
          {stem + "20261223T235959-11.txt", record(6)}},
         5, stem + "20261225T100000-10.txt"},
        {"past a newer one and a damaged one",
         {{stem + "20261224T100000.txt", record(2)},
          {stem + "20261226T100000.txt", newer},
          {stem + "20261225T100000.txt", damaged}},
         2, stem + "20261224T100000.txt"},
        {"only a newer one: left", {{stem + "20261226T100000.txt", newer}}, 0, QString()},
        {"a record in their place", {{"record.txt", record(1)}, {stem + "20261224T100000.txt", record(2)}},
         1, QString()},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        for (const auto& [name, bytes] : c.files)
            WriteFile(dir.filePath(name), bytes);
        RecordStore store(dir.path());
        const RecordStore::Loaded loaded = store.Load();
        QVERIFY2(loaded.record.Played == c.played, c.name);
        QVERIFY2(c.takenBack.isEmpty() ? loaded.message.isEmpty()
                                       : loaded.message.contains(c.takenBack),
                 qPrintable(c.name + (": " + loaded.message)));
        QStringList expected;
        for (const auto& [name, bytes] : c.files) {
            const QString now = name == c.takenBack ? "record.txt" : name;
            expected << now;
            QVERIFY2(ReadFile(dir.filePath(now)) == bytes, qPrintable(c.name + (": " + name)));
        }
        expected.sort();
        QVERIFY2(Files(dir.path()) == expected, c.name);
        // The record taken back goes on from there.
        QVERIFY2(store.Update(PlayOne).record.Played == c.played + 1, c.name);
    }
}

// A record no real player makes, under a valid seal (the probe of 2,147,483,647 numbers that once
// took every start down): set aside as damaged, in bounded memory.
void RecordStoreTest::countsPastTheirBoundsAreDamage() {
    QTemporaryDir dir;
    RecordStore store(dir.path());
    const QByteArray probe =
        Sealed("Wendlow record 1\nplayed 9223372036854775807\nsolved 0\n"
               "solved-without-hints 0\ntimes \nstreak 0\nlongest-streak 0\n"
               "last-daily none\nnumbers 1-2147483647\n",
               9);
    WriteFile(store.RecordPath(), probe);
    const RecordStore::Loaded loaded = store.Load();
    QVERIFY2(loaded.message.contains("damaged"), qPrintable(loaded.message));
    QVERIFY(loaded.record == GameRecord{});
    QVERIFY(store.Update(PlayOne).ok);
    QCOMPARE(store.Read().Played, int64_t(1));
}

// A file longer than the largest record is damage, set aside without being read: its first line
// alone tells a newer version's, which is left as it is. One at the bound is read.
void RecordStoreTest::aFilePastTheBoundIsSetAsideUnread() {
    const qint64 most = qint64(MostRecordBytes);
    const auto filled = [](const QByteArray& head, qint64 size) {
        QByteArray bytes = head;
        while (bytes.size() < size)
            bytes += QByteArray(std::min<qint64>(99, size - bytes.size() - 1), 'x') + "\n";
        bytes.resize(size);
        return bytes;
    };
    struct Case {
        const char* name;
        QByteArray head; // the file's first bytes
        qint64 size;
        QString why; // the name it is set aside under; none when left as it is
    };
    const QByteArray current = "Wendlow record " + QByteArray::number(RecordFormatVersion) + "\n";
    const QByteArray newer = "Wendlow record " + QByteArray::number(RecordFormatVersion + 1) + "\n";
    const Case cases[] = {
        {"at the bound: read, and found cut off", current, most, "truncated"},
        {"a byte past it: not read", current, most + 1, "damaged"},
        {"66 MB", current, 66'000'000, "damaged"},
        {"a newer version's, past this one's bound", newer, most + 1, QString()},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        RecordStore store(dir.path());
        {
            // Sparse past its first line: the test itself reads none of it.
            QFile file(store.RecordPath());
            QVERIFY(file.open(QIODevice::WriteOnly));
            if (c.size > 64 * 1024 * 1024) {
                file.write(c.head);
                QVERIFY(file.resize(c.size));
            } else {
                file.write(filled(c.head, c.size));
            }
        }
        rusage before{};
        getrusage(RUSAGE_SELF, &before);
        const RecordStore::Loaded loaded = store.Load();
        rusage after{};
        getrusage(RUSAGE_SELF, &after);
        QVERIFY2(loaded.record == GameRecord{}, c.name);
        const QStringList files = Files(dir.path());
        QVERIFY2(files.size() == 1, c.name);
        if (c.why.isEmpty()) {
            QVERIFY2(files[0] == "record.txt" && loaded.message.contains("newer version"), c.name);
            QVERIFY2(store.Newer(), c.name);
        } else {
            QVERIFY2(files[0].startsWith("record." + c.why + "-"), qPrintable(files.join(' ')));
            QVERIFY2(QFileInfo(dir.filePath(files[0])).size() == c.size, c.name);
        }
        if (c.size > 64 * 1024 * 1024)
            QVERIFY2(after.ru_maxrss - before.ru_maxrss < 16 * 1024,
                     qPrintable(QStringLiteral("%1: %2 KiB more at the peak")
                                    .arg(c.name)
                                    .arg(after.ru_maxrss - before.ru_maxrss)));
    }
}

// The record is parsed again only when its bytes changed, and another game's record of the same
// size, written in the same moment, is a change.
void RecordStoreTest::anotherGamesRecordOfTheSameSizeIsReadAgain() {
    QTemporaryDir dir;
    RecordStore mine(dir.path()), other(dir.path());
    const auto solvedIn = [](int seconds) {
        return [seconds](GameRecord& record) {
            const PuzzleId puzzle{PuzzleKind::Numbered, 42, {}};
            ApplyEvent(record, {GameEvent::Started, puzzle, {2026, 12, 25}});
            ApplyEvent(record, {GameEvent::Solved, puzzle, {2026, 12, 25}, seconds, 0});
        };
    };
    QVERIFY(other.Update(solvedIn(95)).ok);
    QCOMPARE(mine.Load().record.SolveSeconds, std::vector<int32_t>{95});
    const QByteArray first = ReadFile(mine.RecordPath());
    const QDateTime when = QFileInfo(mine.RecordPath()).lastModified();
    GameRecord changed;
    solvedIn(96)(changed);
    const QByteArray second = QByteArray::fromStdString(SerializeRecord(changed));
    QCOMPARE(second.size(), first.size());
    WriteFile(mine.RecordPath(), second);
    {
        QFile file(mine.RecordPath());
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
    }
    QCOMPARE(mine.Read().SolveSeconds, std::vector<int32_t>{96});
    QCOMPARE(mine.Read().SolveSeconds, std::vector<int32_t>{96});
    QVERIFY(mine.Update(solvedIn(97)).ok);
    QCOMPARE(other.Read().SolveSeconds, (std::vector<int32_t>{96, 97}));
}

// Tests run as root, where a folder's permissions stop no write; a folder below a plain file
// cannot be made by anyone.
void RecordStoreTest::folderThatCannotBeMade() {
    QTemporaryDir dir;
    WriteFile(dir.filePath("plain-file"), "not a folder");
    RecordStore store(dir.filePath("plain-file/Wendlow"));
    const RecordStore::Loaded loaded = store.Load();
    QVERIFY(loaded.record == GameRecord{});
    QVERIFY(loaded.message.isEmpty());
    const RecordStore::Written written = store.Update(PlayOne);
    QVERIFY(!written.ok);
    QVERIFY2(written.message.startsWith("Your record could not be kept"),
             qPrintable(written.message));
    QCOMPARE(written.record.Played, int64_t(1)); // the game plays on with what it has
    QCOMPARE(ReadFile(dir.filePath("plain-file")), QByteArray("not a folder"));
}

// A folder where the record should be: no read, no write, and it is left alone, as root too.
void RecordStoreTest::recordThatIsAFolder() {
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(QDir(dir.path()).mkdir("record.txt"));
    WriteFile(dir.filePath("record.txt/inside"), "kept");
    const RecordStore::Loaded loaded = store.Load();
    QVERIFY(loaded.record == GameRecord{});
    QVERIFY2(!loaded.message.isEmpty(), "the player hears of it");
    const RecordStore::Written written = store.Update(PlayOne);
    QVERIFY(!written.ok);
    QVERIFY(!written.message.isEmpty());
    QCOMPARE(ReadFile(dir.filePath("record.txt/inside")), QByteArray("kept"));
    QCOMPARE(Files(dir.path()), QStringList{"record.txt"});
}

// A lock held by another game: the write does not wait for it, the change waits instead, every
// read and figure includes it, and a retry a moment later writes it; a Reset waits the same way.
void RecordStoreTest::lockHeldByALiveGame() {
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(store.Update(PlayOne).ok);
    const QByteArray before = ReadFile(store.RecordPath());
    QLockFile other(dir.filePath("record.lock"));
    QVERIFY(other.lock());
    QSignalSpy retried(&store, &RecordStore::Retried);
    const RecordStore::Written written = store.Update(PlayOne);
    QVERIFY(!written.ok);
    QVERIFY2(written.message.isEmpty(), "a moment's wait is not news");
    QCOMPARE(written.record.Played, int64_t(2));
    QVERIFY(store.Pending());
    QCOMPARE(store.Read().Played, int64_t(2));
    QVERIFY(!store.Update(Reset).ok);
    QVERIFY(store.Read() == GameRecord{});
    QVERIFY(!store.Update(PlayOne).ok);
    QCOMPARE(ReadFile(store.RecordPath()), before);
    // Still held after the first retries: they land, and fail, without the player's hearing.
    QTRY_VERIFY(retried.size() >= 2);
    QVERIFY(store.Pending());
    for (const QList<QVariant>& signal : retried)
        QVERIFY(!signal.at(0).value<RecordStore::Written>().ok);
    other.unlock();
    QTRY_VERIFY(!store.Pending());
    QVERIFY(retried.last().at(0).value<RecordStore::Written>().ok);
    const GameRecord kept = RecordStore(dir.path()).Load().record;
    QCOMPARE(kept.Played, int64_t(1)); // the Reset, then one game
    QCOMPARE(kept.Solved, int64_t(1));
}

// Another process holds the lock, then dies: the results kept meanwhile all reach the disk with
// the next write, those before the failure and the one after it.
void RecordStoreTest::aFailedWriteThenAGoodOneHoldsBoth() {
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QProcess holder;
    holder.start(RECORD_WRITER, {dir.path(), "--hold"});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readAll().trimmed(), QByteArray("held"));
    QVERIFY(!store.Update(PlayOne).ok);
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY(store.Pending());
    const RecordStore::Written good = store.Update(PlayOne);
    QVERIFY2(good.ok, qPrintable(good.message));
    QCOMPARE(RecordStore(dir.path()).Load().record.Played, int64_t(2));

    // A folder that cannot be made, then can.
    const QString folder = dir.filePath("blocked/Wendlow");
    WriteFile(dir.filePath("blocked"), "a file in the way");
    RecordStore blocked(folder);
    const RecordStore::Written failed = blocked.Update(PlayOne);
    QVERIFY(!failed.ok);
    QVERIFY2(failed.message.startsWith("Your record could not be kept"),
             qPrintable(failed.message));
    QVERIFY(QFile::remove(dir.filePath("blocked")));
    QVERIFY(blocked.Update(PlayOne).ok);
    QCOMPARE(RecordStore(folder).Load().record.Played, int64_t(2));
}

// What waits is written when the window closes, and when the store goes.
void RecordStoreTest::whatWaitsIsWrittenAtTheEnd() {
    QTemporaryDir dir;
    {
        RecordStore store(dir.path());
        QLockFile other(dir.filePath("record.lock"));
        QVERIFY(other.lock());
        QVERIFY(!store.Update(PlayOne).ok);
        QVERIFY(!store.Flush(0).ok);
        other.unlock();
        QVERIFY(store.Flush(1000).ok);
        QCOMPARE(RecordStore(dir.path()).Load().record.Played, int64_t(1));
        other.lock();
        QVERIFY(!store.Update(PlayOne).ok);
        other.unlock();
    }
    QCOMPARE(RecordStore(dir.path()).Load().record.Played, int64_t(2));
}

void RecordStoreTest::lockLeftByAKilledGame() {
    QTemporaryDir dir;
    QProcess holder;
    holder.start(RECORD_WRITER, {dir.path(), "--hold"});
    QVERIFY(holder.waitForReadyRead(10000));
    QCOMPARE(holder.readAll().trimmed(), QByteArray("held"));
    holder.kill();
    QVERIFY(holder.waitForFinished(10000));
    QVERIFY2(QFileInfo::exists(dir.filePath("record.lock")), "the killed game left its lock");

    RecordStore store(dir.path());
    store.SetLockWait(2000);
    const RecordStore::Written written = store.Update(PlayOne);
    QVERIFY2(written.ok, qPrintable(written.message));
}

void RecordStoreTest::twoProcessesLoseNoResult() {
    constexpr int PerProcess = 400;
    QTemporaryDir dir;
    QProcess a, b;
    a.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    b.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    a.start(RECORD_WRITER, {dir.path(), "1", QString::number(PerProcess)});
    b.start(RECORD_WRITER,
            {dir.path(), QString::number(1 + PerProcess), QString::number(PerProcess)});
    QVERIFY(a.waitForFinished(120000));
    QVERIFY(b.waitForFinished(120000));
    QCOMPARE(a.exitStatus(), QProcess::NormalExit);
    QCOMPARE(a.exitCode(), 0);
    QCOMPARE(b.exitCode(), 0);

    const RecordStore::Loaded loaded = RecordStore(dir.path()).Load();
    QVERIFY(loaded.message.isEmpty());
    QCOMPARE(loaded.record.Played, int64_t(2 * PerProcess));
    QCOMPARE(loaded.record.Solved, int64_t(2 * PerProcess));
    QCOMPARE(loaded.record.PlayedNumbers.Runs(), (std::map<int32_t, int32_t>{{1, 2 * PerProcess}}));
}

QTEST_GUILESS_MAIN(RecordStoreTest)
#include "RecordStoreTest.moc"

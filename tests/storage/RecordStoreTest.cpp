// RecordStoreTest.cpp: the record on disk: read back, set aside when unreadable and never over
// an earlier one, kept out of a folder that cannot be written, and shared by two processes.
#include "storage/RecordStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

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
    RecordStarted(record, {PuzzleKind::Numbered, 42, {}});
    RecordSolved(record, {PuzzleKind::Numbered, 42, {}}, 95, 0, {2026, 12, 25});
}

QByteArray GoodRecordText() {
    GameRecord record;
    PlayOne(record);
    return QByteArray::fromStdString(SerializeRecord(record));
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
    void lockHeldByALiveGame();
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
    QByteArray newer = good;
    newer.replace("record 1", "record 2");
    QTest::newRow("damaged") << changed << "damaged";
    QTest::newRow("truncated") << good.left(good.size() / 2) << "truncated";
    QTest::newRow("newer version") << newer << "newer-version";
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
                  "Wendlow record 1\nround " + QByteArray::number(round) + "\n");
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
    QVERIFY(rounds.contains("Wendlow record 1\nround 2\n"));
}

void RecordStoreTest::updateSetsAsideToo() {
    // Another game may leave a damaged record between this one's Load and its Update.
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(store.Update(PlayOne).ok);
    WriteFile(store.RecordPath(), "Wendlow record 1\nplayed 1\n");
    const RecordStore::Written written = store.Update(PlayOne);
    QVERIFY(written.ok);
    QVERIFY2(written.message.contains("record.truncated-"), qPrintable(written.message));
    QCOMPARE(written.record.Played, int64_t(1));
    QCOMPARE(Files(dir.path()).size(), 2);
    QCOMPARE(store.Load().record.Played, int64_t(1));
}

void RecordStoreTest::readSeesOtherGamesAndMovesNothing() {
    QTemporaryDir dir;
    RecordStore mine(dir.path()), other(dir.path());
    QVERIFY(mine.Load().message.isEmpty());
    QVERIFY(other.Update(PlayOne).ok);
    QCOMPARE(mine.Read().Played, int64_t(1));

    QByteArray newer = GoodRecordText();
    newer.replace("record 1", "record 2");
    WriteFile(mine.RecordPath(), newer);
    QCOMPARE(mine.Read().Played, int64_t(1)); // the last one it read
    QCOMPARE(Files(dir.path()), QStringList{"record.txt"});
    QCOMPARE(ReadFile(mine.RecordPath()), newer);

    const RecordStore::Written written = mine.Update(PlayOne);
    QVERIFY(written.ok);
    QVERIFY2(written.message.contains("newer version"), qPrintable(written.message));
    QCOMPARE(written.record.Played, int64_t(1));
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

void RecordStoreTest::lockHeldByALiveGame() {
    QTemporaryDir dir;
    RecordStore store(dir.path());
    QVERIFY(store.Update(PlayOne).ok);
    QLockFile other(dir.filePath("record.lock"));
    QVERIFY(other.lock());
    store.SetLockWait(300);
    const RecordStore::Written written = store.Update(PlayOne);
    QVERIFY(!written.ok);
    QVERIFY2(written.message.contains("another Wendlow"), qPrintable(written.message));
    other.unlock();
    QCOMPARE(store.Load().record.Played, int64_t(1));
    QVERIFY(store.Update(PlayOne).ok);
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
    QCOMPARE(int(loaded.record.PlayedNumbers.size()), 2 * PerProcess);
    QCOMPARE(*loaded.record.PlayedNumbers.rbegin(), 2 * PerProcess);
}

QTEST_GUILESS_MAIN(RecordStoreTest)
#include "RecordStoreTest.moc"

// RecordStore.cpp: reading, setting aside and writing the record, with other games at the same
// time.
#include "storage/RecordStore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSaveFile>

namespace {

const char RecordName[] = "record.txt";
const char LockName[] = "record.lock";

// A record far larger than any real one is not read into memory whole.
constexpr qint64 MostRecordBytes = 64 * 1024 * 1024;

struct FileRead {
    RecordParse parse;
    bool missing = false;
    QString error; // the file is there but could not be read
};

FileRead ReadRecord(const QString& path) {
    FileRead read;
    QFile file(path);
    if (!file.exists()) {
        read.missing = true;
        read.parse.status = RecordParse::Ok;
        return read;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        read.error = file.errorString();
        return read;
    }
    if (file.size() > MostRecordBytes) {
        read.parse.status = RecordParse::NotARecord;
        return read;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        read.error = file.errorString();
        return read;
    }
    read.parse = ParseRecord(std::string_view(bytes.constData(), size_t(bytes.size())));
    return read;
}

QString StatusWords(RecordParse::Status status) {
    switch (status) {
    case RecordParse::Damaged:
        return QStringLiteral("was damaged");
    case RecordParse::Truncated:
        return QStringLiteral("was cut short");
    case RecordParse::NewerVersion:
        return QStringLiteral("is from a newer version of Wendlow");
    case RecordParse::NotARecord:
        return QStringLiteral("is not a Wendlow record");
    case RecordParse::Empty:
        return QStringLiteral("was empty");
    case RecordParse::Ok:
        break;
    }
    return QString();
}

QString NotSetAside(RecordParse::Status status) {
    return QStringLiteral("Your record %1 and could not be set aside; a new one is kept for now.")
        .arg(StatusWords(status));
}

// Moves the unreadable record to "record.<why>-<local time>.txt", with "-2", "-3"... after the time
// when that name is taken; rename never replaces a file, so no earlier one is lost.
QString SetAside(const QString& folder, const QString& path, RecordParse::Status status) {
    const QString stem =
        QStringLiteral("record.%1-%2")
            .arg(QString::fromLatin1(RecordStatusName(status)),
                 QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd'T'HHmmss")));
    const QDir dir(folder);
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const QString name = attempt == 1 ? stem + QStringLiteral(".txt")
                                          : QStringLiteral("%1-%2.txt").arg(stem).arg(attempt);
        const QString target = dir.filePath(name);
        if (QFileInfo::exists(target))
            continue;
        if (QFile::rename(path, target))
            return QStringLiteral("Your record %1; it was kept as %2 and a new one begun.")
                .arg(StatusWords(status), name);
        if (!QFileInfo::exists(path))
            return QString(); // another game moved it first and has told its player
        if (!QFileInfo::exists(target))
            break; // not a name clash: the folder refuses
    }
    return NotSetAside(status);
}

} // namespace

RecordStore::RecordStore(const QString& folder) : folder_(folder) {}

QString RecordStore::RecordPath() const {
    return QDir(folder_).filePath(QString::fromLatin1(RecordName));
}

RecordStore::Loaded RecordStore::Load() {
    Loaded loaded = ReadOrSetAside();
    memory_ = loaded.record;
    return loaded;
}

RecordStore::Loaded RecordStore::ReadOrSetAside() {
    Loaded loaded;
    auto readable = [&](const FileRead& read) {
        if (!read.error.isEmpty())
            loaded.message = QStringLiteral("Your record could not be read: %1").arg(read.error);
        else if (read.parse.status == RecordParse::Ok)
            loaded.record = read.parse.record;
        return !read.error.isEmpty() || read.parse.status == RecordParse::Ok;
    };
    const FileRead first = ReadRecord(RecordPath());
    if (readable(first))
        return loaded;
    // Set aside under the lock, so that no other game writes a new record that this one then
    // moves; read once more under it, since another game may have set it aside and begun anew.
    QLockFile lock(QDir(folder_).filePath(QString::fromLatin1(LockName)));
    if (!lock.tryLock(lockWaitMs_)) {
        loaded.message = NotSetAside(first.parse.status);
        return loaded;
    }
    const FileRead again = ReadRecord(RecordPath());
    if (!readable(again))
        loaded.message = SetAside(folder_, RecordPath(), again.parse.status);
    return loaded;
}

GameRecord RecordStore::Read() {
    const FileRead read = ReadRecord(RecordPath());
    if (read.error.isEmpty() && read.parse.status == RecordParse::Ok)
        memory_ = read.parse.record;
    return memory_;
}

RecordStore::Written RecordStore::Update(const std::function<void(GameRecord&)>& change) {
    Written written;
    // On failure the change goes to the record kept in memory, so the game's figures stay right.
    auto failed = [&](const QString& why) {
        change(memory_);
        written.ok = false;
        written.record = memory_;
        written.message = QStringLiteral("Your record could not be kept: %1").arg(why);
        return written;
    };
    if (!QDir().mkpath(folder_))
        return failed(
            QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder_)));

    QLockFile lock(QDir(folder_).filePath(QString::fromLatin1(LockName)));
    if (!lock.tryLock(lockWaitMs_)) {
        return failed(lock.error() == QLockFile::LockFailedError
                          ? QStringLiteral("another Wendlow is holding it")
                          : QStringLiteral("the folder %1 cannot be written")
                                .arg(QDir::toNativeSeparators(folder_)));
    }

    const FileRead read = ReadRecord(RecordPath());
    if (!read.error.isEmpty())
        return failed(read.error);
    if (read.parse.status == RecordParse::Ok) {
        written.record = read.parse.record;
    } else {
        written.message = SetAside(folder_, RecordPath(), read.parse.status);
        if (QFileInfo::exists(RecordPath()))
            return failed(QStringLiteral("an unreadable record is in the way"));
    }
    change(written.record);

    QSaveFile file(RecordPath());
    const std::string text = SerializeRecord(written.record);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        return failed(file.errorString());
    written.ok = true;
    memory_ = written.record;
    return written;
}

// SPDX-License-Identifier: GPL-3.0-or-later
// RecordStore.cpp: reading, setting aside and writing the record, with other games at the same
// time.
#include "storage/RecordStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

struct FileRead {
    RecordParse parse;
    bool missing = false;
    QString error; // the file is there but could not be read
    QByteArray bytes;
    bool unchanged = false; // the bytes last read or written: parse.record is not filled in
};

// The record's file, parsed unless its bytes are `known`'s, whose version was `knownVersion`.
FileRead ReadRecord(const KeptFile& file, const std::optional<QByteArray>& known = std::nullopt,
                    int knownVersion = 0) {
    FileRead read;
    const KeptFile::Contents contents = file.Read(qint64(MostRecordBytes));
    if (known && !contents.missing && !contents.tooLarge && contents.error.isEmpty() &&
        contents.bytes == *known) {
        read.unchanged = true;
        read.parse.status = RecordParse::Ok;
        read.parse.version = knownVersion;
        read.bytes = contents.bytes;
        return read;
    }
    read.missing = contents.missing;
    read.error = contents.error;
    if (contents.missing)
        read.parse.status = RecordParse::Ok;
    else if (contents.tooLarge)
        // Past the bounds, unless its first line says a newer version wrote it.
        read.parse.status =
            ParseRecord(std::string_view(contents.bytes.constData(), size_t(contents.bytes.size())))
                        .status == RecordParse::NewerVersion
                ? RecordParse::NewerVersion
                : RecordParse::Damaged;
    else if (contents.error.isEmpty())
        read.parse =
            ParseRecord(std::string_view(contents.bytes.constData(), size_t(contents.bytes.size())));
    read.bytes = contents.bytes;
    return read;
}

// Keeps the bytes of a record read whole, to know it unchanged later without parsing it again.
void Remember(const FileRead& read, std::optional<QByteArray>& onDisk, int& version) {
    if (read.unchanged)
        return;
    if (read.error.isEmpty() && read.parse.status == RecordParse::Ok && !read.missing) {
        onDisk = read.bytes;
        version = read.parse.version;
    } else {
        onDisk.reset();
    }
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

// Returns the line for the player, empty when another game did the moving. The status name becomes
// the <why> part of the new file name.
QString SetAside(const KeptFile& file, RecordParse::Status status) {
    const KeptFile::Aside aside = file.SetAside(QString::fromLatin1(RecordStatusName(status)));
    switch (aside.outcome) {
    case KeptFile::Aside::Kept:
        return QStringLiteral("Your record %1; it was kept as %2 and a new one begun.")
            .arg(StatusWords(status), aside.name);
    case KeptFile::Aside::Gone:
        return QString(); // another game moved it first and has told its player
    case KeptFile::Aside::Failed:
        break;
    }
    return NotSetAside(status);
}

// A record of an earlier format is kept once, as it was, before the first write replaces it.
// The copy is written whole, so a crash leaves none cut off; one that an earlier build left cut
// off or damaged is no kept record, and is written again.
QString KeepEarlierFormat(const QString& folder, const QByteArray& bytes, int version) {
    const QString name = QStringLiteral("record.version-%1.txt").arg(version);
    const QString target = QDir(folder).filePath(name);
    const KeptFile::Contents was = ReadKeptBytes(target, qint64(MostRecordBytes));
    if (!was.missing && was.error.isEmpty() && !was.tooLarge) {
        const RecordParse parse =
            ParseRecord(std::string_view(was.bytes.constData(), size_t(was.bytes.size())));
        if (parse.status == RecordParse::Ok && parse.version == version)
            return QString();
    }
    QSaveFile copy(target);
    if (copy.open(QIODevice::WriteOnly) && copy.write(bytes) == bytes.size() && copy.commit())
        return QString();
    return QStringLiteral("the record of an earlier version could not be kept as %1").arg(name);
}

// Where a record set aside under `name` stands among others of its kind: by the time in its
// name, then by the count after it ("-2", "-3"), the name without one being the first.
std::pair<QString, int> AsideOrder(const QString& name) {
    static const QRegularExpression pattern(
        QStringLiteral("^record\\.newer-version-(\\d{8}T\\d{6})(?:-(\\d+))?\\.txt$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return {QString(), 0};
    return {match.captured(1), match.captured(2).isEmpty() ? 1 : match.captured(2).toInt()};
}

// A build before this one set a record aside as newer than itself, and none took its place:
// the newest of those that this build reads is the player's record again.
QString TakeBackSetAside(const KeptFile& file, int lockWaitMs) {
    const QDir dir(file.Folder());
    QStringList names =
        dir.entryList({QStringLiteral("record.newer-version-*.txt")}, QDir::Files, QDir::Name);
    if (names.isEmpty())
        return QString();
    const auto lock = file.TryLock(lockWaitMs);
    if (!lock || QFileInfo::exists(file.Path()))
        return QString();
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        return AsideOrder(a) > AsideOrder(b);
    });
    for (const QString& name : names) {
        if (AsideOrder(name).first.isEmpty())
            continue;
        const QString path = dir.filePath(name);
        const KeptFile::Contents aside = ReadKeptBytes(path, qint64(MostRecordBytes));
        if (!aside.error.isEmpty() || aside.missing || aside.tooLarge ||
            ParseRecord(std::string_view(aside.bytes.constData(), size_t(aside.bytes.size())))
                    .status != RecordParse::Ok)
            continue;
        // rename never replaces a record that another game began meanwhile.
        if (QFile::rename(path, file.Path()))
            return QStringLiteral("Your record, which an earlier version of Wendlow kept as %1, is "
                                  "read again.")
                .arg(name);
        break;
    }
    return QString();
}

const QString NewerMessage = QStringLiteral(
    "Your record is from a newer version of Wendlow, which this one cannot update: it is left as "
    "it is, and this session's results are kept only while the game runs.");

} // namespace

RecordStore::RecordStore(const QString& folder, QObject* parent)
    : QObject(parent), file_(folder, QStringLiteral("record"), RetryMs, [this] { Retry(); }) {}

RecordStore::~RecordStore() {
    // The members are still whole here, so a last write can run. A newer version's record is
    // skipped, since Write would turn back on it anyway.
    if (Pending() && !newer_)
        Write(lockWaitMs_);
}

QString RecordStore::RecordPath() const {
    return file_.Path();
}

RecordStore::Loaded RecordStore::Load() {
    Loaded loaded = ReadOrSetAside();
    good_ = std::move(loaded.record);
    loaded.record = Current();
    return loaded;
}

RecordStore::Loaded RecordStore::ReadOrSetAside() {
    Loaded loaded;
    auto readable = [&](FileRead& read) {
        Remember(read, onDisk_, onDiskVersion_);
        if (!read.error.isEmpty())
            loaded.message = QStringLiteral("Your record could not be read: %1").arg(read.error);
        else if (read.parse.status == RecordParse::Ok)
            loaded.record = read.unchanged ? good_ : std::move(read.parse.record);
        return !read.error.isEmpty() || read.parse.status == RecordParse::Ok;
    };
    FileRead first = ReadRecord(file_, onDisk_, onDiskVersion_);
    if (first.missing) {
        loaded.message = TakeBackSetAside(file_, lockWaitMs_);
        if (!loaded.message.isEmpty())
            first = ReadRecord(file_);
    }
    if (readable(first))
        return loaded;
    if (first.parse.status == RecordParse::NewerVersion) {
        newer_ = newerTold_ = true;
        loaded.message = NewerMessage;
        return loaded;
    }
    // Set aside under the lock, so that no other game writes a new record that this one then
    // moves; read once more under it, since another game may have set it aside and begun anew.
    const auto lock = file_.TryLock(lockWaitMs_);
    if (!lock) {
        loaded.message = NotSetAside(first.parse.status);
        return loaded;
    }
    FileRead again = ReadRecord(file_);
    if (!readable(again))
        loaded.message = SetAside(file_, again.parse.status);
    return loaded;
}

GameRecord RecordStore::Read() {
    // Parsed again only when another game changed it since this one last read or wrote it.
    FileRead read = ReadRecord(file_, onDisk_, onDiskVersion_);
    if (read.error.isEmpty() && read.parse.status == RecordParse::Ok && !read.missing &&
        !read.unchanged) {
        Remember(read, onDisk_, onDiskVersion_);
        good_ = std::move(read.parse.record);
    }
    return Current();
}

// Replays the waiting changes on a copy, oldest first, and leaves `good_` alone. A change may
// therefore run many times, here and in Write, and must do nothing but alter the record it is
// handed.
GameRecord RecordStore::Current() const {
    GameRecord record = good_;
    for (const Change& change : pending_)
        change(record);
    return record;
}

RecordStore::Written RecordStore::Update(const Change& change) {
    // Queued before the attempt, so whatever stops the write, the change is still waiting.
    pending_.push_back(change);
    return Write(lockWaitMs_);
}

RecordStore::Written RecordStore::Flush(int lockWaitMs) {
    return Write(lockWaitMs);
}

void RecordStore::Retry() {
    // No wait for the lock. The signal goes out after each retry, also when it failed again with
    // an empty message.
    const Written written = Write(0);
    emit Retried(written);
}

RecordStore::Written RecordStore::Write(int lockWaitMs) {
    Written written;
    auto failed = [&](const QString& why) {
        written.ok = false;
        written.record = Current();
        if (!why.isEmpty()) {
            lastFailure_ = why;
            written.message = QStringLiteral("Your record could not be kept: %1. Your results "
                                             "wait and are written when it can be.")
                                  .arg(why);
        }
        return written;
    };
    if (pending_.empty()) {
        written.ok = true;
        written.record = good_;
        return written;
    }
    const KeptFile::WriteLock lock = file_.LockToWrite(lockWaitMs);
    if (!lock.held) {
        if (!lock.busy)
            return failed(lock.refused);
        return failed(++retries_ == RetriesBeforeTelling
                          ? QStringLiteral("another Wendlow is holding it")
                          : QString());
    }
    retries_ = 0;

    FileRead read = ReadRecord(file_, onDisk_, onDiskVersion_);
    if (!read.error.isEmpty())
        return failed(read.error);
    GameRecord record = good_;
    if (read.parse.status == RecordParse::NewerVersion) {
        newer_ = true;
        written = failed(QString());
        if (!newerTold_)
            written.message = NewerMessage;
        newerTold_ = true;
        return written;
    }
    newer_ = false;
    if (read.parse.status == RecordParse::Ok && !read.missing) {
        if (!read.unchanged)
            record = std::move(read.parse.record);
        if (read.parse.version < RecordFormatVersion) {
            const QString kept = KeepEarlierFormat(file_.Folder(), read.bytes, read.parse.version);
            if (!kept.isEmpty())
                return failed(kept);
        }
    } else if (!read.missing) {
        // Damaged on disk: set aside, and the game's last good copy carries on.
        written.message = SetAside(file_, read.parse.status);
        if (QFileInfo::exists(RecordPath())) {
            const QString message = written.message;
            failed(QStringLiteral("an unreadable record is in the way"));
            written.message = message + QLatin1Char(' ') + written.message;
            return written;
        }
    }
    for (const Change& change : pending_)
        change(record);

    const std::string text = SerializeRecord(record);
    if (const auto error = file_.Write(text))
        return failed(*error);
    onDisk_ = QByteArray::fromStdString(text);
    onDiskVersion_ = RecordFormatVersion;
    written.ok = true;
    written.record = record;
    good_ = std::move(record);
    pending_.clear();
    lastFailure_.clear();
    return written;
}

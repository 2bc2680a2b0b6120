// SPDX-License-Identifier: GPL-3.0-or-later
// KeptFile.cpp: reading, locking, writing and setting aside a file the game keeps.
#include "storage/KeptFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSaveFile>
#include <QStorageInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

// The timer fires once per start, and only LockToWrite starts it, when the lock is held elsewhere.
// `retry` runs from the event loop, with the timer as its context object, so it cannot be called
// after the timer is destroyed.
KeptFile::KeptFile(const QString& folder, const QString& stem, int retryMs,
                   std::function<void()> retry)
    : folder_(folder), stem_(stem) {
    retry_.setSingleShot(true);
    retry_.setInterval(retryMs);
    QObject::connect(&retry_, &QTimer::timeout, &retry_, std::move(retry));
}

QString KeptFile::Path() const {
    return QDir(folder_).filePath(stem_ + QStringLiteral(".txt"));
}

KeptFile::Contents KeptFile::Read(qint64 mostBytes) const {
    return ReadKeptBytes(Path(), mostBytes);
}

KeptFile::Contents ReadKeptBytes(const QString& path, qint64 mostBytes) {
    KeptFile::Contents contents;
    QFile file(path);
#ifdef _WIN32
    const QFileInfo info(path);
    if (!info.exists()) {
        contents.missing = true;
        return contents;
    }
    if (!info.isFile()) {
        contents.error = QStringLiteral("it is not a regular file");
        return contents;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        contents.error = file.errorString();
        return contents;
    }
#else
    // Opened without blocking, so a FIFO in its place cannot hold the game, and checked to be a
    // regular file by what was opened, so nothing swapped in after a look is read either.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Below a plain file there is nothing either.
        if (errno == ENOENT || errno == ENOTDIR)
            contents.missing = true;
        else
            contents.error = QString::fromLocal8Bit(std::strerror(errno));
        return contents;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        contents.error = QStringLiteral("it is not a regular file");
        return contents;
    }
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        contents.error = file.errorString();
        return contents;
    }
#endif
    // Never more than the bound and one byte: a file that grows while it is read costs no more.
    contents.bytes = file.read(mostBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        contents.error = file.errorString();
        contents.bytes.clear();
        return contents;
    }
    if (contents.bytes.size() > mostBytes) {
        // Enough to tell a newer version's file, which is left alone, from damage.
        contents.tooLarge = true;
        const int end = contents.bytes.indexOf('\n');
        contents.bytes.truncate(std::min(end < 0 ? 255 : end + 1, 255));
    }
    return contents;
}

// Returns null on any failure, and unlike LockToWrite neither makes the folder nor starts the
// retry timer. The lock lasts as long as the returned object.
std::unique_ptr<QLockFile> KeptFile::TryLock(int waitMs) const {
    auto lock = std::make_unique<QLockFile>(QDir(folder_).filePath(stem_ + QStringLiteral(".lock")));
    if (!lock->tryLock(waitMs))
        return nullptr;
    return lock;
}

KeptFile::WriteLock KeptFile::LockToWrite(int waitMs) {
    WriteLock lock;
    if (!QDir().mkpath(folder_)) {
        lock.refused =
            QStringLiteral("the folder %1 cannot be made").arg(QDir::toNativeSeparators(folder_));
        return lock;
    }
    lock.held = std::make_unique<QLockFile>(QDir(folder_).filePath(stem_ + QStringLiteral(".lock")));
    if (lock.held->tryLock(waitMs))
        return lock;
    if (lock.held->error() == QLockFile::LockFailedError) {
        // Another game is writing: a moment later, without keeping this one waiting.
        lock.busy = true;
        retry_.start();
    } else {
        // A full disk refuses the lock file first: the player is told that, not a riddle.
        const QStorageInfo disk(folder_);
        lock.refused = disk.isValid() && disk.bytesAvailable() < FullBelowBytes
                           ? QStringLiteral("the disk holding %1 is full")
                                 .arg(QDir::toNativeSeparators(folder_))
                           : QStringLiteral("the folder %1 cannot be written")
                                 .arg(QDir::toNativeSeparators(folder_));
    }
    lock.held.reset();
    return lock;
}

namespace {

QMutex seamMutex;
std::shared_ptr<const KeptFile::DiskSeam> diskSeam;

std::shared_ptr<const KeptFile::DiskSeam> Seam() {
    QMutexLocker lock(&seamMutex);
    return diskSeam;
}

} // namespace

void KeptFile::SetDiskSeam(DiskSeam seam) {
    QMutexLocker lock(&seamMutex);
    diskSeam = seam ? std::make_shared<const DiskSeam>(std::move(seam)) : nullptr;
}

std::optional<QString> KeptFile::Write(const std::string& text) const {
    if (const auto seam = Seam())
        if (std::optional<QString> error = (*seam)(Path()))
            return error;
    QSaveFile file(Path());
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        return file.errorString();
    return std::nullopt;
}

// Renames the file to its stem, the reason and the local time; if that name is taken, "-2", "-3"
// and so on are added.
KeptFile::Aside KeptFile::SetAside(const QString& why) const {
    const QString stem = QStringLiteral("%1.%2-%3").arg(
        stem_, why, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd'T'HHmmss")));
    const QDir dir(folder_);
    for (int attempt = 1; attempt <= 1000; ++attempt) {
        const QString name = attempt == 1 ? stem + QStringLiteral(".txt")
                                          : QStringLiteral("%1-%2.txt").arg(stem).arg(attempt);
        const QString target = dir.filePath(name);
        if (QFileInfo::exists(target))
            continue;
        // QFile::rename does not overwrite, so a target that appeared after the check makes it
        // fail, and the loop goes on to the next name.
        if (QFile::rename(Path(), target))
            return {Aside::Kept, name};
        // The file itself has vanished, so there is nothing left to set aside.
        if (!QFileInfo::exists(Path()))
            return {Aside::Gone, QString()};
        if (!QFileInfo::exists(target))
            break; // not a name clash: the folder refuses
    }
    return {Aside::Failed, QString()};
}

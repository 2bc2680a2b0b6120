// SPDX-License-Identifier: GPL-3.0-or-later
// KeptFile.cpp: reading, locking, writing and setting aside a file the game keeps.
#include "storage/KeptFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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
    Contents contents;
    QFile file(Path());
    if (!file.exists()) {
        contents.missing = true;
        return contents;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        contents.error = file.errorString();
        return contents;
    }
    if (file.size() > mostBytes) {
        // Enough to tell a newer version's file, which is left alone, from damage.
        contents.tooLarge = true;
        contents.bytes = file.readLine(256);
        return contents;
    }
    contents.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        contents.error = file.errorString();
        contents.bytes.clear();
    }
    return contents;
}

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
        lock.refused =
            QStringLiteral("the folder %1 cannot be written").arg(QDir::toNativeSeparators(folder_));
    }
    lock.held.reset();
    return lock;
}

std::optional<QString> KeptFile::Write(const std::string& text) const {
    QSaveFile file(Path());
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size()) || !file.commit())
        return file.errorString();
    return std::nullopt;
}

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
        if (QFile::rename(Path(), target))
            return {Aside::Kept, name};
        if (!QFileInfo::exists(Path()))
            return {Aside::Gone, QString()};
        if (!QFileInfo::exists(target))
            break; // not a name clash: the folder refuses
    }
    return {Aside::Failed, QString()};
}

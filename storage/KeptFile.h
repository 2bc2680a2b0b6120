// SPDX-License-Identifier: GPL-3.0-or-later
// KeptFile.h: one file the game keeps in its folder, as the record and the games in play are: read
// whole, written whole under a lock file that every game takes, and set aside when unreadable.
#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class KeptFile {
  public:
    // "<stem>.txt" in `folder`, its lock "<stem>.lock". A write that finds the lock held by
    // another game calls `retry` `retryMs` later.
    KeptFile(const QString& folder, const QString& stem, int retryMs, std::function<void()> retry);
    KeptFile(const KeptFile&) = delete;
    KeptFile& operator=(const KeptFile&) = delete;

    QString Folder() const { return folder_; }
    QString Path() const;

    struct Contents {
        bool missing = false;
        bool tooLarge = false; // more than the bound: only its first line is read, into bytes
        QString error;         // there, but it could not be read
        QByteArray bytes;
    };
    Contents Read(qint64 mostBytes) const;

    // The lock, taken within `waitMs`; none when another game holds it or the folder refuses.
    std::unique_ptr<QLockFile> TryLock(int waitMs) const;
    struct WriteLock {
        std::unique_ptr<QLockFile> held;
        bool busy = false; // another game holds it: the retry is on its way
        QString refused;   // why the folder will not do, for the player
    };
    // Less room than this on the disk is a full disk, whatever else refuses the write.
    static constexpr qint64 FullBelowBytes = 64 * 1024;
    // The lock for a write: the folder made and the lock taken within `waitMs`.
    WriteLock LockToWrite(int waitMs);
    void StopRetry() { retry_.stop(); }

    // Writes `text` whole or not at all: the error, none when written.
    std::optional<QString> Write(const std::string& text) const;

    // Stands for the disk under every write of every kept file, on whichever thread writes:
    // given the file's path before the write, it may take its time, as a slow disk does, or
    // give an error that the write then fails with, as a full one does. None: the disk as it is.
    using DiskSeam = std::function<std::optional<QString>(const QString& path)>;
    static void SetDiskSeam(DiskSeam seam);

    struct Aside {
        enum Outcome { Kept, Gone, Failed };
        Outcome outcome = Failed;
        QString name; // when Kept
    };
    // Moves the file to "<stem>.<why>-<local time>.txt", with "-2", "-3"... after the time when
    // that name is taken: rename never replaces a file, so no earlier one is lost. Gone: another
    // game moved it first.
    Aside SetAside(const QString& why) const;

  private:
    QString folder_;
    QString stem_;
    QTimer retry_;
};

// The bytes of the file at `path`, read as a kept file is: a regular file only (a FIFO, a
// device or a folder in its place is an error, and is never waited on), at most `mostBytes`
// and one byte of it.
KeptFile::Contents ReadKeptBytes(const QString& path, qint64 mostBytes);

// SPDX-License-Identifier: GPL-3.0-or-later
// RecordStore.h: the player's record on disk, in a folder the caller chooses.
#pragma once

#include "puzzle/GameRecord.h"
#include "storage/KeptFile.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Changes that cannot be written yet (another game holds the lock, the folder refuses) wait in
// memory, on top of the last good copy of the record, and go with the next write that succeeds:
// no read or figure shown loses them. A record from a newer version is never touched.
class RecordStore : public QObject {
    Q_OBJECT

  public:
    using Change = std::function<void(GameRecord&)>;

    // How long a write waits for the lock by default: not at all, since the window writes from
    // its event handling; a lock held by another game is tried again RetryMs later.
    static constexpr int LockWaitMs = 0;
    static constexpr int RetryMs = 250;
    // Retries, about five seconds of them, before the player hears that the record is waiting.
    static constexpr int RetriesBeforeTelling = 20;

    // The window passes QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).
    explicit RecordStore(const QString& folder, QObject* parent = nullptr);
    // Tries once more to write what waits.
    ~RecordStore() override;

    // A longer wait, for a program without an event loop to retry in.
    void SetLockWait(int ms) { lockWaitMs_ = ms; }

    QString Folder() const { return file_.Folder(); }
    // The record's file, "record.txt" in the folder.
    QString RecordPath() const;

    struct Loaded {
        GameRecord record; // fresh if there was none or it could not be read
        QString message;   // one line for the status bar, or empty
    };
    // Reads the record. One that cannot be read is moved aside under a name that says why
    // ("record.damaged-20261225T101500.txt") and never over an earlier one, so the message about
    // it comes once; play goes on with a fresh record. One from a newer version stays as it is,
    // and the game keeps its figures in memory.
    Loaded Load();

    // The record as on disk now with the changes not yet written, e.g. before drawing a new
    // puzzle while another game plays too. A file that cannot be read gives the last good copy
    // instead, and stays where it is: moving it and telling the player is left to the writes.
    GameRecord Read();
    // The last good copy with the changes not yet written, without reading the disk.
    GameRecord Current() const;
    // Whether some change waits to be written.
    bool Pending() const { return !pending_.empty(); }
    // Why the last write failed, for the player: a full disk, a folder that refuses.
    QString LastFailure() const { return lastFailure_; }
    // Whether the record on disk is a newer version's, which this one leaves alone.
    bool Newer() const { return newer_; }

    struct Written {
        bool ok = false;
        GameRecord record; // the record with this change, on disk when ok
        QString message;   // why it failed, or news of a record set aside; else empty
    };
    // Applies `change` to the record: under the lock file it re-reads the record, applies every
    // change still waiting and this one, and writes it whole or not at all. When that cannot be
    // done now the change waits (ok == false).
    Written Update(const Change& change);
    // Writes what waits, waiting up to `lockWaitMs` for the lock: when the window closes.
    Written Flush(int lockWaitMs);

  signals:
    // A retry after a lock held by another game: written, or with news for the player.
    void Retried(const RecordStore::Written& written);

  private:
    Loaded ReadOrSetAside();
    Written Write(int lockWaitMs);
    void Retry();

    KeptFile file_;
    int lockWaitMs_ = LockWaitMs;
    GameRecord good_;             // as last read or written
    std::optional<QByteArray> onDisk_; // the file's bytes, when good_ is what they read
    int onDiskVersion_ = 0;
    std::vector<Change> pending_; // not yet written, oldest first
    bool newer_ = false;
    bool newerTold_ = false;
    int retries_ = 0;
    QString lastFailure_;
};

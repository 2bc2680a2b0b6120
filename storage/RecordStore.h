// RecordStore.h: the player's record on disk, in a folder the caller chooses.
#pragma once

#include "puzzle/GameRecord.h"

#include <QString>
#include <functional>

class RecordStore {
  public:
    // How long Update waits for another game holding the record before it gives up.
    static constexpr int LockWaitMs = 3000;

    // The window passes QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).
    explicit RecordStore(const QString& folder);

    // Another wait than LockWaitMs, e.g. a short one in a test.
    void SetLockWait(int ms) { lockWaitMs_ = ms; }

    QString Folder() const { return folder_; }
    // The record's file, "record.txt" in the folder.
    QString RecordPath() const;

    struct Loaded {
        GameRecord record; // fresh if there was none or it could not be read
        QString message;   // one line for the status bar, or empty
    };
    // Reads the record. One that cannot be read is moved aside under a name that says why
    // ("record.damaged-20261225T101500.txt", "record.newer-version-...") and never over an earlier
    // one, so the message about it comes once; play goes on with a fresh record.
    Loaded Load();

    // The record as on disk now, e.g. before drawing a new puzzle while another game plays too.
    // One that cannot be read gives the record last loaded or written here, and stays where it
    // is: moving it and telling the player is left to Load and Update.
    GameRecord Read();

    struct Written {
        bool ok = false;
        GameRecord record; // the record as now on disk (as it would have been, on failure)
        QString message;   // why it failed, or news of a record set aside; else empty
    };
    // Under a lock file: re-reads the record, applies `change`, writes it whole or not at all.
    // A folder that cannot be written or a lock not had in time gives ok == false and a message.
    Written Update(const std::function<void(GameRecord&)>& change);

  private:
    Loaded ReadOrSetAside();

    QString folder_;
    int lockWaitMs_ = LockWaitMs;
    GameRecord memory_; // as last loaded or written
};

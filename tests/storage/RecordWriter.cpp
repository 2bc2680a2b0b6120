// SPDX-License-Identifier: GPL-3.0-or-later
// RecordWriter.cpp: another game writing the record, for the store's test of two at once.
//   RecordWriter FOLDER FIRST COUNT   records COUNT games, numbers FIRST.., each one Update
//   RecordWriter FOLDER --hold        takes the store's lock, says "held" and waits to be killed
#include "storage/RecordStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QThread>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[2] == QLatin1String("--hold")) {
        QLockFile lock(QDir(args[1]).filePath(QStringLiteral("record.lock")));
        if (!lock.tryLock(5000))
            return 1;
        std::puts("held");
        std::fflush(stdout);
        for (;;)
            QThread::sleep(1);
    }
    if (args.size() != 4)
        return 2;
    RecordStore store(args[1]);
    store.SetLockWait(30000);
    const int first = args[2].toInt(), count = args[3].toInt();
    for (int i = 0; i < count; ++i) {
        const PuzzleId puzzle{PuzzleKind::Numbered, first + i, {}};
        const RecordStore::Written written = store.Update([&](GameRecord& record) {
            ApplyEvent(record, {GameEvent::Started, puzzle, {2026, 12, 25}});
            ApplyEvent(record, {GameEvent::Solved, puzzle, {2026, 12, 25}, i, 0});
        });
        if (!written.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(written.message));
            return 1;
        }
    }
    return 0;
}

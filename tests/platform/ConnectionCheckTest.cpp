// SPDX-License-Identifier: GPL-3.0-or-later
// ConnectionCheckTest.cpp: the check that collects the connections a form could not make, while
// other threads log at the same time.
#include "platform/TForm.h"

#include <QtTest>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

struct Logged {
    QtMsgType Type;
    QString Text;
    std::thread::id Thread;
};

// What reached the handler that was installed before any check: the "printed" messages.
std::mutex LogMutex;
std::vector<Logged> Log;

void Record(QtMsgType type, const QMessageLogContext& /*context*/, const QString& text) {
    const std::lock_guard<std::mutex> lock(LogMutex);
    Log.push_back({type, text, std::this_thread::get_id()});
}

std::vector<Logged> Printed() {
    const std::lock_guard<std::mutex> lock(LogMutex);
    return Log;
}

// A connection Qt refuses with a warning: the signal does not exist.
bool ConnectMissingSignal() {
    QObject sender;
    QObject receiver;
    return bool(QObject::connect(&sender, SIGNAL(noSuchSignal()), &receiver, SLOT(deleteLater())));
}

} // namespace

class ConnectionCheckTest : public QObject {
    Q_OBJECT

    QtMessageHandler outside_ = nullptr;

  private slots:
    void init() {
        {
            const std::lock_guard<std::mutex> lock(LogMutex);
            Log.clear();
        }
        outside_ = qInstallMessageHandler(Record);
    }
    void cleanup() { qInstallMessageHandler(outside_); }

    // The checking thread's refused connection is collected instead of printed; its other
    // messages, and everything once the check has ended, are printed as ever.
    void collectsOnlyTheCheckingThreadsConnections() {
        QStringList failures;
        {
            TConnectionCheck check;
            QVERIFY(!ConnectMissingSignal());
            qWarning("a plain warning");
            qDebug("a debug line");
            failures = check.Failures();
        }
        QCOMPARE(failures.size(), 1);
        QVERIFY2(failures[0].contains("noSuchSignal"), qPrintable(failures[0]));
        QVERIFY(!ConnectMissingSignal());
        const std::vector<Logged> printed = Printed();
        QCOMPARE(int(printed.size()), 3);
        QCOMPARE(printed[0].Text, QStringLiteral("a plain warning"));
        QCOMPARE(printed[0].Type, QtWarningMsg);
        QCOMPARE(printed[1].Text, QStringLiteral("a debug line"));
        QCOMPARE(printed[1].Type, QtDebugMsg);
        QVERIFY2(printed[2].Text.contains("noSuchSignal"), qPrintable(printed[2].Text));
    }

    // Another thread's messages while a check runs, a refused connection among them, reach the
    // handler installed before untouched and are none of the check's failures.
    void otherThreadsMessagesPassUntouched() {
        TConnectionCheck check;
        std::thread::id otherId;
        std::thread other([&otherId] {
            otherId = std::this_thread::get_id();
            ConnectMissingSignal();
            qWarning("QObject::connect: a warning of the same shape");
            qDebug("a debug line from another thread");
        });
        other.join();
        QCOMPARE(check.Failures(), QStringList());
        const std::vector<Logged> printed = Printed();
        QCOMPARE(int(printed.size()), 3);
        for (const Logged& m : printed)
            QVERIFY2(m.Thread == otherId, qPrintable(m.Text));
        QVERIFY2(printed[0].Text.contains("noSuchSignal"), qPrintable(printed[0].Text));
        QCOMPARE(printed[1].Text, QStringLiteral("QObject::connect: a warning of the same shape"));
        QCOMPARE(printed[1].Type, QtWarningMsg);
        QCOMPARE(printed[2].Type, QtDebugMsg);
    }

    // Checks nest: the inner one collects while it lives, the outer one again after it.
    void nestedChecksCollectInTurn() {
        TConnectionCheck outer;
        ConnectMissingSignal();
        {
            TConnectionCheck inner;
            ConnectMissingSignal();
            ConnectMissingSignal();
            QCOMPARE(inner.Failures().size(), 2);
        }
        ConnectMissingSignal();
        QCOMPARE(outer.Failures().size(), 2);
        QVERIFY(Printed().empty());
    }

    // Threads that log all the time while checks come and go: each check holds exactly its own
    // thread's failure, and every message of the others is printed once.
    void checksComeAndGoWhileOthersLog() {
        constexpr int Loggers = 4;
        constexpr int PerLogger = 2000;
        std::atomic<int> started{0};
        std::vector<std::thread> loggers;
        for (int i = 0; i < Loggers; ++i)
            loggers.emplace_back([&started] {
                ++started;
                for (int n = 0; n < PerLogger; ++n)
                    qWarning("QObject::connect: from a logging thread");
            });
        while (started < Loggers)
            std::this_thread::yield();
        int wrong = 0;
        for (int round = 0; round < 200; ++round) {
            TConnectionCheck check;
            ConnectMissingSignal();
            if (check.Failures().size() != 1 || !check.Failures()[0].contains("noSuchSignal"))
                ++wrong;
        }
        for (std::thread& t : loggers)
            t.join();
        QCOMPARE(wrong, 0);
        const std::vector<Logged> printed = Printed();
        QCOMPARE(int(printed.size()), Loggers * PerLogger);
        for (const Logged& m : printed)
            QCOMPARE(m.Text, QStringLiteral("QObject::connect: from a logging thread"));
    }
};

QTEST_GUILESS_MAIN(ConnectionCheckTest)
#include "ConnectionCheckTest.moc"

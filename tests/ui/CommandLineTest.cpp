// CommandLineTest.cpp: what each command line asks for, and what a mistaken one prints.
#include "ui/CommandLine.h"

#include <QtTest>

namespace {

const QString Usage = QStringLiteral("Usage: Wendlow [--puzzle N | --new | --help | --version]\n");

QString Error(const char* line) {
    return QStringLiteral("Wendlow: ") + QLatin1String(line) + QLatin1Char('\n') + Usage;
}

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

  private slots:
    // Lines that open the window: which puzzle.
    void playing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("puzzle");
        QTest::addColumn<bool>("newPuzzle");
        QTest::newRow("no arguments") << QStringList{} << 0 << false;
        QTest::newRow("--puzzle 7") << QStringList{"--puzzle", "7"} << 7 << false;
        QTest::newRow("--puzzle=12345") << QStringList{"--puzzle=12345"} << 12345 << false;
        QTest::newRow("one dash") << QStringList{"-puzzle", "42"} << 42 << false;
        QTest::newRow("the first number") << QStringList{"--puzzle", "1"} << 1 << false;
        QTest::newRow("the last number") << QStringList{"--puzzle", "2147483647"} << 2147483647
                                         << false;
        QTest::newRow("leading zeros") << QStringList{"--puzzle", "007"} << 7 << false;
        QTest::newRow("--new") << QStringList{"--new"} << 0 << true;
        QTest::newRow("--new twice") << QStringList{"--new", "--new"} << 0 << true;
    }
    void playing() {
        QFETCH(QStringList, arguments);
        QFETCH(int, puzzle);
        QFETCH(bool, newPuzzle);
        const CommandLine line = ParseCommandLine(QStringList{"/usr/bin/Wendlow"} + arguments);
        QVERIFY(line.Play);
        QCOMPARE(line.PuzzleNumber, puzzle);
        QCOMPARE(line.NewPuzzle, newPuzzle);
        QCOMPARE(line.ExitCode, 0);
        QCOMPARE(line.Output, QString());
        QCOMPARE(line.Error, QString());
    }

    // Lines that end at once: exit code, standard output, standard error.
    void ending_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("error");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << "Wendlow 1.0.0.0\n"
                                   << QString();
        QTest::newRow("-v") << QStringList{"-v"} << 0 << "Wendlow 1.0.0.0\n" << QString();
        QTest::newRow("--puzzle without a value")
            << QStringList{"--puzzle"} << 2 << QString()
            << Error("Missing value after '--puzzle'.");
        QTest::newRow("--puzzle abc")
            << QStringList{"--puzzle", "abc"} << 2 << QString()
            << Error("--puzzle 'abc': a puzzle number is a whole number from 1 to 2147483647.");
        QTest::newRow("--puzzle 0")
            << QStringList{"--puzzle", "0"} << 2 << QString()
            << Error("--puzzle '0': a puzzle number is a whole number from 1 to 2147483647.");
        QTest::newRow("--puzzle -5")
            << QStringList{"--puzzle", "-5"} << 2 << QString()
            << Error("--puzzle '-5': a puzzle number is a whole number from 1 to 2147483647.");
        QTest::newRow("--puzzle 99999999999")
            << QStringList{"--puzzle", "99999999999"} << 2 << QString()
            << Error("--puzzle '99999999999': a puzzle number is a whole number from 1 to "
                     "2147483647.");
        QTest::newRow("--puzzle 2147483648")
            << QStringList{"--puzzle", "2147483648"} << 2 << QString()
            << Error("--puzzle '2147483648': a puzzle number is a whole number from 1 to "
                     "2147483647.");
        QTest::newRow("--puzzle +5")
            << QStringList{"--puzzle", "+5"} << 2 << QString()
            << Error("--puzzle '+5': a puzzle number is a whole number from 1 to 2147483647.");
        QTest::newRow("--puzzle=")
            << QStringList{"--puzzle="} << 2 << QString()
            << Error("--puzzle '': a puzzle number is a whole number from 1 to 2147483647.");
        QTest::newRow("an unknown option")
            << QStringList{"--bogus"} << 2 << QString() << Error("Unknown option '--bogus'.");
        QTest::newRow("an unknown option with a value")
            << QStringList{"--puzzle", "3", "--size=9"} << 2 << QString()
            << Error("Unknown option '--size'.");
        QTest::newRow("another toolkit's option")
            << QStringList{"-platform", "offscreen"} << 2 << QString()
            << Error("Unknown option '-platform'.");
        QTest::newRow("a value for --new")
            << QStringList{"--new=3"} << 2 << QString() << Error("Unexpected value after '--new'.");
        QTest::newRow("a stray argument")
            << QStringList{"puzzle"} << 2 << QString() << Error("Unexpected argument 'puzzle'.");
        QTest::newRow("a stray argument after a number")
            << QStringList{"--puzzle", "5", "6"} << 2 << QString()
            << Error("Unexpected argument '6'.");
        QTest::newRow("--puzzle and --new")
            << QStringList{"--puzzle", "5", "--new"} << 2 << QString()
            << Error("--puzzle and --new cannot be used together.");
        QTest::newRow("--puzzle twice")
            << QStringList{"--puzzle", "5", "--puzzle", "6"} << 2 << QString()
            << Error("--puzzle is given more than once.");
    }
    void ending() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        const CommandLine line = ParseCommandLine(QStringList{"/usr/bin/Wendlow"} + arguments);
        QVERIFY(!line.Play);
        QCOMPARE(line.ExitCode, exitCode);
        QCOMPARE(line.Output, output);
        QCOMPARE(line.Error, error);
    }

    // The help names every option and the keys; the usage line names the program as started.
    void help_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("usage");
        QTest::newRow("--help") << "/usr/bin/Wendlow" << QStringList{"--help"} << Usage;
        QTest::newRow("-h, a copy of another name")
            << "C:\\Games\\PUZZLE.EXE" << QStringList{"-h"}
            << "Usage: PUZZLE.EXE [--puzzle N | --new | --help | --version]\n";
        QTest::newRow("--help wins over a mistake after it")
            << "Wendlow" << QStringList{"--help", "--puzzle", "abc"} << Usage;
    }
    void help() {
        QFETCH(QString, program);
        QFETCH(QStringList, arguments);
        QFETCH(QString, usage);
        const CommandLine line = ParseCommandLine(QStringList{program} + arguments);
        QVERIFY(!line.Play);
        QCOMPARE(line.ExitCode, 0);
        QCOMPARE(line.Error, QString());
        QVERIFY2(line.Output.startsWith(usage), qPrintable(line.Output));
        for (const char* part : {"--puzzle N", "--new", "-h, --help", "-v, --version",
                                 "2147483647", "Ctrl+N", "F2"})
            QVERIFY2(line.Output.contains(QLatin1String(part)), part);
    }

    // The mistaken usage names the program as it was started, too.
    void errorNamesTheProgram() {
        const CommandLine line = ParseCommandLine({"/opt/games/wendlow", "--puzzle", "x"});
        QCOMPARE(line.Error.section('\n', 0, 0),
                 QStringLiteral("wendlow: --puzzle 'x': a puzzle number is a whole number from 1 "
                                "to 2147483647."));
        QCOMPARE(line.Error.section('\n', 1),
                 QStringLiteral("Usage: wendlow [--puzzle N | --new | --help | --version]\n"));
    }
};

QTEST_APPLESS_MAIN(CommandLineTest)
#include "CommandLineTest.moc"

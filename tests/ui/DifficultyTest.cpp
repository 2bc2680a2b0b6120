// SPDX-License-Identifier: GPL-3.0-or-later
// DifficultyTest.cpp: Game > Difficulty in the real window, offscreen: its radio actions, the
// choice kept in the settings, and New Puzzle's draw by grade, unplayed first and away from the
// words of the last games begun, on a record kept in a temporary folder.
#define QTEST_QPA_MOUSE_HANDLING
#include "WindowActions.h"
#include "WindowPlay.h"
#include "puzzle/Difficulty.h"
#include "puzzle/Generator.h"
#include "puzzle/PuzzleDraw.h"
#include "puzzle/Random.h"
#include "storage/RecordStore.h"
#include "ui/U_Wendlow.h"

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr uint64_t Seed = 20261225;

// The radio action of each choice, by the name the window gives it, with the word the settings
// keep for it.
const struct {
    const char* Action;
    const char* Text;
    std::optional<Grade> Chosen;
    const char* Kept;
} Choices[] = {
    {"EasyAction", "Easy", Grade::Easy, "easy"},
    {"MediumAction", "Medium", Grade::Medium, "medium"},
    {"HardAction", "Hard", Grade::Hard, "hard"},
    {"AnyGradeAction", "Any", std::nullopt, "any"},
};

// "Easy" as the window names a grade, "none" for none, so that a comparison reads.
QString GradeText(std::optional<Grade> grade) {
    return grade ? QString::fromLatin1(GradeName(*grade)) : QStringLiteral("none");
}

} // namespace

class DifficultyTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<TForm1> form_;

    QString SettingsFile() const { return folder_->filePath(QStringLiteral("settings.ini")); }
    // The settings are written on the keeper's thread: read once its writes are done.
    QString Kept() const {
        form_->Game().WaitForWrites();
        return QSettings(SettingsFile(), QSettings::IniFormat).value("game/difficulty").toString();
    }
    void Open() {
        form_ = std::make_unique<TForm1>();
        form_->Game().OpenSettings(std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat));
        form_->Game().OpenRecordIn(folder_->path());
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    }
    QMenu* GameMenu() const { return form_->menuBar()->actions().at(0)->menu(); }
    // New Puzzle, as the player asks for it: the number it opened.
    int32_t NewPuzzle() {
        ActionOf(*form_, "NewPuzzleAction")->trigger();
        return form_->Session().Id().Number;
    }
    // The record on disk, as another game would find it, with `change` applied.
    void ChangeRecord(const std::function<void(GameRecord&)>& change) {
        QVERIFY(RecordStore(folder_->path()).Update(change).ok);
    }

  private slots:
    void init() {
        ProgramRandom().Seed(Seed);
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        Open();
    }
    void cleanup() {
        form_.reset();
        folder_.reset();
    }

    // The submenu follows Built-in Puzzle, so that Statistics and Quit stay the menu's last two;
    // its four choices are one group of radio actions, Any at first.
    void theMenuHoldsTheGrades() {
        QStringList game;
        QMenu* difficulty = nullptr;
        for (QAction* action : GameMenu()->actions()) {
            if (action->isSeparator())
                continue;
            game << action->text();
            if (action->menu() && action->text() == QLatin1String("Difficulty"))
                difficulty = action->menu();
        }
        QVERIFY(difficulty);
        // After the puzzles to open and the games left to come back to.
        QCOMPARE(game.indexOf("Recent Games"), game.indexOf("Built-in Puzzle") + 1);
        QCOMPARE(game.indexOf("Difficulty"), game.indexOf("Recent Games") + 1);
        QCOMPARE(game.mid(game.size() - 2), (QStringList{"Statistics...", "Quit"}));
        const QList<QAction*> levels = difficulty->actions();
        QCOMPARE(levels.size(), int(std::size(Choices)));
        QActionGroup* group = levels.at(0)->actionGroup();
        QVERIFY(group && group->isExclusive());
        for (int i = 0; i < levels.size(); ++i) {
            QAction* level = levels.at(i);
            QCOMPARE(level, ActionOf(*form_, Choices[i].Action));
            QCOMPARE(level->text(), QString::fromLatin1(Choices[i].Text));
            QVERIFY2(level->isCheckable() && level->actionGroup() == group, Choices[i].Text);
            QCOMPARE(level->isChecked(), !Choices[i].Chosen.has_value());
        }
        QCOMPARE(GradeText(form_->ChosenGrade()), GradeText(std::nullopt));
        // Picked again, a checked choice stays checked: one is always chosen.
        for (const char* name : {"HardAction", "HardAction", "EasyAction"}) {
            ActionOf(*form_, name)->trigger();
            QVERIFY2(ActionOf(*form_, name)->isChecked(), name);
            QCOMPARE(int(std::count_if(levels.begin(), levels.end(),
                                       [](QAction* a) { return a->isChecked(); })),
                     1);
        }
        QCOMPARE(GradeText(form_->ChosenGrade()), GradeText(Grade::Easy));
    }

    // Each choice is written as it is made and read by the next window; another choice made
    // before it is what it replaces.
    void theChoiceIsKept() {
        for (const auto& choice : Choices) {
            const char* before = choice.Chosen == Grade::Easy ? "HardAction" : "EasyAction";
            ActionOf(*form_, before)->trigger();
            ActionOf(*form_, choice.Action)->trigger();
            QCOMPARE(Kept(), QString::fromLatin1(choice.Kept));
            Open();
            QVERIFY2(ActionOf(*form_, choice.Action)->isChecked(), choice.Action);
            QCOMPARE(GradeText(form_->ChosenGrade()), GradeText(choice.Chosen));
        }
    }

    // What the settings hold is read defensively: anything but a grade's own word is Any.
    void anUnknownKeptChoiceIsAny() {
        for (const char* kept : {"", "tricky", "Hard", " hard", "any", "2"}) {
            ActionOf(*form_, "MediumAction")->trigger(); // what the window had, not the file
            form_->Game().WaitForWrites();
            QSettings(SettingsFile(), QSettings::IniFormat).setValue("game/difficulty", kept);
            form_->Game().OpenSettings(
                std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat));
            QVERIFY2(ActionOf(*form_, "AnyGradeAction")->isChecked(), kept);
        }
    }

    // Over many draws New Puzzle gives puzzles of the chosen grade alone, named with it in the
    // status bar; Any gives every grade.
    void newPuzzleDrawsTheChosenGrade() {
        for (const auto& choice : Choices) {
            ActionOf(*form_, choice.Action)->trigger();
            std::set<Grade> seen;
            for (int draw = 0; draw < 30; ++draw) {
                const int32_t n = NewPuzzle();
                const std::optional<Grade> grade = GradeOf(n);
                QVERIFY2(grade, qPrintable(QString::number(n)));
                seen.insert(*grade);
                if (choice.Chosen)
                    QVERIFY2(grade == choice.Chosen,
                             qPrintable(QStringLiteral("choosing %1 drew puzzle %2, %3")
                                            .arg(GradeText(choice.Chosen))
                                            .arg(n)
                                            .arg(GradeText(grade))));
                QVERIFY2(form_->PuzzleLabel()->text().endsWith(", " + GradeText(grade)),
                         qPrintable(form_->PuzzleLabel()->text()));
            }
            if (!choice.Chosen)
                QCOMPARE(seen.size(), std::size_t(GradeCount));
        }
    }

    // The grade's unplayed puzzles come first. A record within its bounds cannot hold every
    // puzzle of a grade but a few (the grade's numbers lie scattered over every shape), so the
    // record here has played every number up to nearly the count of games it allows: a third
    // of the grade's draws would fall there if the played ones were not passed by.
    void unplayedOfTheGradeFirst() {
        const int32_t last = int32_t(MostGames) - 1000; // room for the games played below
        ChangeRecord([&](GameRecord& record) {
            record.PlayedNumbers.InsertRun(1, last);
            record.Played = last; // a game for each
        });
        ActionOf(*form_, "MediumAction")->trigger();
        std::set<int32_t> drawn;
        for (int draw = 0; draw < 30; ++draw)
            drawn.insert(NewPuzzle());
        for (const int32_t n : drawn)
            QVERIFY2(n > last && GradeOf(n) == Grade::Medium, qPrintable(QString::number(n)));

        // One of them begun in the window is played, in the record the next draw reads.
        const int32_t begun = *drawn.begin();
        form_->ShowPuzzle(begun);
        DropBlockOn(*form_, 3, 0);
        QVERIFY(WasPlayed(form_->Record(), begun));
        form_->Game().WaitForWrites();
        QVERIFY(WasPlayed(RecordStore(folder_->path()).Load().record, begun));

        // Another grade's draw passes the played ones by too. (Every puzzle of a grade played,
        // when the draw takes any of it again, is the core's case: no bounded record holds it.)
        ActionOf(*form_, "EasyAction")->trigger();
        for (int draw = 0; draw < 10; ++draw) {
            const int32_t n = NewPuzzle();
            QCOMPARE(GradeText(GradeOf(n)), GradeText(Grade::Easy));
            QVERIFY(!WasPlayed(form_->Record(), n));
        }
    }

    // Ten games begun in the window: each grade's next puzzles spell none of their words, where
    // most puzzles of the grade would.
    void newPuzzleAvoidsTheWordsOfTheLastGames() {
        std::vector<int32_t> begun;
        for (int32_t i = 1; i <= RecentGameCount; ++i) {
            begun.push_back(i * 9973);
            form_->ShowPuzzle(begun.back());
            DropBlockOn(*form_, 3, 0);
        }
        QCOMPARE(form_->Record().RecentNumbers, begun);
        std::set<std::string> avoided;
        for (const int32_t n : begun)
            for (const std::string& word : WordsOfNumber(n))
                avoided.insert(word);
        const auto shares = [&avoided](int32_t n) {
            for (const std::string& word : WordsOfNumber(n))
                if (avoided.count(word))
                    return true;
            return false;
        };
        for (const auto& choice : Choices) {
            ActionOf(*form_, choice.Action)->trigger();
            const std::vector<int32_t>& pool =
                NumbersOfGrade(choice.Chosen ? *choice.Chosen : Grade::Easy);
            const auto sharing = std::count_if(pool.begin(), pool.begin() + 200, shares);
            QVERIFY2(sharing > 100, qPrintable(QStringLiteral("only %1 of 200 share a word")
                                                    .arg(sharing)));
            for (int draw = 0; draw < 6; ++draw) {
                const int32_t n = NewPuzzle();
                if (choice.Chosen)
                    QCOMPARE(GradeText(GradeOf(n)), GradeText(choice.Chosen));
                QVERIFY2(!shares(n), qPrintable(QStringLiteral("choosing %1 drew puzzle %2")
                                                     .arg(GradeText(choice.Chosen))
                                                     .arg(n)));
                QVERIFY(!WasPlayed(form_->Record(), n));
            }
        }
    }

    // A grade for this run alone (as `--new hard` asks): the menu shows it and New Puzzle draws
    // it, while the settings keep the player's own choice until the player makes another.
    void aGradeForThisRunIsNotKept() {
        ActionOf(*form_, "EasyAction")->trigger();
        form_->ChooseGradeForThisRun(Grade::Hard);
        QVERIFY(ActionOf(*form_, "HardAction")->isChecked());
        QCOMPARE(GradeText(GradeOf(NewPuzzle())), GradeText(Grade::Hard));
        QCOMPARE(Kept(), QStringLiteral("easy"));
        Open();
        QCOMPARE(GradeText(form_->ChosenGrade()), GradeText(Grade::Easy));

        form_->ChooseGradeForThisRun(std::nullopt);
        QVERIFY(ActionOf(*form_, "AnyGradeAction")->isChecked());
        QCOMPARE(Kept(), QStringLiteral("easy"));
        ActionOf(*form_, "MediumAction")->trigger();
        QCOMPARE(Kept(), QStringLiteral("medium"));
    }
};

QTEST_MAIN(DifficultyTest)
#include "DifficultyTest.moc"

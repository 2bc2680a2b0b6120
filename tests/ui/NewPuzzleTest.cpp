// SPDX-License-Identifier: GPL-3.0-or-later
// NewPuzzleTest.cpp: generated puzzles in the real window, offscreen: Ctrl+N and F2, the caption,
// playing and starting over a generated puzzle, and what the keys must leave alone.
#define QTEST_QPA_MOUSE_HANDLING
#include "WindowActions.h"
#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "puzzle/Generator.h"
#include "puzzle/Random.h"
#include "ui/U_Wendlow.h"

#include <QAction>
#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QWindow>
#include <QtTest>
#include <memory>

namespace {

constexpr uint64_t Seed = 20261222;
const QString DesignedCaption = QStringLiteral("Wendlow   V 1.0");

struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

} // namespace

Q_DECLARE_METATYPE(Key)

class NewPuzzleTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<TForm1> form_;
    QStringList messages_;
    // Draws what the program's generator draws.
    RandomSource mirror_{Seed};

    QWidget* Client() const { return form_->Client(); }
    TBlock* Block(int i) const { return form_->Blocks[i]; }

    void Press(QPoint at) { QTest::mousePress(Client(), Qt::LeftButton, {}, at); }
    void MoveTo(QPoint at) { QTest::mouseMove(Client(), at); }
    void Release(QPoint at) { QTest::mouseRelease(Client(), Qt::LeftButton, {}, at); }
    QPoint SpaceCentre(int space) const {
        const Cell first = FirstCellOfSpace(form_->Session().CurrentPuzzle().Template, space);
        return form_->Board->geometry().topLeft() +
               QPoint(51 * first.Col + 25, 51 * first.Row + 25);
    }
    // Drags the block from where it lies onto its correct space.
    void PlaceByDrop(int block) {
        Press(Block(block)->geometry().center());
        MoveTo(SpaceCentre(Block(block)->CorrectSpace));
        Release(SpaceCentre(Block(block)->CorrectSpace));
        QCOMPARE(Block(block)->PlacedSpace(), Block(block)->CorrectSpace);
    }
    void Type(const Key& k, QWindow* window = nullptr) {
        QTest::keyClick(window ? window : form_->windowHandle(), k.key, k.modifiers);
    }
    int32_t NextDrawnNumber() { return FirstPuzzleNumber + mirror_.Draw(LastPuzzleNumber); }

    // Every block at home with the letters and correct space of `puzzle`, no hint counted.
    void ExpectFreshStart(const Puzzle& puzzle, const char* what) {
        QVERIFY2(form_->HintCount() == 0, what);
        for (int j = 0; j < BlockCount; ++j) {
            const TBlock* b = Block(j);
            const QString name = QStringLiteral("%1: block %2").arg(QLatin1String(what)).arg(j);
            QVERIFY2(b->pos() == QPoint(b->HomeLeft, b->HomeTop), qPrintable(name + " not home"));
            QVERIFY2(b->PlacedSpace() == NoSpace, qPrintable(name + " lies on the board"));
            QVERIFY2(b->CorrectSpace == puzzle.Solution[j],
                     qPrintable(name + QStringLiteral(" belongs on %1, not %2")
                                           .arg(b->CorrectSpace)
                                           .arg(puzzle.Solution[j])));
            const bool lying = j < HorizontalBlockCount;
            const QString shown = b->Cells(0, 0) + b->Cells(lying ? 1 : 0, lying ? 0 : 1);
            QVERIFY2(shown == QLatin1String(puzzle.BlockLetters[j], 2),
                     qPrintable(name + " shows " + shown));
        }
    }
    // A game under way: one block dropped wrong, one hint counted.
    void PlaySome() {
        Press(Block(0)->geometry().center());
        const int wrong = Block(0)->CorrectSpace == 0 ? 1 : 0;
        MoveTo(SpaceCentre(wrong));
        Release(SpaceCentre(wrong));
        QCOMPARE(Block(0)->PlacedSpace(), wrong);
        QTest::mouseClick(form_->HintBtn, Qt::LeftButton); // takes the wrong block off
        mirror_.Draw(1);
        QCOMPARE(form_->HintCount(), 1);
        PlaceByDrop(5);
    }

  private slots:
    void init() {
        messages_.clear();
        SetMessageBoxHook(
            [this](const QString& /*title*/, const QString& text) { messages_ << text; });
        ProgramRandom().Seed(Seed);
        mirror_.Seed(Seed);
        form_ = std::make_unique<TForm1>();
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    }

    void cleanup() {
        CancelDrag();
        form_.reset();
        SetMessageBoxHook({});
    }

    // Whichever control has the focus, both keys start a new puzzle from a game under way:
    // a number from the program's generator, that puzzle on the blocks, every block home.
    void keysStartANewPuzzle_data() {
        QTest::addColumn<Key>("key");
        QTest::addColumn<QString>("focus");
        QTest::newRow("Ctrl+N in Memo1") << Key{Qt::Key_N, Qt::ControlModifier} << "Memo1";
        QTest::newRow("F2 in Memo1") << Key{Qt::Key_F2, Qt::NoModifier} << "Memo1";
        QTest::newRow("Ctrl+N in Memo2") << Key{Qt::Key_N, Qt::ControlModifier} << "Memo2";
        QTest::newRow("F2 on the Hint button") << Key{Qt::Key_F2, Qt::NoModifier} << "HintBtn";
        QTest::newRow("Ctrl+N on a block") << Key{Qt::Key_N, Qt::ControlModifier} << "block";
    }
    void keysStartANewPuzzle() {
        QFETCH(Key, key);
        QFETCH(QString, focus);
        PlaySome();
        QWidget* target = focus == QLatin1String("block")
                              ? static_cast<QWidget*>(Block(2))
                              : form_->findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        const QString memo1 = form_->Memo1->toPlainText();
        const QString memo2 = form_->Memo2->toPlainText();
        for (int round = 1; round <= 2; ++round) {
            Type(key);
            const int32_t number = NextDrawnNumber();
            QCOMPARE(form_->Session().Id().Number, number);
            const Puzzle expected = NumberedPuzzle(number);
            QVERIFY(form_->Session().CurrentPuzzle() == expected);
            QVERIFY(expected != BuiltInPuzzle());
            ExpectFreshStart(expected, round == 1 ? "after the first key" : "after the second");
            QCOMPARE(form_->windowTitle(), DesignedCaption + QStringLiteral(" - Puzzle %1").arg(QLocale(QLocale::English).toString(number)));
        }
        // The keys typed nothing and took the focus nowhere.
        QCOMPARE(form_->Memo1->toPlainText(), memo1);
        QCOMPARE(form_->Memo2->toPlainText(), memo2);
        QCOMPARE(QApplication::focusWidget(), target);
        QVERIFY(messages_.isEmpty());
    }

    // The caption names a generated puzzle after the designed caption; the built-in one keeps
    // the designed caption alone.
    void caption_data() {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("caption");
        QTest::newRow("built-in") << 0 << DesignedCaption;
        QTest::newRow("first") << 1 << "Wendlow   V 1.0 - Puzzle 1";
        QTest::newRow("12345") << 12345 << "Wendlow   V 1.0 - Puzzle 12,345";
        QTest::newRow("last") << int(LastPuzzleNumber)
                              << QStringLiteral("Wendlow   V 1.0 - Puzzle %1")
                                     .arg(QLocale(QLocale::English).toString(LastPuzzleNumber));
    }
    void caption() {
        QFETCH(int, number);
        QFETCH(QString, caption);
        form_ = std::make_unique<TForm1>(number);
        form_->show();
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        QCOMPARE(form_->windowTitle(), caption);
        QCOMPARE(form_->windowHandle()->title(), caption);
        QCOMPARE(form_->Session().Id().Number, number);
        // The status bar writes the puzzle's name as the caption does, grouped digits and all.
        if (number != 0)
            QCOMPARE(form_->PuzzleLabel()->text().section(QStringLiteral(", "), 0, 0),
                     caption.section(QStringLiteral(" - "), 1));
        ExpectFreshStart(number == 0 ? BuiltInPuzzle() : NumberedPuzzle(number), "at start");
        // Start over keeps the puzzle and its caption.
        PlaySome();
        QTest::mouseClick(form_->ResetBtn, Qt::LeftButton);
        QCOMPARE(form_->windowTitle(), caption);
        QCOMPARE(form_->Session().Id().Number, number);
    }

    // A generated puzzle is played like the built-in one: the solved text says "you", or "we"
    // after a hint; nothing shows before the last block.
    void solvingAGeneratedPuzzle_data() {
        QTest::addColumn<bool>("hintFirst");
        QTest::addColumn<QString>("message");
        QTest::newRow("by drags") << false << "Congratualtions, you did it!!";
        QTest::newRow("one hint, then drags") << true << "Congratualtions, we did it!!";
    }
    void solvingAGeneratedPuzzle() {
        QFETCH(bool, hintFirst);
        QFETCH(QString, message);
        Type({Qt::Key_N, Qt::ControlModifier});
        QCOMPARE(form_->Session().Id().Number, NextDrawnNumber());
        int placedByHint = -1;
        if (hintFirst) {
            QTest::mouseClick(form_->HintBtn, Qt::LeftButton);
            placedByHint = mirror_.Draw(BlockCount); // the k-th of eight unplaced blocks
            const TBlock* b = Block(placedByHint);
            QCOMPARE(b->PlacedSpace(), b->CorrectSpace);
        }
        for (int j = 0; j < BlockCount; ++j) {
            if (j == placedByHint)
                continue;
            QVERIFY2(messages_.isEmpty(), qPrintable(QStringLiteral("before block %1").arg(j)));
            PlaceByDrop(j);
        }
        QCOMPARE(messages_, QStringList{message});
    }

    // Start over on a generated puzzle: the same puzzle from its start, the hints forgotten.
    void startOverKeepsTheGeneratedPuzzle() {
        Type({Qt::Key_F2, Qt::NoModifier});
        const int32_t number = form_->Session().Id().Number;
        const Puzzle puzzle = form_->Session().CurrentPuzzle();
        PlaySome();
        Block(6)->SetCells(0, 0, QStringLiteral("Z"));
        QTest::mouseClick(form_->ResetBtn, Qt::LeftButton);
        QCOMPARE(form_->Session().Id().Number, number);
        QVERIFY(form_->Session().CurrentPuzzle() == puzzle);
        ExpectFreshStart(puzzle, "after Start over");
        for (int j = 0; j < BlockCount; ++j)
            PlaceByDrop(j);
        QCOMPARE(messages_, QStringList{"Congratualtions, you did it!!"});
    }

    // While a message box is open the keys do nothing, typed into the box or into the window;
    // nor does the command itself.
    void ignoredUnderAMessageBox_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("Ctrl+N and F2 typed into the box") << "box";
        QTest::newRow("Ctrl+N and F2 sent to the main window") << "window";
        QTest::newRow("the command triggered") << "trigger";
    }
    void ignoredUnderAMessageBox() {
        QFETCH(QString, how);
        for (int i = 0; i < BlockCount; ++i)
            QTest::mouseClick(form_->HintBtn, Qt::LeftButton);
        std::vector<QPoint> before;
        for (const TBlock* b : form_->Blocks)
            before.push_back(b->pos());
        SetMessageBoxHook({});
        bool sawBox = false;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            sawBox = true;
            for (const Key& k : {Key{Qt::Key_N, Qt::ControlModifier}, Key{Qt::Key_F2, {}}}) {
                if (how == QLatin1String("box"))
                    Type(k, box->windowHandle());
                else if (how == QLatin1String("window"))
                    Type(k);
                else
                    ActionOf(*form_, "NewPuzzleAction")->trigger();
            }
            QTest::keyClick(box, Qt::Key_Return);
        });
        QTest::mouseClick(form_->HintBtn, Qt::LeftButton); // the ninth: "No more hints."
        QVERIFY(sawBox);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(form_->Session().Id().Number, 0);
        QCOMPARE(form_->windowTitle(), DesignedCaption);
        QCOMPARE(form_->HintCount(), 9);
        for (int j = 0; j < BlockCount; ++j)
            QCOMPARE(Block(j)->pos(), before[j]);
        // Nothing was drawn from the generator: the next key gets the number after the hints'.
        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        Type({Qt::Key_N, Qt::ControlModifier});
        for (int unplaced = BlockCount; unplaced >= 1; --unplaced) // the eight hints' draws
            mirror_.Draw(unplaced);
        QCOMPARE(form_->Session().Id().Number, NextDrawnNumber());
    }

    // A key during a drag ends the drag first: the block goes home with the others and the
    // release that follows drops nothing.
    void cancelsADragInProgress_data() {
        QTest::addColumn<bool>("fromTheBoard");
        QTest::addColumn<Key>("key");
        QTest::newRow("from home, over its space, Ctrl+N")
            << false << Key{Qt::Key_N, Qt::ControlModifier};
        QTest::newRow("from the board, over the background, F2")
            << true << Key{Qt::Key_F2, Qt::NoModifier};
    }
    void cancelsADragInProgress() {
        QFETCH(bool, fromTheBoard);
        QFETCH(Key, key);
        if (fromTheBoard)
            PlaceByDrop(3);
        const QPoint over = fromTheBoard ? QPoint(456, 470) : SpaceCentre(Block(3)->CorrectSpace);
        Press(Block(3)->geometry().center());
        MoveTo(over);
        QVERIFY(IsDragging());
        QVERIFY(QGuiApplication::overrideCursor());
        Type(key);
        QVERIFY(!IsDragging());
        QVERIFY(!QGuiApplication::overrideCursor());
        const Puzzle puzzle = NumberedPuzzle(NextDrawnNumber());
        ExpectFreshStart(puzzle, "after the key");
        // The new puzzle's block 3 belongs elsewhere; the release over `over` changes nothing.
        Release(over);
        ExpectFreshStart(puzzle, "after the release");
        QVERIFY(messages_.isEmpty());
        // The next press starts a drag of its own as usual.
        PlaceByDrop(3);
    }

    // Start over tells of the keys when the pointer rests on it, and only then.
    void startOverToolTipTellsTheKeys() {
        const QString tip = form_->ResetBtn->toolTip();
        QVERIFY2(tip.contains(QLatin1String("Ctrl+N")) && tip.contains(QLatin1String("F2")),
                 qPrintable(tip));
        QVERIFY(!QToolTip::isVisible());
        QTest::mouseMove(Client(), form_->ResetBtn->geometry().center());
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
        QTest::mouseMove(Client(), QPoint(456, 470)); // the bare background
        QTRY_VERIFY(!QToolTip::isVisible());
    }
};

QTEST_MAIN(NewPuzzleTest)
#include "NewPuzzleTest.moc"

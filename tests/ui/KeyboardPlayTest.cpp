// SPDX-License-Identifier: GPL-3.0-or-later
// KeyboardPlayTest.cpp: playing the blocks with keys alone, offscreen, on the real window.
#define QTEST_QPA_MOUSE_HANDLING
#include "WindowPlay.h"
#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "puzzle/Generator.h"
#include "puzzle/Hint.h"
#include "puzzle/KeyboardTargets.h"
#include "puzzle/Random.h"
#include "ui/KeyboardPlay.h"
#include "ui/U_Wendlow.h"

#include <QApplication>
#include <QPainter>
#include <QScrollArea>
#include <QtTest>
#include <memory>
#include <random>
#include <vector>

namespace {

QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Where a block lies one pixel inside the first cell of a space, in client pixels.
QPoint DroppedAt(int space) {
    static const QPoint first[] = {{3, 0}, {0, 1}, {1, 2}, {1, 3}, {2, 0}, {3, 1}, {4, 1}, {0, 2}};
    return QPoint(472 + first[space].x() * 51 + 1, 224 + first[space].y() * 51 + 1);
}

const QPoint Homes[] = {{472, 32}, {592, 32}, {712, 32}, {832, 32},
                        {472, 104}, {592, 96}, {712, 96}, {832, 96}};

using Keys = std::vector<Qt::Key>;

// A saved game's lines without its name and its time, which are each window's own, and without
// the seal, which covers them.
QStringList SavedLines(const GameSession& game) {
    QStringList lines = QString::fromStdString(game.Serialize(0)).split(QLatin1Char('\n'));
    lines.removeLast(); // after the last newline
    lines.removeLast(); // the seal
    lines.removeIf([](const QString& line) {
        return line.startsWith(QLatin1String("name ")) || line.startsWith(QLatin1String("elapsed "));
    });
    return lines;
}

} // namespace

class KeyboardPlayTest : public QObject {
    Q_OBJECT

    std::unique_ptr<TForm1> form_;
    QStringList messages_;

    TBlock* Block(int i) const { return form_->Blocks[i]; }
    std::unique_ptr<TForm1> NewForm() {
        auto form = std::make_unique<TForm1>();
        if (!ShowActive(*form))
            return nullptr;
        return form;
    }
    void Type(TForm1& form, const Keys& keys) {
        for (Qt::Key key : keys)
            QTest::keyClick(form.windowHandle(), key);
    }
    void Focus(TForm1& form, int block) {
        form.Blocks[block]->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(QApplication::focusWidget(), form.Blocks[block]);
    }

  private slots:
    void init() {
        messages_.clear();
        SetMessageBoxHook([this](const QString&, const QString& text) { messages_ << text; });
        form_ = NewForm();
        QVERIFY(form_);
    }
    void cleanup() {
        form_.reset();
        SetMessageBoxHook({});
    }

    // Keys typed on a focused block, from the fresh window or after a first sequence that
    // placed it: where the block ends up.
    void keySequences_data() {
        QTest::addColumn<int>("block");
        QTest::addColumn<Keys>("first");
        QTest::addColumn<Keys>("keys");
        QTest::addColumn<int>("placed");
        const Keys none;
        const Keys onSpace0 = {Qt::Key_Space, Qt::Key_Return};
        QTest::newRow("Space, Enter: the first space") << 3 << none << onSpace0 << 0;
        QTest::newRow("Enter picks up too") << 3 << none << Keys{Qt::Key_Return, Qt::Key_Enter} << 0;
        QTest::newRow("Right twice") << 3 << none << Keys{Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return} << 2;
        QTest::newRow("Left wraps") << 3 << none << Keys{Qt::Key_Space, Qt::Key_Left, Qt::Key_Return} << 3;
        QTest::newRow("Down on a standing block") << 4 << none << Keys{Qt::Key_Space, Qt::Key_Down, Qt::Key_Return} << 5;
        QTest::newRow("Up twice wraps") << 4 << none << Keys{Qt::Key_Space, Qt::Key_Up, Qt::Key_Up, Qt::Key_Return} << 6;
        QTest::newRow("right round") << 7 << none << Keys{Qt::Key_Space, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return} << 4;
        QTest::newRow("Escape cancels") << 3 << none << Keys{Qt::Key_Space, Qt::Key_Right, Qt::Key_Escape} << -1;
        QTest::newRow("arrows at rest do nothing") << 3 << none << Keys{Qt::Key_Right, Qt::Key_Down} << -1;
        QTest::newRow("Delete on a block at home") << 3 << none << Keys{Qt::Key_Delete} << -1;
        QTest::newRow("placed: Space, Enter goes home") << 3 << onSpace0 << onSpace0 << -1;
        QTest::newRow("placed: home is the only place") << 3 << onSpace0 << Keys{Qt::Key_Space, Qt::Key_Right, Qt::Key_Return} << -1;
        QTest::newRow("placed: Escape leaves it") << 3 << onSpace0 << Keys{Qt::Key_Space, Qt::Key_Escape} << 0;
        QTest::newRow("placed: Delete") << 3 << onSpace0 << Keys{Qt::Key_Delete} << -1;
        QTest::newRow("placed: Backspace") << 3 << onSpace0 << Keys{Qt::Key_Backspace} << -1;
        QTest::newRow("Ctrl+Space is no pick-up") << 3 << none << Keys{} << -1;
    }
    void keySequences() {
        QFETCH(int, block);
        QFETCH(Keys, first);
        QFETCH(Keys, keys);
        QFETCH(int, placed);
        Focus(*form_, block);
        Type(*form_, first);
        if (QTest::currentDataTag() == QByteArray("Ctrl+Space is no pick-up")) {
            QTest::keyClick(form_->windowHandle(), Qt::Key_Space, Qt::ControlModifier);
            QVERIFY(!form_->KeyboardPlay().PickedUp());
        }
        Type(*form_, keys);
        QVERIFY(!IsDragging());
        QVERIFY(!form_->KeyboardPlay().PickedUp());
        QCOMPARE(Block(block)->PlacedSpace(), placed);
        QCOMPARE(Block(block)->pos(), placed < 0 ? Homes[block] : DroppedAt(placed));
        for (int i = 0; i < BlockCount; ++i)
            if (i != block)
                QCOMPARE(Block(i)->pos(), Homes[i]);
        QCOMPARE(QApplication::focusWidget(), Block(block));
        QVERIFY(messages_.isEmpty());
    }

    // The keyboard's drop is the mouse's: the same state and, once the focus is elsewhere, the
    // same picture.
    void keyboardDropEqualsMouseDrop() {
        auto mouse = NewForm();
        QVERIFY(mouse);
        const QPoint overCell(472 + 4 * 51 + 25, 224 + 25); // (4, 0): space 0's second cell
        DragBlockTo(*mouse, mouse->Blocks[3], overCell);
        mouse->Memo1->setFocus();

        form_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form_.get()));
        Focus(*form_, 3);
        Type(*form_, {Qt::Key_Space, Qt::Key_Return});
        form_->Memo1->setFocus();
        for (int i = 0; i < BlockCount; ++i) {
            QCOMPARE(Block(i)->pos(), mouse->Blocks[i]->pos());
            QCOMPARE(Block(i)->PlacedSpace(), mouse->Blocks[i]->PlacedSpace());
        }
        QCOMPARE(Block(3)->PlacedSpace(), 0);
        // Memo1 has the focus in both; its caret blinks, so the comparison leaves it out.
        QImage a = Grab(form_->Client());
        QImage b = Grab(mouse->Client());
        const QRect memo = form_->Memo1->geometry();
        for (QImage* image : {&a, &b})
            QPainter(image).fillRect(memo, Qt::black); // the grab's own pixel ratio applies
        QCOMPARE(a, b);
    }

    // The same seeded moves made with the mouse in one window and with the keys in another
    // leave the same game to keep: drops on free spaces, blocks sent home, hints on the same
    // draws.
    void sameMovesByMouseAndByKeysKeepTheSameGame() {
        auto mouse = NewForm();
        QVERIFY(mouse);
        std::mt19937 random(20270105);
        GameState rules; // where the moves take the game, by the rules
        const Puzzle puzzle = BuiltInPuzzle();
        int moves = 0;
        for (int step = 0; step < 60; ++step) {
            const QString what = QStringLiteral("step %1").arg(step);
            const int block = int(random() % BlockCount);
            if (random() % 8 == 0) {
                for (TForm1* form : {mouse.get(), form_.get()}) {
                    ProgramRandom().Seed(step);
                    form->activateWindow();
                    QTest::mouseClick(form->HintBtn, Qt::LeftButton);
                }
                ProgramRandom().Seed(step);
                rules = TakeHint(rules, puzzle, ProgramRandom()).After;
            } else if (rules.Blocks[block].Space >= 0) {
                mouse->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(mouse.get()));
                DragBlockTo(*mouse, mouse->Blocks[block], QPoint(455, 300));
                form_->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(form_.get()));
                Focus(*form_, block);
                Type(*form_, {Qt::Key_Delete});
                rules = SendHome(rules, block);
            } else {
                std::vector<int32_t> free;
                for (const int32_t space : KeyboardTargets(block < HorizontalBlockCount, NoSpace)) {
                    bool taken = false;
                    for (const BlockPlace& place : rules.Blocks)
                        taken = taken || place.Space == space;
                    if (!taken)
                        free.push_back(space);
                }
                if (free.empty())
                    continue;
                const int32_t space = free[random() % free.size()];
                mouse->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(mouse.get()));
                DropBlockOn(*mouse, block, space);
                form_->activateWindow();
                QVERIFY(QTest::qWaitForWindowActive(form_.get()));
                Focus(*form_, block);
                Type(*form_, {Qt::Key_Space});
                while (form_->KeyboardPlay().Candidate() != space)
                    Type(*form_, {Qt::Key_Right});
                Type(*form_, {Qt::Key_Return});
                rules = *DropOn(rules, puzzle.Template, block, space);
            }
            ++moves;
            QVERIFY2(mouse->Session().State() == rules, qPrintable(what + ", by mouse"));
            QVERIFY2(form_->Session().State() == rules, qPrintable(what + ", by keys"));
        }
        QVERIFY(moves > 40);
        QCOMPARE(SavedLines(form_->Session()), SavedLines(mouse->Session()));
    }

    // Every block dropped with keys on its own space: the solved message, as after drags.
    void solvedByKeys() {
        const int solution[] = {2, 3, 1, 0, 4, 5, 6, 7};
        for (int i = 0; i < BlockCount; ++i) {
            Focus(*form_, i);
            Type(*form_, {Qt::Key_Space});
            for (int step = 0; step < solution[i] % 4; ++step)
                Type(*form_, {Qt::Key_Right});
            QCOMPARE(form_->KeyboardPlay().Candidate(), solution[i]);
            QVERIFY(messages_.isEmpty());
            Type(*form_, {Qt::Key_Return});
        }
        QCOMPARE(messages_, QStringList{"Congratualtions, you did it!!"});
    }

    // The focus mark shows on a focused block once keyboard play has been used, and only
    // while that block has the focus; the candidate's outline only while a block is picked up.
    void focusMarkAndOutline() {
        const QImage plain0 = Grab(Block(0));
        const QImage plain1 = Grab(Block(1));
        const QImage client = Grab(form_->Client());
        Focus(*form_, 0);
        QCOMPARE(Grab(Block(0)), plain0); // Tab's focus alone shows nothing

        Type(*form_, {Qt::Key_Space});
        QVERIFY(form_->KeyboardPlay().PickedUp() == Block(0));
        const QImage picked = Grab(form_->Client());
        // The outline stands around space 0's two cells, in the highlight colour.
        const QColor highlight = form_->palette().color(QPalette::Highlight);
        const QRect space0(472 + 3 * 51, 224, 102, 51);
        const qreal dpr = picked.devicePixelRatio();
        auto at = [&](const QImage& image, QPoint p) {
            return image.pixelColor(int((p.x() + 0.5) * dpr), int((p.y() + 0.5) * dpr));
        };
        QCOMPARE(at(picked, space0.topLeft() - QPoint(2, 2)), highlight);
        QCOMPARE(at(picked, space0.bottomRight() + QPoint(2, 2)), highlight);
        QCOMPARE(at(picked, space0.center()), at(client, space0.center()));
        Type(*form_, {Qt::Key_Escape});
        QCOMPARE(Grab(form_->Client()).copy(QRect(space0.adjusted(-4, -4, 4, 4).topLeft() * dpr,
                                                  space0.adjusted(-4, -4, 4, 4).size() * dpr)),
                 client.copy(QRect(space0.adjusted(-4, -4, 4, 4).topLeft() * dpr,
                                   space0.adjusted(-4, -4, 4, 4).size() * dpr)));

        const QImage marked = Grab(Block(0));
        QVERIFY(marked != plain0);
        // The mark is a dotted line one pixel inside the client area: the letters' pixels stay.
        QCOMPARE(marked.copy(QRect(QPoint(6, 6) * dpr, QSize(40, 36) * dpr)),
                 plain0.copy(QRect(QPoint(6, 6) * dpr, QSize(40, 36) * dpr)));
        QTest::keyClick(form_->windowHandle(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), Block(1));
        QCOMPARE(Grab(Block(0)), plain0);
        QVERIFY(Grab(Block(1)) != plain1);
        form_->Memo1->setFocus();
        QCOMPARE(Grab(Block(1)), plain1);
    }

    // The focus mark shows while keyboard play is in use: a mouse press on a block or the board,
    // or a new puzzle, takes it away; a press on the bare window does not.
    void focusMarkGoesWithMousePlay_data() {
        QTest::addColumn<QString>("then");
        QTest::addColumn<bool>("stays");
        QTest::newRow("a press on another block") << "block" << false;
        QTest::newRow("a press on the block itself") << "itself" << false;
        QTest::newRow("a press on the board") << "board" << false;
        QTest::newRow("a new puzzle") << "puzzle" << false;
        QTest::newRow("a press on the bare window") << "bare" << true;
    }
    void focusMarkGoesWithMousePlay() {
        QFETCH(QString, then);
        QFETCH(bool, stays);
        const QImage plain = Grab(Block(0));
        Focus(*form_, 0);
        Type(*form_, {Qt::Key_Space, Qt::Key_Escape});
        QVERIFY(form_->KeyboardPlay().CuesShown());
        QVERIFY(Grab(Block(0)) != plain);
        const auto click = [&](QPoint at) {
            QTest::mousePress(form_->Client(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(form_->Client(), Qt::LeftButton, {}, at);
        };
        if (then == "block")
            click(Block(5)->geometry().center());
        else if (then == "itself")
            click(Block(0)->geometry().center());
        else if (then == "board")
            click(form_->Board->geometry().topLeft() + QPoint(30, 30));
        else if (then == "bare")
            click(QPoint(455, 300));
        else
            form_->ShowPuzzle(7);
        QCOMPARE(form_->KeyboardPlay().CuesShown(), stays);
        // Back on the block by Tab's road, the mark shows only while keyboard play goes on.
        Focus(*form_, 0);
        const QImage focused = Grab(Block(0));
        form_->Memo1->setFocus();
        QCOMPARE(focused != Grab(Block(0)), stays);
        Focus(*form_, 0);
        Type(*form_, {Qt::Key_Space, Qt::Key_Escape});
        QVERIFY(form_->KeyboardPlay().CuesShown());
    }

    // Whichever starts first wins: a mouse press ends keyboard play (and starts nothing), and
    // keys during a mouse drag pick nothing up.
    void mouseAndKeysNeverTogether() {
        Focus(*form_, 3);
        Type(*form_, {Qt::Key_Space, Qt::Key_Right});
        QVERIFY(form_->KeyboardPlay().PickedUp());
        QTest::mousePress(form_->Client(), Qt::LeftButton, {}, Block(5)->geometry().center());
        QVERIFY(!form_->KeyboardPlay().PickedUp());
        QVERIFY(!IsDragging());
        QTest::mouseRelease(form_->Client(), Qt::LeftButton, {}, Block(5)->geometry().center());
        Type(*form_, {Qt::Key_Return}); // picks block 3 up again: the press did not drop it
        QVERIFY(form_->KeyboardPlay().PickedUp() == Block(3));
        Type(*form_, {Qt::Key_Escape});
        QCOMPARE(Block(3)->PlacedSpace(), -1);

        QTest::mousePress(form_->Client(), Qt::LeftButton, {}, Block(1)->geometry().center());
        QVERIFY(IsDragging());
        Type(*form_, {Qt::Key_Space, Qt::Key_Return});
        QVERIFY(!form_->KeyboardPlay().PickedUp());
        QCOMPARE(DragSource(), static_cast<QWidget*>(Block(1)));
        Type(*form_, {Qt::Key_Escape});
        QVERIFY(!IsDragging());
        QTest::mouseRelease(form_->Client(), Qt::LeftButton, {}, Block(1)->geometry().center());
        for (int i = 0; i < BlockCount; ++i)
            QCOMPARE(Block(i)->pos(), Homes[i]);
    }

    // In a window smaller than its controls each place scrolls into view before the outline
    // moves there: every space and every home takes its drop as in the full window.
    void smallWindowBringsEachPlaceIntoView() {
        form_->resize(600, 300);
        QTRY_COMPARE(form_->size(), QSize(600, 300));
        const auto* area = form_->findChild<QScrollArea*>(QStringLiteral("TFormScrollArea"));
        QVERIFY(area);
        const QWidget* view = area->viewport();
        const auto shown = [&] {
            return QRect(form_->Client()->mapFrom(view, QPoint(0, 0)), view->size());
        };
        QVERIFY(!shown().contains(QRect(DroppedAt(3), QSize(100, 49))));
        int homesOutOfView = 0;
        for (int space = 0; space < BlockCount; ++space) {
            const int block = space < 4 ? 3 : 4;
            const QString what = QStringLiteral("space %1, block %2").arg(space).arg(block);
            Focus(*form_, block);
            Type(*form_, {Qt::Key_Space});
            for (int step = 0; step < space % 4; ++step)
                Type(*form_, {Qt::Key_Right});
            QCOMPARE(form_->KeyboardPlay().Candidate(), space);
            const QRect cells = QRect(DroppedAt(space) - QPoint(1, 1),
                                      space < 4 ? QSize(102, 51) : QSize(51, 102));
            QVERIFY2(shown().contains(cells), qPrintable(what));
            Type(*form_, {Qt::Key_Return});
            QVERIFY2(Block(block)->PlacedSpace() == space, qPrintable(what));
            QCOMPARE(Block(block)->pos(), DroppedAt(space));

            // Where the board's lower rows show, the home lies out of view.
            const QRect home(Homes[block], Block(block)->size());
            homesOutOfView += shown().contains(home) ? 0 : 1;
            Type(*form_, {Qt::Key_Delete});
            QVERIFY2(shown().contains(home), qPrintable(what));
            QVERIFY2(Block(block)->PlacedSpace() == NoSpace, qPrintable(what));
            QCOMPARE(Block(block)->pos(), Homes[block]);
            QVERIFY(!form_->KeyboardPlay().PickedUp());
        }
        QVERIFY(homesOutOfView > 0);
        QVERIFY(messages_.isEmpty());
    }

    // A taken space is still a place to go: the keyboard drops where the lying block leaves
    // the board bare, as a mouse can.
    // On another template the keys visit its places in reading order, drop where the mouse
    // does, and the picked-up block's description names the place on that template.
    void anotherTemplate() {
        // The ring of five words "00114/5.6.4/5.6.7/22337": lying space 0 at (0, 0)-(1, 0),
        // standing 4 at (4, 0)-(4, 1), 5 at (0, 1)-(0, 2), 6 at (2, 1)-(2, 2), 7 at (4, 2)-(4, 3).
        const TemplateTable ring = *ParseTemplate("00114/5.6.4/5.6.7/22337");
        int32_t number = 0;
        for (int32_t n = FirstOtherShapeNumber; n <= LastPuzzleNumber && number == 0; ++n)
            if (TemplateOfShape(ShapeOfNumber(n)) == ring)
                number = n;
        QVERIFY(number != 0);
        form_->ShowPuzzle(number);
        const struct {
            int block;
            int steps;
            int space;
            QPoint dropped;
            const char* over;
        } cases[] = {
            {0, 0, 0, {472 + 1, 224 + 1}, "over row 1, columns 1 and 2, free"},
            {4, 1, 5, {472 + 1, 224 + 51 + 1}, "over column 1, rows 2 and 3, free"},
            {5, 2, 6, {472 + 102 + 1, 224 + 51 + 1}, "over column 3, rows 2 and 3, free"},
            {6, 3, 7, {472 + 204 + 1, 224 + 102 + 1}, "over column 5, rows 3 and 4, free"},
        };
        for (const auto& c : cases) {
            Focus(*form_, c.block);
            Type(*form_, {Qt::Key_Space});
            for (int i = 0; i < c.steps; ++i)
                Type(*form_, {Qt::Key_Right});
            QCOMPARE(form_->KeyboardPlay().Candidate(), c.space);
            const QString description = Block(c.block)->accessibleDescription();
            QVERIFY2(description.endsWith(QLatin1String(c.over)), qPrintable(description));
            Type(*form_, {Qt::Key_Return});
            QCOMPARE(Block(c.block)->PlacedSpace(), c.space);
            QCOMPARE(Block(c.block)->pos(), c.dropped);
        }
    }

    void takenSpace() {
        Focus(*form_, 3);
        Type(*form_, {Qt::Key_Space, Qt::Key_Return}); // AD on space 0
        Focus(*form_, 1);
        Type(*form_, {Qt::Key_Space});
        QCOMPARE(form_->KeyboardPlay().Candidate(), 0);
        Type(*form_, {Qt::Key_Return});
        QCOMPARE(Block(1)->PlacedSpace(), 0);
        QCOMPARE(Block(1)->pos(), DroppedAt(0));
    }
};

QTEST_MAIN(KeyboardPlayTest)
#include "KeyboardPlayTest.moc"

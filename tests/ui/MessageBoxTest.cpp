// SPDX-License-Identifier: GPL-3.0-or-later
// MessageBoxTest.cpp: the game's message box belongs to the game's window, whichever window is
// active when it opens.
#include "desktop/MessageBox.h"
#include "desktop/Shell.h"
#include "puzzle/Hint.h"
#include "ui/U_Wendlow.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <QtTest>

class MessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    // The ninth hint's box, opened while the game's window, another window of the program or
    // no window of it (another program's) is active: owned by the game's window, so that the
    // window system keeps it above the game.
    void ownedByTheGamesWindow_data() {
        QTest::addColumn<QString>("active");
        QTest::newRow("the game's window active") << "game";
        QTest::newRow("another window of the program active") << "other";
        QTest::newRow("none of the program's windows active") << "none";
    }
    void ownedByTheGamesWindow() {
        QFETCH(QString, active);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget other;
        other.setWindowTitle(QStringLiteral("another window"));
        other.resize(200, 100);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QWidget* const activeWindow =
            active == "game" ? static_cast<QWidget*>(&form) : active == "other" ? &other : nullptr;
        QApplication::setActiveWindow(activeWindow);
        QTRY_COMPARE(QApplication::activeWindow(), activeWindow);

        struct {
            bool Box = false;
            QString Text;
            QWidget* Parent = nullptr;
            QWindow* TransientParent = nullptr;
            Qt::WindowModality Modality = Qt::NonModal;
        } seen;
        QTimer::singleShot(0, &form, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.Box = true;
            seen.Text = box->text();
            seen.Parent = box->parentWidget();
            seen.TransientParent = box->windowHandle()->transientParent();
            seen.Modality = box->windowModality();
            box->buttons().value(0)->click();
        });
        for (int i = 0; i < 9; ++i)
            form.HintBtn->click();
        QVERIFY(seen.Box);
        QCOMPARE(seen.Text, QString::fromLatin1(NoMoreHintsText));
        QCOMPARE(seen.Parent, static_cast<QWidget*>(&form));
        QCOMPARE(seen.TransientParent, form.windowHandle());
        QCOMPARE(seen.Modality, Qt::ApplicationModal);
    }

    // A link the shell cannot open brings a box whose address can be selected, with the mouse or
    // the keys, and copied; the game's other boxes select as the style's boxes do. Enter closes
    // either.
    void unopenedPageCanBeCopied_data() {
        QTest::addColumn<bool>("link"); // the link line with a failing shell, else the ninth hint
        QTest::addColumn<bool>("selectable");
        QTest::newRow("the link line, no handler") << true << true;
        QTest::newRow("the ninth hint") << false << false;
    }
    void unopenedPageCanBeCopied() {
        QFETCH(bool, link);
        QFETCH(bool, selectable);
        TForm1 form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QStringList opened;
        SetShellOpenHook([&](QWidget*, const QString& url) {
            opened << url;
            return false;
        });
        struct {
            bool Box = false;
            QString Text;
            Qt::TextInteractionFlags Flags;
            bool ClosedByEnter = false;
        } seen;
        QTimer::singleShot(0, &form, [&seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen.Box = true;
            seen.Text = box->text();
            if (auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")))
                seen.Flags = label->textInteractionFlags();
            QTest::keyClick(box, Qt::Key_Return);
            seen.ClosedByEnter = !box->isVisible();
            if (!seen.ClosedByEnter)
                box->buttons().value(0)->click();
        });
        if (link)
            QTest::mouseClick(form.StaticText1, Qt::LeftButton);
        else
            for (int i = 0; i < 9; ++i)
                form.HintBtn->click();
        SetShellOpenHook({});
        QVERIFY(seen.Box);
        QVERIFY(seen.ClosedByEnter);
        QCOMPARE(opened, link ? QStringList{LinkAddress} : QStringList{});
        const Qt::TextInteractionFlags copyable =
            Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard;
        if (selectable)
            QCOMPARE(seen.Flags & copyable, copyable);
        else
            QCOMPARE(int(seen.Flags), QApplication::style()->styleHint(
                                          QStyle::SH_MessageBox_TextInteractionFlags));
        if (link) {
            QCOMPARE(seen.Text, UnopenedPageText(LinkAddress));
            // The address stands alone on its last line, so a selection of that line is it.
            QCOMPARE(seen.Text.section(QLatin1Char('\n'), -1), QString::fromLatin1(LinkAddress));
        } else {
            QCOMPARE(seen.Text, QString::fromLatin1(NoMoreHintsText));
        }
    }
};

QTEST_MAIN(MessageBoxTest)
#include "MessageBoxTest.moc"

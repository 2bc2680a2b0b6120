// SPDX-License-Identifier: GPL-3.0-or-later
// LooksTest.cpp: the four looks: the light one is the window's form, every pair of colours drawn one
// on the other has its contrast in the others, and the window takes a look from Settings >
// Appearance or from the desktop's wish while a game is in play, keeping the choice.
#define QTEST_QPA_MOUSE_HANDLING
#include "platform/TForm.h"
#include "ui/Looks.h"
#include "ui/U_Wendlow.h"

#include "WindowActions.h"
#include "WindowPlay.h"

#include <QActionGroup>
#include <QApplication>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>
#include <cmath>
#include <memory>

namespace {

// WCAG 2's relative luminance of an sRGB colour, and the contrast ratio of two.
double Channel(int value) {
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(QRgb rgb) {
    return 0.2126 * Channel(qRed(rgb)) + 0.7152 * Channel(qGreen(rgb)) +
           0.0722 * Channel(qBlue(rgb));
}
double Contrast(QRgb a, QRgb b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor At(const QImage& image, int x, int y) {
    const qreal dpr = image.devicePixelRatio();
    return image.pixelColor(int((x + 0.5) * dpr), int((y + 0.5) * dpr));
}
QImage Grab(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What a pair is, and so the least contrast it must have.
enum class Kind { Text, Mark };

struct Pair {
    const char* Name;
    Kind What;
    QRgb LookColours::*Front;
    QRgb LookColours::*Back;
};

// Every pair the game draws one on the other.
const Pair Pairs[] = {
    {"letter on its box", Kind::Text, &LookColours::Letter, &LookColours::LetterBox},
    {"letter on the block", Kind::Text, &LookColours::Letter, &LookColours::Window},
    {"text on the first text box", Kind::Text, &LookColours::NoteText, &LookColours::Note},
    {"text on the second text box", Kind::Text, &LookColours::Text, &LookColours::Window},
    {"button captions", Kind::Text, &LookColours::Text, &LookColours::Face},
    {"link line", Kind::Text, &LookColours::Link, &LookColours::Face},
    {"clock and status bar", Kind::Text, &LookColours::Text, &LookColours::Face},
    {"archive day on its cell", Kind::Text, &LookColours::Text, &LookColours::Window},
    {"chosen day, selected menu item", Kind::Text, &LookColours::HighlightedText,
     &LookColours::Highlight},
    {"tool tip", Kind::Text, &LookColours::ToolTipText, &LookColours::ToolTipBase},
    {"board outline", Kind::Mark, &LookColours::Outline, &LookColours::Window},
    {"archive cell edge", Kind::Mark, &LookColours::Mid, &LookColours::Window},
    {"keyboard outline by the blocks", Kind::Mark, &LookColours::Highlight, &LookColours::Face},
    {"keyboard outline on the board", Kind::Mark, &LookColours::Highlight, &LookColours::Window},
    {"block focus mark", Kind::Mark, &LookColours::Letter, &LookColours::Window},
    {"Statistics bars", Kind::Mark, &LookColours::Highlight, &LookColours::Window},
    {"day without a puzzle", Kind::Mark, &LookColours::DisabledText, &LookColours::Window},
};

// The least contrast of a kind of pair in a look; the light look is the form's own.
double Least(Look look, Kind kind) {
    switch (look) {
    case Look::HighContrastLight:
    case Look::HighContrastDark:
        return kind == Kind::Text ? 7.0 : 3.0;
    case Look::Dark:
        return kind == Kind::Text ? 4.5 : 3.0;
    case Look::Light:
        break;
    }
    return 1.0;
}

} // namespace

Q_DECLARE_METATYPE(Look)
Q_DECLARE_METATYPE(Appearance)

class LooksTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<TForm1> form_;

    QString SettingsFile() const { return folder_->filePath(QStringLiteral("settings.ini")); }
    void Open() {
        form_ = std::make_unique<TForm1>();
        form_->Game().OpenSettings(std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat));
        QVERIFY(ShowActive(*form_));
    }
    // The board's pixels of an outline, of the board's ground and of a blank cell.
    void CheckBoard(const LookColours& c) {
        const QImage board = Grab(form_->Board->viewport());
        QCOMPARE(At(board, 154, 2), QColor::fromRgba(c.Outline));
        QCOMPARE(At(board, 204, 50), QColor::fromRgba(c.Outline));
        QCOMPARE(At(board, 153, 25), QColor::fromRgba(c.Window));
        QCOMPARE(At(board, 25, 25), QColor::fromRgba(c.Face));
    }

  private slots:
    void init() {
        folder_ = std::make_unique<QTemporaryDir>();
        QVERIFY(folder_->isValid());
        Open();
    }
    void cleanup() {
        form_.reset();
        folder_.reset();
        QApplication::setPalette(QPalette());
    }

    // The contrast sum itself, on pairs whose ratios are known.
    void contrastIsWcags_data() {
        QTest::addColumn<QRgb>("a");
        QTest::addColumn<QRgb>("b");
        QTest::addColumn<double>("ratio");
        QTest::newRow("black on white") << qRgb(0, 0, 0) << qRgb(255, 255, 255) << 21.0;
        QTest::newRow("the same") << qRgb(120, 30, 200) << qRgb(120, 30, 200) << 1.0;
        QTest::newRow("grey 119 on white") << qRgb(119, 119, 119) << qRgb(255, 255, 255) << 4.48;
        QTest::newRow("blue on white") << qRgb(0, 0, 255) << qRgb(255, 255, 255) << 8.59;
    }
    void contrastIsWcags() {
        QFETCH(QRgb, a);
        QFETCH(QRgb, b);
        QFETCH(double, ratio);
        QVERIFY2(std::abs(Contrast(a, b) - ratio) < 0.01, qPrintable(QString::number(Contrast(a, b))));
        QCOMPARE(Contrast(a, b), Contrast(b, a));
    }

    void everyPairHasItsContrast_data() {
        QTest::addColumn<Look>("look");
        QTest::addColumn<int>("pair");
        for (Look look : AllLooks) {
            if (Least(look, Kind::Text) <= 1.0)
                continue;
            for (int p = 0; p < int(std::size(Pairs)); ++p)
                QTest::newRow(qPrintable(NameOf(look) + ": " + Pairs[p].Name)) << look << p;
        }
    }
    void everyPairHasItsContrast() {
        QFETCH(Look, look);
        QFETCH(int, pair);
        const Pair& p = Pairs[pair];
        const LookColours& c = ColoursOf(look);
        const double ratio = Contrast(c.*p.Front, c.*p.Back);
        const double least = Least(look, p.What);
        QVERIFY2(ratio >= least, qPrintable(QStringLiteral("%1:1, at least %2:1")
                                                .arg(ratio, 0, 'f', 2)
                                                .arg(least)));
    }

    // The light look is the window as its form draws it: Fusion's own light palette in every
    // group and role, and the form's own colours where it names them.
    void lightLookIsTheForms() {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
        const QPalette fusion = style->standardPalette();
        const QPalette light = PaletteOf(Look::Light);
        for (int g = QPalette::Active; g <= QPalette::Inactive; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const auto group = QPalette::ColorGroup(g);
                const auto role = QPalette::ColorRole(r);
                if (role == QPalette::NoRole)
                    continue;
                QVERIFY2(light.color(group, role).rgba() == fusion.color(group, role).rgba(),
                         qPrintable(QStringLiteral("group %1, role %2: %3, Fusion's %4")
                                        .arg(g)
                                        .arg(r)
                                        .arg(light.color(group, role).name(QColor::HexArgb),
                                             fusion.color(group, role).name(QColor::HexArgb))));
            }
        const LookColours& c = ColoursOf(Look::Light);
        QCOMPARE(QColor::fromRgba(c.Note), ColorFromValue(form_->Memo1->property("Color")));
        QCOMPARE(QColor::fromRgba(c.Link),
                 ColorFromValue(form_->StaticText1->property("FontColor")));
        QCOMPARE(QColor::fromRgba(c.Face), ColorFromValue(QStringLiteral("clBtnFace")));
        QCOMPARE(QColor::fromRgba(c.Window), ColorFromValue(QStringLiteral("clWindow")));
        // The board's black pen and the letters' white brush, which the window never set.
        QCOMPARE(QColor::fromRgba(c.Outline), TPen().Color);
        QCOMPARE(QColor::fromRgba(c.LetterBox), TBrush().Color);
        QCOMPARE(form_->CurrentLook(), Look::Light);
        CheckBoard(c);
    }

    void appearanceGivesLook_data() {
        QTest::addColumn<Appearance>("appearance");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("contrast");
        QTest::addColumn<Look>("look");
        const Appearance F = Appearance::FollowDesktop;
        const Appearance H = Appearance::HighContrast;
        QTest::newRow("following a light desktop") << F << false << false << Look::Light;
        QTest::newRow("following a dark desktop") << F << true << false << Look::Dark;
        QTest::newRow("following high contrast") << F << false << true << Look::HighContrastLight;
        QTest::newRow("following dark high contrast") << F << true << true << Look::HighContrastDark;
        QTest::newRow("light on a dark desktop") << Appearance::Light << true << true << Look::Light;
        QTest::newRow("dark on a light desktop") << Appearance::Dark << false << true << Look::Dark;
        QTest::newRow("high contrast, light desktop") << H << false << false
                                                      << Look::HighContrastLight;
        QTest::newRow("high contrast, dark desktop") << H << true << false << Look::HighContrastDark;
    }
    void appearanceGivesLook() {
        QFETCH(Appearance, appearance);
        QFETCH(bool, dark);
        QFETCH(bool, contrast);
        QFETCH(Look, look);
        QCOMPARE(LookOf(appearance, {dark, contrast}), look);
        QCOMPARE(AppearanceOfKey(KeyOf(appearance)), appearance);
    }

    // Without a portal the wish is the palette the platform gave: dark when its window is
    // darker than its text, high contrast when they are black and white.
    void paletteGivesTheWish_data() {
        QTest::addColumn<QRgb>("window");
        QTest::addColumn<QRgb>("text");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<bool>("contrast");
        QTest::newRow("Fusion's light") << qRgb(239, 239, 239) << qRgb(0, 0, 0) << false << false;
        QTest::newRow("Breeze dark") << qRgb(49, 54, 59) << qRgb(252, 252, 252) << true << false;
        QTest::newRow("Adwaita dark") << qRgb(53, 53, 53) << qRgb(238, 238, 236) << true << false;
        QTest::newRow("black on white") << qRgb(255, 255, 255) << qRgb(0, 0, 0) << false << true;
        QTest::newRow("white on black") << qRgb(0, 0, 0) << qRgb(255, 255, 255) << true << true;
        QTest::newRow("white on grey") << qRgb(128, 128, 128) << qRgb(255, 255, 255) << true << false;
    }
    void paletteGivesTheWish() {
        QFETCH(QRgb, window);
        QFETCH(QRgb, text);
        QFETCH(bool, dark);
        QFETCH(bool, contrast);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(window));
        palette.setColor(QPalette::WindowText, QColor(text));
        const DesktopWish wish = WishOfPalette(palette);
        QCOMPARE(wish.Dark, dark);
        QCOMPARE(wish.HighContrast, contrast);
    }

    void keptWordsOtherThanTheMenusFollowTheDesktop() {
        for (const char* key : {"", "Dark", "dark ", "2", "highcontrast"})
            QCOMPARE(AppearanceOfKey(QLatin1String(key)), Appearance::FollowDesktop);
    }

    // Settings > Appearance: four radio choices, Follow the Desktop at first; a choice puts its
    // look on the window at once, says so in the status bar, and the next window opens in it.
    void theMenuChoosesKeepsAndSays() {
        QMenu* settings = form_->menuBar()->actions().at(3)->menu();
        QMenu* appearance = settings->actions().last()->menu();
        QVERIFY(appearance);
        QCOMPARE(appearance->title(), QStringLiteral("&Appearance"));
        QStringList texts;
        for (QAction* a : appearance->actions()) {
            texts << a->text();
            QVERIFY(a->isCheckable() && a->actionGroup() && a->actionGroup()->isExclusive());
        }
        QCOMPARE(texts, (QStringList{"&Follow the Desktop", "&Light", "&Dark", "&High Contrast"}));
        QVERIFY(appearance->actions().at(0)->isChecked());
        appearance->actions().at(2)->trigger();
        QCOMPARE(form_->CurrentLook(), Look::Dark);
        QCOMPARE(form_->statusBar()->currentMessage(), QStringLiteral("Appearance: Dark"));
        form_->Game().WaitForWrites(); // written on the keeper's thread
        QCOMPARE(QSettings(SettingsFile(), QSettings::IniFormat).value("window/appearance").toString(),
                 QStringLiteral("dark"));
        form_.reset();
        Open();
        QCOMPARE(form_->ChosenAppearance(), Appearance::Dark);
        QVERIFY(ActionOf(*form_, "Appearance_dark")->isChecked());
        QCOMPARE(form_->CurrentLook(), Look::Dark);
        CheckBoard(ColoursOf(Look::Dark));
    }

    // Each look on the window: the board, the blocks' letters and their boxes, the text boxes,
    // the link and the window's own colour all from its table.
    void everyLookIsDrawnFromItsTable_data() {
        QTest::addColumn<Look>("look");
        for (Look look : AllLooks)
            QTest::newRow(qPrintable(NameOf(look))) << look;
    }
    void everyLookIsDrawnFromItsTable() {
        QFETCH(Look, look);
        const bool dark = look == Look::Dark || look == Look::HighContrastDark;
        const bool contrast = look == Look::HighContrastLight || look == Look::HighContrastDark;
        form_->SetDesktopWish({dark, contrast});
        QCOMPARE(form_->CurrentLook(), look);
        const LookColours& c = ColoursOf(look);
        CheckBoard(c);
        TBlock* block = form_->Blocks[0];
        const QImage letters = Grab(block->viewport());
        // The box behind the first letter and the block's ground beside the second cell's.
        QCOMPARE(At(letters, 8, 8), QColor::fromRgba(c.LetterBox));
        QCOMPARE(At(letters, 50, 4), QColor::fromRgba(c.Window));
        bool inked = false;
        for (int y = 8; y < 40 && !inked; ++y)
            for (int x = 8; x < 40 && !inked; ++x)
                inked = At(letters, x, y) == QColor::fromRgba(c.Letter);
        QVERIFY2(inked, "the letter is written in the look's letter colour");
        QCOMPARE(form_->Memo1->palette().color(QPalette::Base), QColor::fromRgba(c.Note));
        QCOMPARE(form_->Memo1->palette().color(QPalette::Text), QColor::fromRgba(c.NoteText));
        QCOMPARE(form_->Memo2->palette().color(QPalette::Base), QColor::fromRgba(c.Window));
        QCOMPARE(form_->StaticText1->palette().color(QPalette::WindowText),
                 QColor::fromRgba(c.Link));
        QCOMPARE(form_->palette().color(QPalette::Window), QColor::fromRgba(c.Face));
        QCOMPARE(form_->statusBar()->palette().color(QPalette::WindowText),
                 QColor::fromRgba(c.Text));
        QWidget* note = form_->Memo1->viewport();
        QCOMPARE(At(Grab(note), note->width() / 2, note->height() - 4), QColor::fromRgba(c.Note));
    }

    // The desktop changing while a game is in play: the blocks stay where they lie, the history
    // keeps its steps; a look the player chose stays whatever the desktop asks, but high
    // contrast takes the desktop's light or dark.
    void theDesktopsWishIsFollowedWithoutLosingTheGame() {
        DropBlockOn(*form_, 3, 0);
        QTRY_COMPARE(form_->Blocks[3]->PlacedSpace(), 0);
        const QPoint placed = form_->Blocks[3]->pos();
        const int steps = HistoryOf(*form_)->count();
        form_->SetDesktopWish({true, false});
        QCOMPARE(form_->CurrentLook(), Look::Dark);
        QCOMPARE(form_->statusBar()->currentMessage(),
                 QStringLiteral("Appearance: Dark, as the desktop asks"));
        form_->SetDesktopWish({true, true});
        QCOMPARE(form_->CurrentLook(), Look::HighContrastDark);
        form_->SetDesktopWish({false, false});
        QCOMPARE(form_->CurrentLook(), Look::Light);
        CheckBoard(ColoursOf(Look::Light));
        QCOMPARE(form_->Blocks[3]->PlacedSpace(), 0);
        QCOMPARE(form_->Blocks[3]->pos(), placed);
        QCOMPARE(HistoryOf(*form_)->count(), steps);

        ActionOf(*form_, "Appearance_light")->trigger();
        form_->SetDesktopWish({true, true});
        QCOMPARE(form_->CurrentLook(), Look::Light);
        ActionOf(*form_, "Appearance_highContrast")->trigger();
        QCOMPARE(form_->CurrentLook(), Look::HighContrastDark);
        form_->SetDesktopWish({false, true});
        QCOMPARE(form_->CurrentLook(), Look::HighContrastLight);
    }
};

QTEST_MAIN(LooksTest)
#include "LooksTest.moc"

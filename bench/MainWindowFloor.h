// SPDX-License-Identifier: GPL-3.0-or-later
// MainWindowFloor.h: the start-up floor of the game's kind of window: a main window with its menus
// and status bar around one painted line of text.
#pragma once

#include "bench/PaintedLine.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QList>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

// The game's menus as plain actions with the game's shortcuts, its status bar with its two
// labels, and as the central area the painted line and the outline's pixel, which therefore lie
// lower by the menu bar, as the game's designed area does. What the window costs beyond this
// floor is the game's own.
class MainWindowFloor : public QMainWindow {
  public:
    MainWindowFloor() {
        setWindowTitle(QStringLiteral("wendlow_baseline"));
        setCentralWidget(new PaintedLine);

        QMenu* game = menuBar()->addMenu(QStringLiteral("&Game"));
        Add(game, "New Puzzle", {QKeySequence(QKeySequence::New), QKeySequence(Qt::Key_F2)});
        Add(game, "Puzzle of the Day", {QKeySequence(Qt::CTRL | Qt::Key_D)});
        Add(game, "Archive...", {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D)});
        Add(game, "Choose Puzzle...");
        Add(game, "Built-in Puzzle");
        QMenu* difficulty = game->addMenu(QStringLiteral("Difficulty"));
        auto* levels = new QActionGroup(this);
        for (const char* level : {"Easy", "Medium", "Hard", "Any"}) {
            QAction* action = Add(difficulty, level);
            action->setCheckable(true);
            levels->addAction(action);
            action->setChecked(true);
        }
        game->addSeparator();
        Add(game, "Start Over");
        Add(game, "Pause", {QKeySequence(Qt::Key_P), QKeySequence(Qt::Key_Pause)})
            ->setCheckable(true);
        game->addSeparator();
        Add(game, "Copy Result")->setEnabled(false);
        Add(game, "Statistics...");
        game->addSeparator();
        QList<QKeySequence> quitKeys = QKeySequence::keyBindings(QKeySequence::Quit);
        if (quitKeys.isEmpty())
            quitKeys = {QKeySequence(Qt::CTRL | Qt::Key_Q)};
        Add(game, "Quit", quitKeys);

        QMenu* move = menuBar()->addMenu(QStringLiteral("&Move"));
        Add(move, "Undo", QKeySequence::keyBindings(QKeySequence::Undo))->setEnabled(false);
        Add(move, "Redo", QKeySequence::keyBindings(QKeySequence::Redo))->setEnabled(false);
        move->addSeparator();
        Add(move, "Hint");

        QMenu* settings = menuBar()->addMenu(QStringLiteral("&Settings"));
        QAction* showMenuBar = Add(settings, "Show Menu Bar", {QKeySequence(Qt::CTRL | Qt::Key_M)});
        showMenuBar->setCheckable(true);
        showMenuBar->setChecked(true);

        QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
        Add(help, "How to Play", QKeySequence::keyBindings(QKeySequence::HelpContents));
        help->addSeparator();
        Add(help, "About Wendlow");
        Add(help, "About Qt");

        // The desktop's font for the bars and menus, set as the game sets it over its own font.
        menuBar()->setFont(QApplication::font(menuBar()));
        for (QMenu* menu : {game, difficulty, move, settings, help})
            menu->setFont(QApplication::font(menu));

        QStatusBar* bar = statusBar();
        bar->setFont(QApplication::font(bar));
        bar->setSizeGripEnabled(false);
        auto* puzzle = new QLabel(QStringLiteral("Built-in puzzle"), bar);
        puzzle->setAccessibleName(QStringLiteral("Puzzle"));
        auto* time = new QLabel(QStringLiteral("0:00"), bar);
        time->setAccessibleName(QStringLiteral("Time"));
        bar->addWidget(puzzle, 1);
        bar->addPermanentWidget(time);

        // The game's client area below the menu bar: the bars' heights come from the layout.
        layout()->activate();
        resize(QSize(1008, 516) + (size() - centralWidget()->size()));
    }

  private:
    QAction* Add(QMenu* menu, const char* text, const QList<QKeySequence>& keys = {}) {
        QAction* action = menu->addAction(QString::fromLatin1(text));
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // On the window too, as the game's, so the keys work with the menu bar hidden.
        addAction(action);
        return action;
    }
};

// SPDX-License-Identifier: GPL-3.0-or-later
// GamesWriter.cpp: another window keeping a game in play, for the games' test of two processes.
//   GamesWriter FOLDER NUMBER MOVES   keeps a game of puzzle NUMBER with its first MOVES blocks
//                                     on their spaces (all eight finish it) and exits
#include "puzzle/CivilDate.h"
#include "storage/SavedGames.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    GameSession game({PuzzleKind::Numbered, args[2].toInt(), {}});
    for (int j = 0; j < args[3].toInt(); ++j) {
        const auto step = game.Drop(j, game.CurrentPuzzle().Solution[j]);
        game.GoTo(step->After, step->Kind, true, {2026, 12, 25}, 0);
    }
    SavedGames games(args[1]);
    if (!games.Load().isEmpty())
        return 1;
    games.Keep(game, 0);
    return games.Flush(5000) ? 0 : 1;
}

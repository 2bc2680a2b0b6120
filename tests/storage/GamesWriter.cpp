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
    // The blocks' homes as the designed window lays them out, as the test's own games have them.
    PlayArea area;
    const PixelPoint homes[BlockCount] = {{472, 32},  {592, 32}, {712, 32}, {832, 32},
                                          {472, 104}, {592, 96}, {712, 96}, {832, 96}};
    for (int j = 0; j < BlockCount; ++j)
        area.Homes[j] = homes[j];
    GameSession game({PuzzleKind::Numbered, args[2].toInt(), {}}, area);
    for (int j = 0; j < args[3].toInt(); ++j) {
        const Cell c = FirstCellOfSpace(game.CurrentPuzzle().Solution[j]);
        const auto step = game.Drop(j, c.Col * BoardCellSize + 20, c.Row * BoardCellSize + 20);
        game.GoTo(step->After, step->Kind, true, {2026, 12, 25}, 0);
    }
    SavedGames games(args[1], area);
    if (!games.Load().isEmpty())
        return 1;
    games.Keep(game, 0);
    return games.Flush(5000) ? 0 : 1;
}

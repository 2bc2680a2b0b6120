// SPDX-License-Identifier: GPL-3.0-or-later
// SoakReplayTest.cpp: sessions that the soak once shrank from a failure, replayed with every check.
#include "WindowSoak.h"
#include "ui/U_Wendlow.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using soak::Intent;
using soak::IntentKind;

// The sessions were shrunk in a window without a menu bar: their points are the designed
// area's, which now lies under the bar.
QPoint DesignedOrigin() {
    static const QPoint origin = [] {
        TForm1 form;
        return form.Client()->mapTo(&form, QPoint(0, 0));
    }();
    return origin;
}

Intent Move(int x, int y) {
    Intent i;
    i.kind = IntentKind::Move;
    i.pos = QPoint(x, y) + DesignedOrigin();
    return i;
}
Intent Press(Qt::MouseButton b) {
    Intent i;
    i.kind = IntentKind::Press;
    i.button = b;
    return i;
}
Intent Release(Qt::MouseButton b) {
    Intent i;
    i.kind = IntentKind::Release;
    i.button = b;
    return i;
}

struct Replay {
    const char* name;
    std::vector<Intent> intents; // designed-area pixels (Move adds the menu bar), nothing scrolled
};

TEST(SoakReplay, ShrunkSessionsKeepTheGameConsistent) {
    const Replay replays[] = {
        {"a drag begun with the right button held after a context menu ends at the left release",
         {
             Move(790, 65), Press(Qt::LeftButton), Move(483, 304),
             Release(Qt::LeftButton),                // block 2 on space 1
             Move(147, 229), Press(Qt::RightButton), // Memo1's context menu opens
             Press(Qt::LeftButton),                  // a left press closes it; right still held
             Move(539, 321), Release(Qt::LeftButton), Press(Qt::LeftButton),
             Release(Qt::LeftButton), // on block 2, the right still held
         }},
        {"a double click on a block leaves no drag behind",
         {Move(521, 57),
          [] {
              Intent i;
              i.kind = IntentKind::DoubleClick;
              i.button = Qt::LeftButton;
              return i;
          }(),
          Move(472 + 51 * 4 + 25, 224 + 25), Press(Qt::LeftButton), Release(Qt::LeftButton)}},
        {"a text drag out of Memo1 lets go of the press: the next press goes where the pointer is",
         {
             Move(35, 40),
             Press(Qt::LeftButton),
             Move(200, 40),
             Release(Qt::LeftButton),
             Move(100, 40),
             Press(Qt::LeftButton), // inside the selection
             Move(130, 40),         // far enough to drag the text
             Move(810, 398),
             Press(Qt::MiddleButton),
             Release(Qt::LeftButton),
             Move(790, 65),
             Press(Qt::LeftButton), // on block 2, the middle still held
             Move(483, 304),
             Release(Qt::LeftButton),
             Release(Qt::MiddleButton),
         }},
    };
    for (const Replay& r : replays) {
        soak::CheckFailure failure;
        const long at = soak::FirstFailure(20261222, r.intents, &failure);
        EXPECT_EQ(at, -1) << r.name << ": after intent " << at + 1 << ", " << failure.message;
    }
}

} // namespace

// SoakReplayTest.cpp: sessions that the soak once shrank from a failure, replayed with every check.
#include "WindowSoak.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using soak::Intent;
using soak::IntentKind;

Intent Move(int x, int y) {
    Intent i;
    i.kind = IntentKind::Move;
    i.pos = {x, y};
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
    std::vector<Intent> intents; // window pixels at the designed size, nothing scrolled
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
    };
    for (const Replay& r : replays) {
        soak::CheckFailure failure;
        const long at = soak::FirstFailure(20261222, r.intents, &failure);
        EXPECT_EQ(at, -1) << r.name << ": after intent " << at + 1 << ", " << failure.message;
    }
}

} // namespace

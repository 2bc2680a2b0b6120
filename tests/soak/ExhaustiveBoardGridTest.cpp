// SPDX-License-Identifier: GPL-3.0-or-later
// ExhaustiveBoardGridTest.cpp: the real board grid's drag-over and drop handlers asked at every
// pixel of the board and around it, at its designed size and widened beyond its cells.
#include "SoakModel.h"
#include "platform/DragDrop.h"
#include "desktop/MessageBox.h"
#include "ui/U_Wendlow.h"

#include <QPlainTextEdit>
#include <QTest>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>

namespace {

using soak::ExpectAccept;

struct GridRegion {
    const char* name;
    int width; // the board control's size; its cells stay 51 pixels
    int height;
    int margin; // points asked beyond the control on every side
};

const GridRegion Regions[] = {
    {"designed 255x204", 255, 204, 60},
    {"widened 300x260", 300, 260, 60},
    {"widened 256x205 (one pixel)", 256, 205, 3},
    {"widened 420x330", 420, 330, 5},
};

class ExhaustiveBoardGrid : public ::testing::Test {
  protected:
    void SetUp() override {
        SetMessageBoxHook(
            [this](const QString&, const QString& text) { shown_ += text.toStdString(); });
        form_ = new TForm1;
        form_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form_));
    }
    void TearDown() override {
        delete form_;
        SetMessageBoxHook({});
    }
    void SetBoardSize(int width, int height) {
        form_->Board->SetWidth(width);
        form_->Board->SetHeight(height);
        QCoreApplication::processEvents();
    }

    TForm1* form_ = nullptr;
    std::string shown_;
};

// The board asked the way the drag asks it: through its target interface, which runs the
// handler that the window's form wires to it.
TEST_F(ExhaustiveBoardGrid, DragOverAtEveryPixelAnswersLikeTheTemplate) {
    TDragTarget* over = form_->Board;
    long asked = 0;
    for (const GridRegion& region : Regions) {
        SetBoardSize(region.width, region.height);
        // Every block, at home and lying on a space; a control that is no block; no control.
        struct Source {
            QWidget* widget;
            int block; // -1 for a source that is no block
            int placedSpace;
        };
        // On the designed board every block, at home and on its space; on the wider ones a
        // lying and a standing block.
        std::vector<Source> sources;
        const bool designed = &region == &Regions[0];
        for (int b = 0; b < soak::BlockCount; ++b) {
            if (!designed && b != 3 && b != 4)
                continue;
            sources.push_back({form_->Blocks[b], b, -1});
            sources.push_back({form_->Blocks[b], b, soak::LiteralSolution[b]});
        }
        sources.push_back({form_->Memo1, -1, -1});
        sources.push_back({nullptr, -1, -1});
        for (const Source& source : sources) {
            if (source.placedSpace >= 0)
                form_->Game().Drop(source.block, source.placedSpace);
            int failures = 0;
            for (int y = -region.margin; y < region.height + region.margin; ++y)
                for (int x = -region.margin; x < region.width + region.margin; ++x) {
                    const bool accept = over->DragOver(source.widget, {x, y}, dsDragMove);
                    const bool want = source.block >= 0 &&
                                      ExpectAccept(source.block, source.placedSpace >= 0, x, y);
                    ++asked;
                    if (accept != want && failures++ < 5)
                        ADD_FAILURE() << region.name << ": source " << source.block
                                      << " (PlacedSpace " << source.placedSpace << ") at (" << x
                                      << ", " << y << "): " << accept << ", want " << want;
                }
            EXPECT_EQ(failures, 0) << region.name << ", source " << source.block;
            if (source.placedSpace >= 0)
                form_->Game().SendHome(source.block);
        }
    }
    std::printf("board grid drag-over asked at %ld points\n", asked);
}

// Where the drag-over accepts, the drop lands the block one pixel inside its space's first cell;
// the window background then sends it home.
TEST_F(ExhaustiveBoardGrid, DropAtEveryAcceptedPixelSnapsToTheSpace) {
    TDragTarget* board = form_->Board;
    TDragTarget* home = form_;
    long drops = 0;
    for (const GridRegion& region : {Regions[0], Regions[1]}) {
        SetBoardSize(region.width, region.height);
        for (int b : {3, 4}) { // one lying block, one standing
            TBlock* block = form_->Blocks[b];
            int failures = 0;
            for (int y = -region.margin; y < region.height + region.margin; ++y)
                for (int x = -region.margin; x < region.width + region.margin; ++x) {
                    if (!board->DragOver(block, {x, y}, dsDragLeave))
                        continue;
                    board->DragDrop(block, {x, y});
                    ++drops;
                    const int space = soak::SpaceAt(x, y);
                    const soak::Position want = soak::DropPosition(space);
                    if ((block->PlacedSpace() != space || block->Left() != want.left ||
                         block->Top() != want.top) &&
                        failures++ < 5)
                        ADD_FAILURE() << region.name << ": block " << b << " dropped at (" << x
                                      << ", " << y << ") lies on " << block->PlacedSpace() << " at ("
                                      << block->Left() << ", " << block->Top() << "), want "
                                      << space << " at (" << want.left << ", " << want.top << ")";
                    home->DragDrop(block, {0, 0});
                    if ((block->PlacedSpace() != -1 || block->Left() != soak::LiteralHome[b][0] ||
                         block->Top() != soak::LiteralHome[b][1]) &&
                        failures++ < 5)
                        ADD_FAILURE()
                            << region.name << ": block " << b
                            << " did not go home after the drop at (" << x << ", " << y << ")";
                }
            EXPECT_EQ(failures, 0) << region.name << ", block " << b;
        }
    }
    EXPECT_EQ(shown_, "") << "one block on the board never solves the puzzle";
    std::printf("board grid drops tried at %ld points\n", drops);
}

} // namespace

/*
 * Runs one hint click on eight stub blocks after setting them up and loading a puzzle, and checks
 * the outcome and where block 0 ends up.
 */
#include <gtest/gtest.h>
#include "puzzle/Hint.h"
#include "puzzle/Random.h"
// SetCells and Invalidate do nothing, so a test can see only positions and plain fields.
struct B { int32_t Index=0, PlacedSpace=-1, CorrectSpace=-1, HomeLeft=0, HomeTop=0; int L=0,T=0,C=2,R=1;
 int Left() const {return L;} int Top() const {return T;} void SetLeft(int v){L=v;} void SetTop(int v){T=v;}
 int ColCount() const {return C;} int RowCount() const {return R;} void SetCells(int,int,const std::string&){} void Invalidate(){} };
TEST(Smoke, Compiles) { B b[8]; BlockList<B> l; for(int i=0;i<8;++i) l[i]=&b[i]; SetUpBlocks(l); LoadPuzzle(l, BlockLetters, 7, Solution, 7);
 BoardGeometry g; int32_t hc=0; EXPECT_EQ(HintClick(l, hc, g, [](int){return 0;}), HintOutcome::PlacedMissingBlock); EXPECT_EQ(b[0].L, 523); EXPECT_EQ(b[0].T, 326); }

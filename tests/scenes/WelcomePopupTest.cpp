#include "Game/PieceGrid.h"
#include "Managers/GameManager.h"
#include "PlaythroughRun.h"
#include "engine/render/SpriteRenderer.h"

using namespace playthrough;

class WelcomePopup : public PlaythroughRun {};

// A new player's first screen: the welcome popup stands over the open sea, with no dimmed board
// frame around it; closing it brings the board in with its frame.
TEST_F(WelcomePopup, StandsOverTheOpenSeaAndTheBoardComesWhenItCloses) {
  for (auto [w, h] :
       {std::pair{540, 960}, std::pair{540, 1170}, std::pair{540, 1200}, std::pair{720, 960}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    Start(Profile::New, 0, 1, w, h);
    json d = Dump();
    ASSERT_TRUE(d["tutorial"]["popup"]);
    ASSERT_NE(GameManager::s_Instance, nullptr);
    PieceGrid* grid = GameManager::s_Instance->Grid;
    ASSERT_NE(grid, nullptr);
    EXPECT_FALSE(grid->Frame->GetObject()->ActiveInHierarchy());
    EXPECT_FALSE(grid->_fauxGrid->ActiveInHierarchy());
    Play("click OnboardingClose\nwait 1");
    EXPECT_FALSE(Dump()["tutorial"]["popup"]);
    EXPECT_TRUE(grid->Frame->GetObject()->ActiveInHierarchy());
    TearDown();
  }
}

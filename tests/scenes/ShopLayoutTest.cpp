#include <gtest/gtest.h>

#include <string>

#include "Game/PieceData.h"
#include "Game/ShopItem.h"
#include "Game/ShopPanel.h"
#include "GameSceneFixture.h"
#include "engine/backend/GameViewport.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"

using namespace engine;

namespace {

Rect ScreenRectOf(Object* o, const char* name) {
  EXPECT_NE(o, nullptr) << name;
  Rect r{0, 0, 0, 0};
  if (o) {
    EXPECT_TRUE(o->GetComponent<RectTransform>()->ScreenRect(r)) << name;
  }
  return r;
}

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool Inside(const Rect& inner, float width, float height) {
  return inner.x >= -0.5f && inner.y >= -0.5f && inner.x + inner.width <= width + 0.5f &&
         inner.y + inner.height <= height + 0.5f;
}

}  // namespace

// The open shop at every screen shape: the settings gear (which stays reachable over the shop's
// veil) is clear of the panel, the close and reroll buttons are on the screen, and the tallest
// info card (a gold ship's) fits under the screen's top.
TEST_F(GameSceneFixture, TheOpenShopStaysClearOfTheGearAndOnTheScreen) {
  Open(540, 960);
  ShopPanel* shop = ShopPanel::s_Instance;
  ASSERT_NE(shop, nullptr);
  shop->Open();
  Step(30);
  struct Size {
    int w, h;
  };
  ShopItem* item = shop->ShopItems[0];
  ASSERT_NE(item, nullptr);
  for (Size s :
       {Size{540, 960}, Size{540, 1170}, Size{720, 960}, Size{1080, 2340}, Size{1080, 2400}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    const GameViewport fit = GameViewport::Fit(s.w, s.h);
    Screen::SetSize(fit.width, fit.height);
    Step(2);
    const float w = float(Screen::width), h = float(Screen::height);
    const Rect body = ScreenRectOf(world->Find("ShopBody"), "ShopBody");
    const Rect gear = ScreenRectOf(world->Find("SettingsButton"), "SettingsButton");
    const Rect close = ScreenRectOf(world->Find("CloseShopButton"), "CloseShopButton");
    const Rect reroll = ScreenRectOf(world->Find("RerollButton"), "RerollButton");
    EXPECT_FALSE(Overlap(body, gear));
    EXPECT_FALSE(Overlap(close, gear));
    EXPECT_FALSE(Overlap(reroll, gear));
    EXPECT_TRUE(Inside(close, w, h));
    EXPECT_TRUE(Inside(reroll, w, h));
    EXPECT_TRUE(Inside(body, w, h));

    // The tallest info card.
    item->CloseInfo();
    item->PieceData = *PieceData::Find(PieceType::gold_ship);
    item->PieceRarity = PieceRarity::Common;
    item->ShowInfo();
    Step(1);
    const Rect card = ScreenRectOf(item->_infoWindow->GetObject(), "InfoCard");
    EXPECT_TRUE(Inside(card, w, h)) << card.y + card.height << " over " << h;
    EXPECT_FALSE(Overlap(card, gear));
  }
}

// A battle frame on a GPU renderer (the offscreen video driver's OpenGL; skipped where none can
// be made): drawn as the game draws it, with the clear margins of its pictures left out and the
// solid middle of the large ones drawn without blending, it is the picture drawn with every
// piece whole, to a step of rounding where two triangles meet, in far fewer pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "Game/EnemyData.h"
#include "Game/Piece.h"
#include "Game/PieceData.h"
#include "Game/PieceGrid.h"
#include "Managers/EnemyManager.h"
#include "Managers/GameManager.h"
#include "Managers/Player.h"
#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlCallLog.h"
#include "engine/runtime/Runtime.h"
#include "render/GlWindow.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameScene.h"
#include "scenes/SceneKit.h"

namespace {

constexpr int k_width = 270, k_height = 480;

// Pixels the logged geometry covers (its triangles' areas; the battle's pieces are all on it).
double Covered(const engine::SdlCallLog& log, bool& unblended) {
  double area = 0;
  for (const engine::SdlCall& c : log.calls) {
    if (c.kind != engine::SdlCall::Kind::Geometry) continue;
    unblended |= c.blend == SDL_BLENDMODE_NONE;
    log.ForEachTriangle(c, [&](const SDL_FPoint(&p)[3]) {
      area +=
          std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x)) /
          2;
    });
  }
  return area;
}

// Every channel of two pictures: how many differ, and by how much at most.
void Compare(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, size_t& differing,
             int& most) {
  differing = 0;
  most = 0;
  for (size_t i = 0; i < a.size() && a.size() == b.size(); ++i) {
    const int d = std::abs(int(a[i]) - int(b[i]));
    differing += d != 0;
    most = std::max(most, d);
  }
}

// A page of four pictures, 100 texels apart: a disc with a soft edge; a solid square inside a
// soft rim and a clear margin; a solid block touching its rectangle's edge; and a clear
// rectangle whose right-hand neighbour is solid from the next texel on (a filtered draw of it
// shows a sliver of the neighbour at its edge).
std::shared_ptr<engine::Texture> Page() {
  engine::Image img;
  img.width = img.height = 256;
  img.rgba.assign(size_t(256) * 256 * 4, 0);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) {
      uint8_t* p = img.At(x, y);
      p[0] = uint8_t(x), p[1] = uint8_t(y), p[2] = uint8_t(x ^ y);
      float alpha = 0;
      if (x < 100 && y < 100) {
        const float r = std::hypot(x - 49.5f, y - 49.5f);
        alpha = std::clamp((40 - r) / 3, 0.0f, 1.0f);
      } else if (x >= 100 && x < 200 && y < 100) {
        const int edge = std::min({x - 120, 179 - x, y - 20, 79 - y});
        alpha = edge < 0 ? 0 : std::min(1.0f, (edge + 1) / 4.0f);
      } else if (x < 100 && y >= 100 && y < 200) {
        alpha = x < 64 && y >= 100 && y < 180 ? 1 : 0;
      } else if (x >= 200 && y >= 100 && y < 200) {
        alpha = 1;
      }
      p[3] = uint8_t(std::lround(alpha * 255));
    }
  return std::make_shared<engine::Texture>(std::move(img));
}

}  // namespace

TEST(GpuBattleFrame, PicturesDrawTheSameWithoutTheirClearParts) {
  engine::Runtime rt{{.width = 200, .height = 200}};
  GlWindow gl;
  if (!gl.Open("battle", k_width, k_height))
    GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  const auto page = Page();
  const engine::Rect sources[] = {
      {0, 0, 100, 100}, {100, 0, 100, 100}, {0, 100, 100, 100}, {100, 100, 100, 100}};
  struct Way {
    float scale, degrees;
    bool flip;
    float alpha;
  };
  const Way ways[] = {{1, 0, false, 1},   {2.3f, 0, false, 1},  {0.55f, 0, true, 1},
                      {1.7f, 0, true, 1}, {1.2f, 12, false, 1}, {0.8f, -90, true, 1},
                      {2, 0, false, 0.6f}};
  engine::Renderer renderer(gl.sdl);
  double covered[2] = {0, 0};
  bool unblended[2] = {false, false};
  for (const engine::Rect& source : sources)
    for (const Way& way : ways) {
      std::vector<uint8_t> pictures[2];
      for (int trim = 0; trim < 2; ++trim) {
        renderer.SetTrimming(trim == 1);
        SDL_SetRenderDrawColor(gl.sdl, 30, 70, 110, 255);
        SDL_RenderClear(gl.sdl);
        engine::DrawList list;
        engine::DrawItem& item = list.Add();
        item.texture = page.get();
        item.source = source;
        const float half = 50 * way.scale;
        item.SetQuad({-half, -half, 2 * half, 2 * half},
                     engine::Affine2::TRS({100.3f, 99.6f}, way.degrees, {1, 1}));
        item.SetFlip(way.flip, false);
        item.SetColor({1, 0.9f, 0.8f, way.alpha});
        engine::SdlCallLog log;
        renderer.SetCallLog(&log);
        renderer.DrawItems(list);
        renderer.SetCallLog(nullptr);
        covered[trim] += Covered(log, unblended[trim]);
        int w = 0, h = 0;
        ASSERT_TRUE(renderer.ReadPixels(pictures[trim], w, h));
      }
      size_t differing = 0;
      int most = 0;
      Compare(pictures[0], pictures[1], differing, most);
      EXPECT_LE(most, 1) << "source " << source.x << "," << source.y << " scale " << way.scale
                         << " turned " << way.degrees << " flipped " << way.flip;
      EXPECT_LT(differing, 40u) << "source " << source.x << "," << source.y << " scale "
                                << way.scale << " turned " << way.degrees;
    }
  EXPECT_LT(covered[1], covered[0] * 0.7);
  EXPECT_TRUE(unblended[1]);
}

TEST(GpuBattleFrame, LeavingOutWhatCannotBeSeenKeepsThePicture) {
  std::unique_ptr<engine::Runtime> rt = scenes::MakeGameRuntime();
  GlWindow gl;
  if (!gl.Open("battle", k_width, k_height))
    GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  engine::Screen::SetSize(k_width, k_height);
  engine::World& world = rt->GetWorld();
  Player::SetNewUser(false);
  scenes::BoardSceneParts board;
  GameManager* gm = nullptr;
  {
    engine::BuildScope scope(world);
    scenes::GameSceneParts parts = scenes::BuildGameSceneParts(
        world, scenes::k_partBoard | scenes::k_partBattle | scenes::k_partSea);
    board = parts.board;
    gm = parts.battle.gameManager;
  }
  rt->Step();
  const PieceType ships[] = {PieceType::basic_ship_1, PieceType::defense_ship,
                             PieceType::gold_ship};
  const Vector2Int anchors[] = {{0, 0}, {4, 0}, {2, 4}};
  for (int i = 0; i < 3; ++i) {
    Piece* p = scenes::CreatePiece(world, nullptr, *PieceData::Find(ships[i]));
    if (board.grid->CanPlace(p, anchors[i])) board.grid->Occupy(p, anchors[i]);
  }
  for (PieceType crew : {PieceType::Swordman, PieceType::Cannon, PieceType::Bomber}) {
    Piece* p = scenes::CreatePiece(world, nullptr, *PieceData::Find(crew));
    for (Vector2Int c : board.grid->ConnectionCells)
      if (board.grid->CanPlace(p, c)) {
        board.grid->Occupy(p, c);
        break;
      }
  }
  board.grid->ClearFeedback();
  const auto& enemies = EnemyData::Enemies();
  for (int i = 0; i < 24; ++i)
    EnemyManager::s_Instance->SpawnFromBoss(enemies[size_t(i) % enemies.size()],
                                            {0.5f, float(i % 12) / 11.0f});
  gm->InitCombat();
  for (Piece* ship : board.grid->ShipPieces) ship->InstantiateCombatShip();
  rt->Step(90);  // the fleet and the wave in place, turned, flashing and firing

  engine::Renderer renderer(gl.sdl);
  ASSERT_TRUE(renderer.Batching());
  std::vector<uint8_t> pictures[2];
  double covered[2] = {0, 0};
  bool unblended[2] = {false, false};
  for (int trim = 0; trim < 2; ++trim) {
    renderer.SetTrimming(trim == 1);
    engine::SdlCallLog log;
    renderer.SetCallLog(&log);
    renderer.Draw(world);
    renderer.SetCallLog(nullptr);
    covered[trim] = Covered(log, unblended[trim]);
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.ReadPixels(pictures[trim], w, h));
    ASSERT_EQ(w, k_width);
    SDL_RenderPresent(gl.sdl);
  }
  // A step of rounding where the pieces' triangles meet, and (on a CPU rasteriser, whose fast
  // paths for plain rectangles round their samples their own way) a few pixels a few steps off.
  size_t differing = 0, off = 0;
  for (size_t i = 0; i < pictures[0].size(); ++i) {
    const int d = std::abs(int(pictures[0][i]) - int(pictures[1][i]));
    differing += d != 0;
    off += d > 1;
    EXPECT_LE(d, 12) << "channel " << i;
  }
  EXPECT_LE(off, 8u);
  EXPECT_LT(differing, pictures[0].size() / 1000) << "channels that differ";
  EXPECT_LT(covered[1], covered[0] * 0.8) << covered[0] << " pixels drawn whole";
  EXPECT_FALSE(unblended[0]);
  EXPECT_TRUE(unblended[1]) << "the sea's solid middle goes without blending";
}

TEST(GpuBattleFrame, APicturePaintedLaterIntoClearTexelsShows) {
  engine::Runtime rt{{.width = 200, .height = 200}};
  GlWindow gl;
  if (!gl.Open("battle", k_width, k_height))
    GTEST_SKIP() << "no OpenGL renderer here: " << SDL_GetError();
  // A page that grows as a glyph page does: clear at first, a solid square painted later.
  auto painted = std::make_shared<bool>(false);
  auto paint = [painted](engine::Image& out) {
    out.width = out.height = 256;
    out.rgba.assign(size_t(256) * 256 * 4, 0);
    for (int y = 40; y < 120 && *painted; ++y)
      for (int x = 40; x < 120; ++x) {
        uint8_t* p = out.At(x, y);
        p[0] = 250, p[1] = 200, p[2] = 40, p[3] = 255;
      }
  };
  auto page = std::make_shared<engine::Texture>(256, 256, paint);
  page->SetRemake(paint);
  engine::Renderer renderer(gl.sdl);
  uint8_t centre[2][4] = {};
  for (int pass = 0; pass < 2; ++pass) {
    if (pass == 1) {
      *painted = true;
      page->PixelsChanged();
    }
    SDL_SetRenderDrawColor(gl.sdl, 0, 0, 0, 255);
    SDL_RenderClear(gl.sdl);
    engine::DrawList list;
    engine::DrawItem& item = list.Add();
    item.texture = page.get();
    item.source = {32, 32, 96, 96};
    item.SetRect({52, 52, 96, 96});
    renderer.DrawItems(list);
    std::vector<uint8_t> picture;
    int w = 0, h = 0;
    ASSERT_TRUE(renderer.ReadPixels(picture, w, h));
    std::memcpy(centre[pass], &picture[(size_t(h / 2) * w + size_t(w / 2)) * 4], 4);
  }
  EXPECT_EQ(centre[0][0], 0);
  EXPECT_EQ(centre[1][0], 250) << "the square painted since the first draw";
}

// docs/dump.md is exact: the game is played through every scene and many of its states (the
// loading bar, the new player's tutorial, the shop, a drag, a fought wave with the stats panel
// open, the game-over screen, the menu's pages, its info card, its upgrade tree and its reward
// chest), and every key of every dump must be listed on the page, under the object it belongs
// to; every key the page lists must have been written; and a top-level key is listed under
// "Always present" exactly when every scene writes it, else under the scene that does.
//
// How the page lists a key: a row of a table (`key` in its first cell) under a "`name`:" line
// or a section's heading, a brace list (`{a, b (values), c}`) after the name of its object, or a
// top-level "`name`:" line; `<PieceType>` stands for any name.
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "Game/PieceGrid.h"
#include "PlaythroughRun.h"
#include "devtools/AutoPlayer.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace {

using playthrough::json;

// (object, key): the key's name and the name of the object it is in ("" for the top level); an
// array's elements are objects of the array's name.
using Key = std::pair<std::string, std::string>;

struct Page {
  std::set<Key> keys;
  std::map<std::string, std::string> topSection;  // top-level key -> "always", "Game" or "Menu"
};

bool IsName(const std::string& s) {
  static const std::regex name(R"([A-Za-z_][A-Za-z0-9_]*(<[A-Za-z]+>[A-Za-z0-9_]*)?)");
  return std::regex_match(s, name);
}

// Whether the page's name (perhaps with a <Placeholder>) names the dump's key.
bool Names(const std::string& listed, const std::string& written) {
  const size_t open = listed.find('<');
  if (open == std::string::npos) return listed == written;
  const size_t close = listed.find('>', open);
  const std::string head = listed.substr(0, open), tail = listed.substr(close + 1);
  return written.size() > head.size() + tail.size() && written.rfind(head, 0) == 0 &&
         written.compare(written.size() - tail.size(), tail.size(), tail) == 0;
}

// The keys of a brace list: "{a, b ("x", "y"), c}" -> a, b, c.
std::vector<std::string> BraceKeys(std::string list) {
  std::string flat;
  int depth = 0;
  for (char c : list.substr(1, list.size() - 2)) {
    if (c == '(') ++depth;
    if (depth == 0) flat += c;
    if (c == ')') --depth;
  }
  std::vector<std::string> keys;
  std::istringstream in(flat);
  for (std::string k; std::getline(in, k, ',');) {
    k.erase(0, k.find_first_not_of(" \n"));
    k.erase(k.find_last_not_of(" \n") + 1);
    keys.push_back(k);
  }
  return keys;
}

// The backticked spans of a text, in order.
std::vector<std::string> Spans(const std::string& text) {
  std::vector<std::string> out;
  for (size_t at = text.find('`'); at != std::string::npos;) {
    const size_t end = text.find('`', at + 1);
    if (end == std::string::npos) break;
    out.push_back(text.substr(at + 1, end - at - 1));
    at = text.find('`', end + 1);
  }
  return out;
}

Page ReadPage(const std::string& path) {
  std::ifstream in(path);
  EXPECT_TRUE(in) << "cannot read " << path;
  Page page;
  std::string section, context, paragraph;
  // Brace lists take the name before them as their object's.
  auto braces = [&page](const std::string& text, std::string parent) {
    for (const std::string& span : Spans(text)) {
      if (!span.empty() && span.front() == '{' && span.back() == '}') {
        for (const std::string& k : BraceKeys(span)) {
          EXPECT_TRUE(IsName(k)) << "not a key name in " << span << ": \"" << k << "\"";
          page.keys.insert({parent, k});
        }
      } else if (IsName(span)) {
        parent = span;
      }
    }
  };
  auto flush = [&] {
    if (!paragraph.empty()) braces(paragraph, "");
    paragraph.clear();
  };
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("## ", 0) == 0) {
      flush();
      if (line.find("Always present") != std::string::npos)
        section = "always";
      else if (line.find("(\"Game\")") != std::string::npos)
        section = "Game";
      else if (line.find("(\"Menu\")") != std::string::npos)
        section = "Menu";
      else
        section = "";  // the game data's own document, or none
      context = section == "always" ? "" : "?";
      continue;
    }
    if (section.empty()) continue;
    if (line.rfind("| ", 0) == 0) {  // a table row: its first cell names keys of the context
      flush();
      if (line.find("---") != std::string::npos || line.rfind("| key ", 0) == 0) continue;
      const size_t cell = line.find('|', 2);
      const std::vector<std::string> named = Spans(line.substr(0, cell));
      for (const std::string& k : named) {
        EXPECT_NE(context, "?") << "a table without its object's name: " << line;
        page.keys.insert({context, k});
        if (context.empty()) page.topSection[k] = section;
      }
      braces(line.substr(cell), named.size() == 1 ? named[0] : "");
      continue;
    }
    if (line.empty()) {
      flush();
      continue;
    }
    if (line.rfind("`", 0) == 0) {
      // "`name`: ..." at a line's start: a top-level key of the section, and the object of the
      // table that may follow.
      const std::vector<std::string> spans = Spans(line);
      if (!spans.empty() && IsName(spans[0]) && line.find("`:", 0) == spans[0].size() + 1) {
        flush();
        page.keys.insert({"", spans[0]});
        page.topSection[spans[0]] = section;
        context = spans[0];
      }
    }
    paragraph += line + "\n";
  }
  flush();
  return page;
}

// Every (object, key) of a dump.
void Collect(const json& value, const std::string& parent, std::set<Key>& out) {
  if (value.is_object()) {
    for (auto it = value.begin(); it != value.end(); ++it) {
      out.insert({parent, it.key()});
      Collect(it.value(), it.key(), out);
    }
  } else if (value.is_array()) {
    for (const json& e : value) Collect(e, parent, out);
  }
}

// Keeps a dump every few frames of a run and, while a wave is fought, taps now a unit, now a
// ship's hull (which opens the stats panel on it).
class Watcher : public engine::Runtime::FrameObserver {
 public:
  Watcher(engine::Runtime& rt, std::vector<json>& out) : _rt(rt), _out(out) {}
  int taps = 0;
  void AfterFrame(uint64_t frame) override {
    if (frame % 5) return;
    json d = _rt.Dump();
    if (frame % 45 == 0 && taps < 8 && d["battle"].is_object() &&
        d["battle"]["State"] == "Combat") {
      const json& group = taps % 2 ? d["ships"] : d["troops"];
      engine::Camera* cam = engine::Camera::Main();
      if (group.is_array() && !group.empty() && cam) {
        const json& at = group[0]["world"];
        const engine::Vec3 p{at[0].get<float>() - (taps % 2 ? 0.6f : 0.0f),
                             at[1].get<float>() - (taps % 2 ? 0.3f : 0.0f), 0};
        const engine::Vec2 screen = cam->WorldToScreenPoint(p);
        engine::Input::QueuePress(screen);
        engine::Input::QueueRelease(screen);
        ++taps;
      }
    }
    _out.push_back(std::move(d));
  }

 private:
  engine::Runtime& _rt;
  std::vector<json>& _out;
};

class DumpPageTest : public playthrough::PlaythroughRun {
 protected:
  std::vector<json> seen;
  void Keep() { seen.push_back(Dump()); }
  void KeepWhile(const std::string& lines) {
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);) {
      Play(line);
      Keep();
    }
  }
};

TEST_F(DumpPageTest, ThePageListsEveryKeyTheDumpsWriteAndNoOther) {
  const Page page = ReadPage(FF_DUMP_PAGE);
  ASSERT_GT(page.keys.size(), 50u);

  // The loading scene, then a new player's guided first battle.
  Boot(1, 540, 960);
  world->LoadSceneNow(k_LoadingScene);
  KeepWhile("wait 0.1\nwait 0.5");
  Play("wait 2");
  KeepWhile("wait 0.5\nwait 1\nclick OnboardingClose\nwait 1\nwait 1");
  for (int i = 0; i < 6; ++i) {  // the hand's steps, done as it shows them
    const json d = Dump();
    const json& hand = d["tutorial"]["hand"];
    if (hand["mode"] == "swipe")
      Play(DragLine(playthrough::At(hand["from"]), playthrough::At(hand["to"])));
    else if (hand["mode"] == "tap")
      Play(fmt::format("tap {} {}\nwait 0.6", hand["to"][0].get<float>(),
                       hand["to"][1].get<float>()));
    else
      Play("wait 0.5");
    Keep();
  }

  // A returning player's whole stage, played by the automated player (the shop, drags, the
  // waves fought), with a dump every few frames and, during the waves, taps on a unit and on a
  // ship that open the stats panel; two obstacles on the board.
  rt.reset();
  RemoveStore();
  Boot(3, 540, 960);
  Player::SetNewUser(false);
  Player::SetNewUserMenu(false);
  Player::SetStage(6);
  Player::SetStageRewardCollected(6);
  world->LoadSceneNow(k_LoadingScene);
  {
    Watcher watch(*rt, seen);
    rt->AddFrameObserver(&watch);
    tools::AutoPlayer player(*rt, 3);
    ASSERT_TRUE(player.EnterBattle());
    ASSERT_NE(PieceGrid::Instance, nullptr);
    PieceGrid::Instance->GenerateObstacles(2);
    Keep();
    player.PlayStage();
    rt->RemoveFrameObserver(&watch);
    EXPECT_GT(watch.taps, 1) << "no fighter was tapped";
  }
  Keep();

  // The menu: both pages, an info card, the upgrade tree, the reward chest of a new stage.
  rt.reset();
  RemoveStore();
  beforeLoading = [] {
    Player::SetStage(5);
    Player::SetStageRewardCollected(5);
    Player::SetGems(500);
  };
  Start(Profile::Menu);
  beforeLoading = nullptr;
  KeepWhile("wait 1\nwait 2");
  for (const char* lines : {"click UpgradeTab\nwait 0.3", "click Card_basic_ship_1\nwait 0.3",
                            "click InfoCloseButton\nwait 0.6", "click UpgradeTreeButton\nwait 0.3",
                            "click TreeSlot0\nwait 0.3"}) {
    std::istringstream first(lines);
    std::string click;
    std::getline(first, click);
    const std::string name = click.substr(6);
    ASSERT_TRUE(Shown(Dump(), name)) << name << " is not shown";
    Play(lines);
    Keep();
  }
  // A new stage's pieces in the reward chest.
  rt.reset();
  RemoveStore();
  beforeLoading = [] {
    Player::SetStage(5);
    Player::SetStageRewardCollected(4);
  };
  Start(Profile::Menu);
  beforeLoading = nullptr;
  KeepWhile("wait 1\nwait 2");

  // What the dumps wrote, by key, and the top-level keys each scene wrote with a value.
  std::set<Key> written;
  std::map<std::string, std::set<std::string>> sceneTop;  // scene -> keys with a value
  std::map<std::string, int> sceneDumps;
  for (const json& dump : seen) {
    Collect(dump, "", written);
    const std::string scene = dump["scene"].get<std::string>();
    ++sceneDumps[scene];
    for (auto it = dump.begin(); it != dump.end(); ++it)
      if (!it.value().is_null()) sceneTop[scene].insert(it.key());
  }
  for (const char* scene : {"Loading", "Game", "Menu"})
    ASSERT_GT(sceneDumps[scene], 0) << "no dump of the scene " << scene;

  auto listed = [&page](const Key& k) {
    for (const Key& p : page.keys)
      if (p.first == k.first && Names(p.second, k.second)) return true;
    return false;
  };
  for (const Key& k : written)
    EXPECT_TRUE(listed(k)) << "the dump writes " << (k.first.empty() ? "" : k.first + ".")
                           << k.second << ", which docs/dump.md does not list there";
  for (const Key& p : page.keys) {
    bool found = false;
    for (const Key& k : written) found = found || (p.first == k.first && Names(p.second, k.second));
    EXPECT_TRUE(found) << "docs/dump.md lists " << (p.first.empty() ? "" : p.first + ".")
                       << p.second << ", which no dump wrote";
  }
  // Top-level keys: under "Always present" when every scene writes them, else under the scene.
  for (const auto& [key, section] : page.topSection) {
    if (section != "always") continue;
    for (const auto& [scene, keys] : sceneTop)
      EXPECT_TRUE(keys.count(key))
          << key << " is listed as always present, but the " << scene << " scene does not write it";
  }
  for (const auto& [scene, keys] : sceneTop)
    for (const std::string& key : keys) {
      const auto at = page.topSection.find(key);
      if (at == page.topSection.end()) continue;  // reported above
      bool everywhere = true;
      for (const auto& [other, otherKeys] : sceneTop)
        everywhere = everywhere && otherKeys.count(key);
      if (everywhere)
        EXPECT_EQ(at->second, "always") << key << " is written in every scene";
      else
        EXPECT_EQ(at->second, scene) << key << " is written in the " << scene << " scene";
    }
}

}  // namespace

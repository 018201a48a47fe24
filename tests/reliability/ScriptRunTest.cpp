// Scripts run by the game binary as a script writer runs them: a bad line stops the run with a
// message and exit code 3, a file that cannot be written with exit code 4 (and no cut-off file),
// and "screen" points are the pixels of a screenshot, counted from the top.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameRun.h"
#include "store/StoreTestUtil.h"

using nlohmann::json;

namespace {

std::vector<json> Dumps(const std::string& out) {
  std::vector<json> dumps;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
  return dumps;
}

TEST(ScriptRun, BadLinesAndUnwritableFilesEndTheRunWithTheirOwnCodes) {
  storetest::TempDir dir;
  struct Case {
    std::string line;
    int code;
    std::string says;
  };
  const std::vector<Case> cases = {
      {"wait 1e9", 3, "stdin:2: wait needs a number of seconds from 0 to 600"},
      {"wait 1e20", 3, "stdin:2: wait needs a number of seconds"},
      {"drag 0 0 1 1 1e8", 3, "stdin:2: a drag lasts from 0 to 60 seconds"},
      {"tap 0 0 0", 3, "stdin:2: expected X Y, or X Y screen, and nothing more"},
      {"key banana", 3, "stdin:2: no key called banana"},
      {"tap 100000 0 screen", 3, "is off the 540x960 screen"},
      {"fly away", 3, "stdin:2: unknown command"},
      {"screenshot /dev/full", 4, "cannot write /dev/full"},
      {"dump /dev/full", 4, "cannot write /dev/full"},
      {"screenshot " + dir.Path().string(), 4, "cannot write " + dir.Path().string()},
      {"dump " + dir.File("no/such/folder/state.json"), 4, "cannot write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    gamerun::Result r =
        gamerun::Run({"--headless", "--script", "-", "--data-dir", dir.File("data")},
                     "wait 0.5\n" + c.line + "\ndump\nquit\n");
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(Dumps(r.out).empty()) << "the line after the bad one never ran";
  }
}

// A script saved by an editor that starts it with a UTF-8 byte-order mark runs as it reads.
TEST(ScriptRun, AByteOrderMarkBeforeTheFirstLineIsAccepted) {
  storetest::TempDir dir;
  storetest::WriteFile(dir.File("bom.script"), "\xEF\xBB\xBFwait 0.5\r\ndump\r\nquit\r\n");
  gamerun::Result r = gamerun::Run(
      {"--headless", "--script", dir.File("bom.script"), "--data-dir", dir.File("data")});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(Dumps(r.out).size(), 1u);
  // Only at the very start: further on it is text like any other.
  r = gamerun::Run({"--headless", "--script", "-", "--data-dir", dir.File("data")},
                   "wait 0.5\n\xEF\xBB\xBFquit\n");
  EXPECT_EQ(r.code, 3) << r.err;
  EXPECT_NE(r.err.find("stdin:2: unknown command"), std::string::npos) << r.err;
}

// A huge name or a line that never ends is refused in a few hundred characters of message,
// with the script's own text cut and ending in "...", never echoed whole to the terminal.
TEST(ScriptRun, HugeNamesAndEndlessLinesAreEchoedCutShort) {
  storetest::TempDir dir;
  const std::string huge(60000, 'a');
  std::string accents;
  for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";  // e with an acute accent, two bytes
  struct Case {
    std::string what, input, says;
  };
  const std::vector<Case> cases = {
      {"a key name of 60000 letters", "key " + huge + "\n", "stdin:2: no key called aaaa"},
      {"a button name of 60000 letters", "click " + huge + "\n", "stdin:2: no button called aaaa"},
      {"a name of two-byte letters", "key " + accents + "\n", "no key called \xC3\xA9"},
      {"a line of 100 KiB with no line end", std::string(100 << 10, 'x'),
       "stdin:2: a line longer than 64 KiB"},
      {"a stream of zero bytes", std::string(100 << 10, '\0'),
       "stdin:2: a line longer than 64 KiB"},
      {"an escape sequence", "key \x1b[2J\n", "no key called \\x1B[2J"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gamerun::Result r = gamerun::Run(
        {"--headless", "--script", "-", "--data-dir", dir.File("data")}, "wait 0.5\n" + c.input);
    EXPECT_EQ(r.code, 3) << r.err.substr(0, 2000);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err.substr(0, 2000);
    EXPECT_LT(r.err.size(), 1000u);
    EXPECT_EQ(r.err.find('\0'), std::string::npos);
    EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "no terminal control reaches stderr";
    // A cut never splits a two-byte letter: before "..." comes a whole one.
    if (c.what == "a name of two-byte letters") {
      EXPECT_NE(r.err.find("\xC3\xA9..."), std::string::npos) << r.err;
    } else if (c.what != "an escape sequence") {
      EXPECT_NE(r.err.find("...\""), std::string::npos) << r.err;
    }
  }
}

// The disk fills while the picture is written: the run fails, and no cut-off PNG is left.
TEST(ScriptRun, AScreenshotOnADiskThatFillsMidWriteFailsAndLeavesNoFile) {
  storetest::TempDir dir;
  const std::string shot = dir.File("shot.png");
  // The data folder is made first, so the store's own small writes fit under the limit.
  ASSERT_EQ(gamerun::Run({"--headless", "--script", "-", "--data-dir", dir.File("data")},
                         "wait 0.5\nquit\n")
                .code,
            0);
  gamerun::Result r =
      gamerun::Run({"--headless", "--script", "-", "--data-dir", dir.File("data")},
                   "wait 0.5\nscreenshot " + shot + "\nquit\n", /*fileSizeLimit=*/40000);
  EXPECT_EQ(r.code, 4) << r.err;
  EXPECT_NE(r.err.find("cannot write " + shot), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(shot));
  r = gamerun::Run({"--headless", "--script", "-", "--data-dir", dir.File("data")},
                   "wait 0.5\nscreenshot " + shot + "\nquit\n");
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_GT(std::filesystem::file_size(shot), 40000u);
}

// The disk fills while a recording asked for by name is written: the run says so and fails (4)
// instead of ending as if the recording were whole.
TEST(ScriptRun, ARecordingOnADiskThatFillsMidRunFailsTheRun) {
  storetest::TempDir dir;
  const std::string data = dir.File("data"), recording = dir.File("run.ffrec");
  ASSERT_EQ(
      gamerun::Run({"--headless", "--script", "-", "--data-dir", data}, "wait 0.5\nquit\n").code,
      0);
  std::string drags;
  for (int i = 0; i < 40; ++i) drags += "drag 0 -3 0 1 1\n";  // a recording of about 48 KB
  const std::string script = "wait 2\n" + drags + "wait 5\nquit\n";
  gamerun::Result r = gamerun::Run(
      {"--headless", "--script", "-", "--data-dir", data, "--record", recording}, script,
      /*fileSizeLimit=*/30000);
  EXPECT_EQ(r.code, 4) << r.err;
  EXPECT_NE(r.err.find("cannot write the recording " + recording), std::string::npos) << r.err;
  r = gamerun::Run({"--headless", "--script", "-", "--data-dir", data, "--record", recording},
                   script);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_GT(std::filesystem::file_size(recording), 30000u);
}

// A button's "screen" position in the dump is the pixel of the screenshot where it is drawn,
// and a "screen" tap there presses it.
TEST(ScriptRun, ScreenPointsArePixelsOfTheScreenshotCountedFromTheTop) {
  storetest::TempDir dir;
  const std::string shot = dir.File("loading.png");
  gamerun::Result r = gamerun::Run({"--headless", "--script", "-", "--data-dir", dir.File("data")},
                                   "wait 2.5\ndump\nscreenshot " + shot + "\nquit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  std::vector<json> dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 1u);
  // The new player's welcome card: its button, drawn in the game's green.
  json button;
  for (const json& b : dumps[0]["buttons"])
    if (b["name"] != "SettingsButton") button = b;
  ASSERT_FALSE(button.is_null()) << dumps[0]["buttons"];
  int w = 0, h = 0, n = 0;
  unsigned char* png = stbi_load(shot.c_str(), &w, &h, &n, 4);
  ASSERT_NE(png, nullptr);
  // Mostly green beside the point (the label's letters in the middle are white).
  auto green = [&](int cx, int cy) {
    int count = 0, all = 0;
    for (int y = std::max(0, cy - 8); y <= std::min(h - 1, cy + 8); ++y)
      for (int x = std::max(0, cx - 110); x <= std::max(0, cx - 90); ++x, ++all) {
        const unsigned char* p = png + (size_t(y) * w + x) * 4;
        count += p[1] > p[0] + 40 && p[1] > p[2] + 40;
      }
    return count * 2 > all;
  };
  const int x = button["screen"][0], y = button["screen"][1];
  ASSERT_GE(y, 0);
  ASSERT_LT(y, h);
  EXPECT_TRUE(green(x, y)) << button;
  EXPECT_FALSE(green(x, h - 1 - y)) << "counted from the bottom it would miss";
  stbi_image_free(png);

  // A tap at that pixel closes the card, as a click on the button does.
  const std::string name = button["name"];
  r = gamerun::Run({"--headless", "--script", "-", "--data-dir", dir.File("data2")},
                   "wait 2.5\ntap " + std::to_string(x) + " " + std::to_string(y) +
                       " screen\nwait 1\ndump\nquit\n");
  ASSERT_EQ(r.code, 0) << r.err;
  dumps = Dumps(r.out);
  ASSERT_EQ(dumps.size(), 1u);
  for (const json& b : dumps[0]["buttons"]) EXPECT_NE(b["name"], name) << "the card is closed";
}

}  // namespace

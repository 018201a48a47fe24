// The command line as a player or a script writer types it: every kind of bad input gets a
// message and its own exit code (2 the command line, 4 a file that cannot be read), never a run
// that does nothing or a code that depends on which option was wrong.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "GameRun.h"
#include "store/StoreTestUtil.h"

namespace {

struct BadLine {
  std::vector<std::string> args;
  int code;
  std::string says;  // part of the message on standard error
};

TEST(CommandLine, EveryKindOfBadInputHasItsExitCodeAndAMessage) {
  storetest::TempDir dir;
  const std::string data = dir.File("data");
  storetest::WriteFile(dir.File("script"), "quit\n");
  const std::vector<BadLine> cases = {
      {{"--no-such-option"}, 2, "--no-such-option"},
      {{"--seed", "abc"}, 2, "--seed"},
      {{"--seed", "-1"}, 2, "--seed"},
      {{"--seed", "99999999999999999999999"}, 2, "--seed"},
      {{"--window", "5x5"}, 2, "--window"},
      {{"--window", "100000x100000"}, 2, "--window"},
      {{"--frames", "-3", "--headless"}, 2, "--frames"},
      {{"--frames", "many", "--headless"}, 2, "--frames"},
      {{"--ready-delay", "nan"}, 2, "--ready-delay"},
      {{"--ready-delay", "-1"}, 2, "--ready-delay"},
      {{"--headless"}, 2, "--headless needs"},
      {{"--headless", "--script"}, 2, "--script"},
      {{"--headless", "--script", dir.Path().string()}, 4, "is a folder"},
      {{"--headless", "--script", dir.File("missing")}, 4, "no file"},
      {{"--font", dir.Path().string(), "--headless", "--frames", "1"}, 4, "--font"},
  };
  for (const BadLine& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    std::vector<std::string> args = {"--data-dir", data};
    args.insert(args.end(), c.args.begin(), c.args.end());
    gamerun::Result r = gamerun::Run(args);
    EXPECT_EQ(r.code, c.code) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
  }
  gamerun::Result help = gamerun::Run({"--help"});
  EXPECT_EQ(help.code, 0);
  for (const char* says : {"Exit codes", "--dev", "at most 600 seconds", "from the top"})
    EXPECT_NE(help.out.find(says), std::string::npos) << says;
}

// With no font the game could draw its text with, it says so and stops with 1 rather than run
// with blank labels; a font given by name still works when fontconfig lists none.
TEST(CommandLine, WithoutAnyUsableFontTheGameSaysSoAndExitsWithOne) {
  storetest::TempDir dir;
  storetest::WriteFile(dir.File("fonts.conf"),
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                       "<fontconfig><cachedir>" + dir.File("cache") + "</cachedir></fontconfig>\n");
  storetest::WriteFile(dir.File("not-a-font.ttf"), "this is no font\n");
  const char* fontEnv = std::getenv("FLEETFORGE_FONT");
  const std::string savedFont = fontEnv ? fontEnv : "";
  const char* fcEnv = std::getenv("FONTCONFIG_FILE");
  const std::string savedFc = fcEnv ? fcEnv : "";
  unsetenv("FLEETFORGE_FONT");
  setenv("FONTCONFIG_FILE", dir.File("fonts.conf").c_str(), 1);
  const std::vector<std::string> run = {"--data-dir", dir.File("data"), "--headless", "--frames", "2"};
  gamerun::Result none = gamerun::Run(run);
  std::vector<std::string> bad = run;
  bad.insert(bad.end(), {"--font", dir.File("not-a-font.ttf")});
  gamerun::Result notAFont = gamerun::Run(bad);
  std::vector<std::string> given = run;
  given.insert(given.end(), {"--font", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  const bool haveDejaVu = std::filesystem::exists(given.back());
  gamerun::Result named = haveDejaVu ? gamerun::Run(given) : gamerun::Result{0, "", ""};
  if (savedFc.empty()) unsetenv("FONTCONFIG_FILE");
  else setenv("FONTCONFIG_FILE", savedFc.c_str(), 1);
  if (!savedFont.empty()) setenv("FLEETFORGE_FONT", savedFont.c_str(), 1);

  EXPECT_EQ(none.code, 1) << none.err;
  EXPECT_NE(none.err.find("no usable font"), std::string::npos) << none.err;
  EXPECT_EQ(notAFont.code, 1) << notAFont.err;
  EXPECT_NE(notAFont.err.find("no usable font"), std::string::npos) << notAFont.err;
  EXPECT_EQ(named.code, 0) << named.err;
}

int StripPieces(const std::string& out) {
  std::istringstream lines(out);
  int count = -1;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{') count = int(nlohmann::json::parse(line)["inventory"].size());
  return count;
}

// The free pieces of the development key come only with --dev.
TEST(CommandLine, TheDevelopmentKeyWorksOnlyWithDev) {
  const std::string script = "wait 3\nkey z\nwait 0.5\ndump\nquit\n";
  int pieces[2] = {-1, -1};
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "no --dev");
    storetest::TempDir dir;
    std::vector<std::string> args = {"--headless", "--script", "-", "--data-dir",
                                     dir.File("data"), "--seed", "3"};
    if (dev) args.push_back("--dev");
    gamerun::Result r = gamerun::Run(args, script);
    ASSERT_EQ(r.code, 0) << r.err;
    pieces[dev] = StripPieces(r.out);
  }
  EXPECT_GE(pieces[0], 0);
  EXPECT_EQ(pieces[1], pieces[0] + 3);  // three random pieces more in the strip
}

}  // namespace

// The command line as a player or a script writer types it: every kind of bad input gets a
// message and its own exit code (2 the command line, 4 a file that cannot be read), never a run
// that does nothing, hangs, or a code that depends on which option was wrong.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A file of `bytes` that takes no room on the disk (a hole).
void SparseFile(const std::string& path, off_t bytes) {
  storetest::WriteFile(path, "");
  ASSERT_EQ(truncate(path.c_str(), bytes), 0) << path;
}

TEST(CommandLine, EveryKindOfBadInputHasItsExitCodeAndAMessage) {
  storetest::TempDir dir;
  const std::string data = dir.File("data");
  storetest::WriteFile(dir.File("script"), "quit\n");
  // A named pipe that nobody writes to: opening it to read would wait for ever.
  const std::string pipe = dir.File("pipe");
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  SparseFile(dir.File("big.script"), 17 << 20);
  SparseFile(dir.File("big.ttf"), 65 << 20);
  SparseFile(dir.File("big.ffrec"), 129 << 20);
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
      // Numbers too large for any counter are refused, however they are written.
      {{"--frames", "99999999999999999999", "--headless"}, 2, "--frames wants a number of frames"},
      {{"--frames", "1e20", "--headless"}, 2, "--frames"},
      {{"--frames", "0x10", "--headless"}, 2, "--frames"},
      {{"--icon-size", "4294967312", "--paint-icon", dir.File("icon.png")}, 2, "--icon-size"},
      {{"--monkey", "99999999999999999999"}, 2, "--monkey"},
      // Files that never end, that wait for a writer, or that are far too big: said at once,
      // nothing read.
      {{"--headless", "--script", "/dev/zero"},
       4,
       "--script: /dev/zero is a device, not a file (--script - reads standard input)"},
      {{"--headless", "--script", pipe}, 4, pipe + " is a named pipe, not a file"},
      {{"--headless", "--script", dir.File("big.script")},
       4,
       "big.script is 17 MiB; a script is read up to 16 MiB"},
      {{"--font", pipe, "--headless", "--frames", "1"}, 4, "--font: " + pipe + " is a named pipe"},
      {{"--font", "/dev/zero", "--headless", "--frames", "1"}, 4, "--font: /dev/zero is a device"},
      {{"--font", dir.File("big.ttf"), "--headless", "--frames", "1"},
       4,
       "big.ttf is 65 MiB; a font is read up to 64 MiB"},
      {{"--replay", "/dev/urandom"}, 4, "--replay: /dev/urandom is a device, not a file"},
      {{"--replay", "/dev/zero"}, 4, "--replay: /dev/zero is a device, not a file"},
      {{"--replay", pipe}, 4, "--replay: " + pipe + " is a named pipe, not a file"},
      {{"--replay", dir.File("big.ffrec")},
       4,
       "big.ffrec is 129 MiB; a recording is read up to 128 MiB"},
      // A recording that cannot be written fails the run, whatever played.
      {{"--headless", "--frames", "1", "--record", "/dev/full"},
       4,
       "cannot write the recording /dev/full: No space left on device"},
      {{"--monkey", "10", "--record", "/dev/full"}, 4, "cannot write the recording /dev/full"},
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
  for (const char* says : {"Exit codes", "--dev", "at most 600 seconds", "from the top",
                           "a script file up to 16 MiB", "a recording up to 128 MiB"})
    EXPECT_NE(help.out.find(says), std::string::npos) << says;
}

// With no font the game could draw its text with, it says so and stops with 1 rather than run
// with blank labels; a font given by name still works when fontconfig lists none.
TEST(CommandLine, WithoutAnyUsableFontTheGameSaysSoAndExitsWithOne) {
  storetest::TempDir dir;
  storetest::WriteFile(dir.File("fonts.conf"),
                       "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                       "<fontconfig><cachedir>" +
                           dir.File("cache") + "</cachedir></fontconfig>\n");
  storetest::WriteFile(dir.File("not-a-font.ttf"), "this is no font\n");
  const char* fontEnv = std::getenv("FLEETFORGE_FONT");
  const std::string savedFont = fontEnv ? fontEnv : "";
  const char* fcEnv = std::getenv("FONTCONFIG_FILE");
  const std::string savedFc = fcEnv ? fcEnv : "";
  unsetenv("FLEETFORGE_FONT");
  setenv("FONTCONFIG_FILE", dir.File("fonts.conf").c_str(), 1);
  const std::vector<std::string> run = {"--data-dir", dir.File("data"), "--headless", "--frames",
                                        "2"};
  gamerun::Result none = gamerun::Run(run);
  std::vector<std::string> bad = run;
  bad.insert(bad.end(), {"--font", dir.File("not-a-font.ttf")});
  gamerun::Result notAFont = gamerun::Run(bad);
  std::vector<std::string> given = run;
  given.insert(given.end(), {"--font", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"});
  const bool haveDejaVu = std::filesystem::exists(given.back());
  gamerun::Result named = haveDejaVu ? gamerun::Run(given) : gamerun::Result{0, "", ""};
  if (savedFc.empty())
    unsetenv("FONTCONFIG_FILE");
  else
    setenv("FONTCONFIG_FILE", savedFc.c_str(), 1);
  if (!savedFont.empty()) setenv("FLEETFORGE_FONT", savedFont.c_str(), 1);

  EXPECT_EQ(none.code, 1) << none.err;
  EXPECT_NE(none.err.find("no usable font"), std::string::npos) << none.err;
  EXPECT_EQ(notAFont.code, 1) << notAFont.err;
  EXPECT_NE(notAFont.err.find("no usable font"), std::string::npos) << notAFont.err;
  EXPECT_EQ(named.code, 0) << named.err;
}

// Where the saved progress would go without --data-dir, as --help says it.
std::string DefaultDataDir(const gamerun::Result& help) {
  const std::string marker = "(default: ";
  const size_t at = help.out.find(marker, help.out.find("--data-dir"));
  if (at == std::string::npos) return "";
  const size_t end = help.out.find(')', at);
  return help.out.substr(at + marker.size(), end - at - marker.size());
}

// Without HOME the progress goes to the home the password database names, never into the
// folder the game was started from; with no home at all the game refuses to start (1) and says
// how to choose a folder. A relative XDG_DATA_HOME is ignored as well.
TEST(CommandLine, WithoutAHomeTheProgressNeverLandsInTheStartFolder) {
  storetest::TempDir dir;
  const std::string start = dir.Path().string();
  const passwd* me = getpwuid(getuid());
  ASSERT_NE(me, nullptr);
  auto noHome = [&start] {
    unsetenv("HOME");
    setenv("XDG_DATA_HOME", "relative/data", 1);
    if (chdir(start.c_str()) != 0) _exit(126);
  };
  gamerun::Result help = gamerun::Run({"--help"}, "", -1, noHome);
  ASSERT_EQ(help.code, 0);
  EXPECT_EQ(DefaultDataDir(help), std::string(me->pw_dir) + "/.local/share/fleetforge");

  // A user the password database does not know (only root can become one).
  if (geteuid() != 0) GTEST_SKIP() << "becoming a user with no home needs root";
  uid_t stranger = 54321;
  while (getpwuid(stranger)) ++stranger;
  ASSERT_EQ(chmod(start.c_str(), 0777), 0);
  gamerun::Result r = gamerun::Run({"--headless", "--frames", "1"}, "", -1, [&] {
    noHome();
    if (setgid(stranger) != 0 || setuid(stranger) != 0) _exit(125);
  });
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_NE(r.err.find("there is no home folder to keep the progress in"), std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("--data-dir"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_empty(start)) << "nothing is written where the game started";
}

// A plain file where the data folder (or a folder above it) should be: no progress was read
// from it and none can be kept, the message says so, and the run fails (4) instead of playing on
// as if all were well; the file is left as it was. The tool that plays by itself is held to the
// same.
TEST(CommandLine, ADataFolderThatIsAFileFailsTheRunWithATrueSentence) {
  storetest::TempDir dir;
  const std::string notAFolder = dir.File("progress");
  storetest::WriteFile(notAFolder, "my notes\n");
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--script", "-", "--data-dir", notAFolder},
       "the data folder " + notAFolder + " is a file, not a folder"},
      {{"--headless", "--script", "-", "--data-dir", notAFolder + "/saves"},
       "the data folder " + notAFolder + "/saves cannot be made: " + notAFolder +
           " is a file, not a folder"},
      {{"--dump-data", "--data-dir", notAFolder}, "is a file, not a folder"},
      {{"autoplay", "--data-dir", notAFolder}, "is a file, not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back() + " " + c.args.front());
    gamerun::Result r = gamerun::Run(c.args, "wait 1\ndump\nquit\n");
    EXPECT_EQ(r.code, 4) << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("choose another folder with --data-dir"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("is read"), std::string::npos) << "no claim that progress was read";
    EXPECT_TRUE(r.out.empty()) << "nothing was played: " << r.out;
    EXPECT_EQ(storetest::ReadFile(notAFolder), "my notes\n");
  }
}

int StripPieces(const std::string& out) {
  std::istringstream lines(out);
  int count = -1;
  for (std::string line; std::getline(lines, line);)
    if (!line.empty() && line[0] == '{')
      count = int(nlohmann::json::parse(line)["inventory"].size());
  return count;
}

// The free pieces of the development key come only with --dev.
TEST(CommandLine, TheDevelopmentKeyWorksOnlyWithDev) {
  const std::string script = "wait 3\nkey z\nwait 0.5\ndump\nquit\n";
  int pieces[2] = {-1, -1};
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "--dev" : "no --dev");
    storetest::TempDir dir;
    std::vector<std::string> args = {"--headless",     "--script", "-", "--data-dir",
                                     dir.File("data"), "--seed",   "3"};
    if (dev) args.push_back("--dev");
    gamerun::Result r = gamerun::Run(args, script);
    ASSERT_EQ(r.code, 0) << r.err;
    pieces[dev] = StripPieces(r.out);
  }
  EXPECT_GE(pieces[0], 0);
  EXPECT_EQ(pieces[1], pieces[0] + 3);  // three random pieces more in the strip
}

}  // namespace

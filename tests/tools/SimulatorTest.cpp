// The balance simulator: seeded runs in worker processes give one table whatever the number of
// workers, in the three forms it writes; and the command line's checks of its options.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "Tools/Simulator.h"

namespace {

tools::Simulation Simulated(int jobs, uint64_t seed, tools::ProfileKind profile = tools::ProfileKind::Fresh) {
  tools::SimulationOptions o{.firstStage = 0, .lastStage = 4, .runs = 2, .profile = profile,
                             .seed = seed, .jobs = jobs};
  tools::Simulation s;
  std::string error;
  EXPECT_TRUE(tools::Simulate(o, s, error)) << error;
  return s;
}

TEST(Simulator, OneSeedGivesOneTableWhateverTheWorkers) {
  const tools::Simulation a = Simulated(3, 11), b = Simulated(1, 11);
  ASSERT_EQ(a.stages.size(), 5u);
  EXPECT_EQ(tools::FormatTable(a), tools::FormatTable(b));
  EXPECT_EQ(tools::FormatCsv(a), tools::FormatCsv(b));
  EXPECT_EQ(tools::FormatJson(a), tools::FormatJson(b));
  // Another seed plays other runs.
  EXPECT_NE(tools::FormatJson(Simulated(3, 12)), tools::FormatJson(a));

  // What the table says holds together: the first stage is won, stage 4 ends with a boss.
  EXPECT_EQ(a.stages[0].winRate, 1.0) << tools::FormatTable(a);
  EXPECT_TRUE(a.stages[4].boss);
  EXPECT_EQ(a.stages[4].waves, 8);
  for (const tools::StageSummary& st : a.stages) {
    SCOPED_TRACE(st.stage);
    EXPECT_EQ(st.runs, 2);
    EXPECT_EQ(st.stuck, 0);
    EXPECT_LE(st.wavesCleared, st.wavesReached);
    EXPECT_LE(st.wavesReached, st.waves);
    EXPECT_GE(st.coins, 10) << "the starting coins at least";
    EXPECT_GE(st.gems, 1) << "every ending pays";
    EXPECT_GT(st.piecesPerLaunch, 1) << "a ship and its crew";
  }
}

TEST(Simulator, APlayedProfileIsStrongerThanAFreshOneOnTheSameStage) {
  tools::SimulationOptions o{.firstStage = 6, .lastStage = 6, .runs = 3, .seed = 2, .jobs = 3};
  tools::Simulation fresh, played;
  std::string error;
  ASSERT_TRUE(tools::Simulate(o, fresh, error)) << error;
  o.profile = tools::ProfileKind::Played;
  ASSERT_TRUE(tools::Simulate(o, played, error)) << error;
  EXPECT_GE(played.stages[0].wavesCleared, fresh.stages[0].wavesCleared)
      << tools::FormatTable(fresh) << tools::FormatTable(played);
}

TEST(Simulator, WritesCsvJsonAndAPlotOfTheWinRate) {
  const tools::Simulation s = Simulated(2, 5);
  const std::string csv = tools::FormatCsv(s);
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 6) << "a header and a row per stage";
  EXPECT_EQ(csv.rfind("stage,boss,waves,runs,wins,win_rate,", 0), 0u);
  const nlohmann::json doc = nlohmann::json::parse(tools::FormatJson(s));
  EXPECT_EQ(doc["stages"].size(), 5u);
  EXPECT_EQ(doc["stages"][4]["boss"], true);
  EXPECT_EQ(doc["seed"], 5);

  const auto png = std::filesystem::temp_directory_path() / ("ff-sim-" + std::to_string(getpid()) + ".png");
  ASSERT_TRUE(tools::PlotWinRate(s, png.string()));
  std::ifstream in(png, std::ios::binary);
  std::array<char, 8> head{};
  in.read(head.data(), 8);
  EXPECT_EQ(std::string(head.data() + 1, 3), "PNG");
  std::filesystem::remove(png);
  EXPECT_FALSE(tools::PlotWinRate(s, "/nonexistent-folder/plot.png"));
}

// The command line: bad values stop with exit code 2 and a message naming the option.
TEST(Simulator, TheCommandLineRefusesBadValuesWithAClearMessage) {
  struct Case {
    const char* args;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {"simulate --stages 5-2", 2, "--stages"},
      {"simulate --stages x", 2, "--stages"},
      {"simulate --runs 0", 2, "--runs"},
      {"simulate --profile old", 2, "fresh or played"},
      {"simulate --jobs -1", 2, "--jobs"},
      {"simulate --seed 1.5", 2, "--seed"},
      {"simulate --stages 0 --runs 1 --csv /nonexistent-folder/t.csv", 4, "cannot write"},
      {"autoplay --stages 0", 2, "--stages"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string cmd = std::string(FLEETFORGE_BINARY) + " " + c.args + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = pclose(p);
    EXPECT_EQ(WEXITSTATUS(status), c.code) << out;
    EXPECT_NE(out.find(c.says), std::string::npos) << out;
  }
}

// `autoplay` plays on the saved progress, from a new player's guided first battle on: a second call
// goes on where the first stopped.
TEST(Simulator, AutoplayPlaysStagesInARowOnTheSavedProgress) {
  const auto dir = std::filesystem::temp_directory_path() / ("ff-autoplay-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  auto play = [&dir](int stages) {
    const std::string cmd = std::string(FLEETFORGE_BINARY) + " autoplay --seed 1 --stages " +
                            std::to_string(stages) + " --data-dir " + dir.string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    EXPECT_EQ(WEXITSTATUS(pclose(p)), 0) << out;
    return out;
  };
  const std::string first = play(1);
  EXPECT_NE(first.find("     0    won        2/2     13     12"), std::string::npos)
      << "a new profile plays the guided first battle: " << first;
  const std::string second = play(1);
  EXPECT_NE(second.find("\n     1 "), std::string::npos) << "the next stage: " << second;
  std::filesystem::remove_all(dir);
}

}  // namespace

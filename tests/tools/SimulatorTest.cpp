// The balance simulator: seeded runs in worker processes give one table whatever the number of
// workers, in the three forms it writes; and the command line's checks of its options.
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "devtools/Simulator.h"

namespace {

tools::Simulation Simulated(int jobs, uint64_t seed,
                            tools::ProfileKind profile = tools::ProfileKind::Fresh) {
  tools::SimulationOptions o{
      .firstStage = 0, .lastStage = 4, .runs = 2, .profile = profile, .seed = seed, .jobs = jobs};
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
  // One set of field names and one set of numbers: each CSV cell is the JSON field of its
  // column, and both are rounded as the table shows them.
  std::istringstream lines(csv);
  std::string headerLine, rowLine;
  std::getline(lines, headerLine);
  for (size_t stage = 0; std::getline(lines, rowLine); ++stage) {
    std::istringstream names(headerLine), cells(rowLine);
    std::string name, cell;
    size_t fields = 0;
    while (std::getline(names, name, ',') && std::getline(cells, cell, ',')) {
      SCOPED_TRACE(name);
      ++fields;
      ASSERT_TRUE(doc["stages"][stage].contains(name));
      const nlohmann::json& v = doc["stages"][stage][name];
      EXPECT_DOUBLE_EQ(v.is_boolean() ? double(v.get<bool>()) : v.get<double>(), std::stod(cell));
    }
    EXPECT_EQ(fields, doc["stages"][stage].size()) << "the JSON has fields the CSV lacks";
  }
  const double rate = doc["stages"][0]["win_rate"].get<double>() * 100;
  EXPECT_NEAR(rate, std::round(rate * 10) / 10, 1e-9) << "the win rate as the table's percentage";

  const auto png =
      std::filesystem::temp_directory_path() / ("ff-sim-" + std::to_string(getpid()) + ".png");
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
      {"autoplay --stages 3-1", 2, "--stages"},
      {"autoplay --stages 1-x", 2, "--stages"},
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
// goes on where the first stopped. Its --stages is a range of stages, as simulate's, and must
// begin at the saved progress's stage.
TEST(Simulator, AutoplayPlaysStagesInARowOnTheSavedProgress) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("ff-autoplay-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  auto play = [&dir](const std::string& stages, int code) {
    const std::string cmd = std::string(FLEETFORGE_BINARY) + " autoplay --seed 1 " + stages +
                            " --data-dir " + dir.string() + " 2>&1";
    FILE* p = popen(cmd.c_str(), "r");
    std::string out;
    char buf[512];
    while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    EXPECT_EQ(WEXITSTATUS(pclose(p)), code) << out;
    return out;
  };
  const std::string first = play("", 0);
  EXPECT_NE(first.find("     0    won        2/2     13     12"), std::string::npos)
      << "a new profile plays the guided first battle: " << first;
  const std::string ahead = play("--stages 4-6", 2);
  EXPECT_NE(ahead.find("stands at stage 1"), std::string::npos) << ahead;
  const std::string second = play("--stages 1-2", 0);
  EXPECT_NE(second.find("\n     1 "), std::string::npos) << "the next stage: " << second;
  EXPECT_TRUE(second.find("\n     2 ") != std::string::npos ||
              second.find("stage 1 was lost") != std::string::npos)
      << "stage 2 follows a won stage 1, and a lost one ends the run: " << second;
  std::filesystem::remove_all(dir);
}

// The default number of workers: the CPUs the process may use, cut to its CPU quota.
TEST(Simulator, WorkersFollowTheAffinityAndTheCpuQuota) {
  EXPECT_EQ(tools::CpuQuota("max 100000"), std::nullopt);
  EXPECT_EQ(tools::CpuQuota("150000 100000\n"), 1.5);
  EXPECT_EQ(tools::CpuQuota("-1 100000"), std::nullopt) << "v1: no quota";
  EXPECT_EQ(tools::CpuQuota(""), std::nullopt);
  EXPECT_EQ(tools::CpuQuota("garbage"), std::nullopt);
  EXPECT_EQ(tools::WorkersFor(15, std::nullopt), 15);
  EXPECT_EQ(tools::WorkersFor(15, 1.5), 2);
  EXPECT_EQ(tools::WorkersFor(15, 2.0), 2);
  EXPECT_EQ(tools::WorkersFor(2, 8.0), 2);
  EXPECT_EQ(tools::WorkersFor(4, 0.2), 1);
  cpu_set_t set;
  CPU_ZERO(&set);
  ASSERT_EQ(sched_getaffinity(0, sizeof set, &set), 0);
  EXPECT_GE(tools::UsableCpus(), 1);
  EXPECT_LE(tools::UsableCpus(), CPU_COUNT(&set));
}

}  // namespace

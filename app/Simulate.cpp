/*
 * Carries out the two commands that play without a person. The simulator hands the whole batch to
 * tools::Simulate, prints its table on standard output, keeps progress and timing on standard
 * error, and then writes the files that were named. The autoplayer builds a runtime on the saved
 * progress, loads the loading scene, and for each stage enters the battle, plays it, returns to
 * the menu and spends gems, stopping early at a stage that is not won.
 */
#include "app/Simulate.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "Managers/Player.h"
#include "content/sound/SoundLibrary.h"
#include "devtools/AutoPlayer.h"
#include "engine/runtime/Runtime.h"
#include "scenes/GameRuntime.h"
#include "scenes/GameSetup.h"

namespace {

constexpr int k_exitFile = 4;    // a file cannot be written
constexpr int k_exitFailed = 1;  // the runs could not be carried out
constexpr int k_exitUsage = 2;   // the command line asks for what cannot be done

// The stream is closed before it is tested, because buffered text may reach the file only then and
// a full disk would otherwise go unnoticed. A file that did not open also gives false.
bool WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  return bool(out);
}

// A bar on standard error: redrawn in place on a terminal, a line every tenth otherwise.
class ProgressBar {
 public:
  explicit ProgressBar(bool quiet) : _quiet(quiet), _tty(isatty(STDERR_FILENO)) {}
  void Show(int done, int total) {
    if (_quiet || total <= 0) return;
    // Whole-number division: of 40 runs, 7 done gives 1 and 8 gives 2, so without a terminal a
    // line appears only when the tenth changes.
    const int tenth = done * 10 / total;
    if (!_tty) {
      if (tenth == _lastTenth) return;
      _lastTenth = tenth;
      std::fprintf(stderr, "%d of %d runs (%d%%)\n", done, total, done * 100 / total);
      return;
    }
    constexpr int k_width = 40;
    // 5 of 20 runs fill 10 of the 40 cells. The carriage return draws over the previous bar, and
    // the newline comes only with the last run.
    const int filled = done * k_width / total;
    std::fprintf(stderr, "\r[%s%s] %d/%d runs %3d%%", std::string(size_t(filled), '#').c_str(),
                 std::string(size_t(k_width - filled), '.').c_str(), done, total,
                 done * 100 / total);
    if (done == total) std::fprintf(stderr, "\n");
    std::fflush(stderr);
  }

 private:
  bool _quiet, _tty;
  // Matches no tenth, so the first call prints a line even at 0 runs done.
  int _lastTenth = -1;
};

}  // namespace

int RunSimulate(SimulateCommand c) {
  ProgressBar bar(c.quiet);
  // The callback holds a reference to bar, which outlives the Simulate call that uses it.
  c.options.progress = [&bar](int done, int total) { bar.Show(done, total); };
  tools::Simulation s;
  std::string error;
  if (!tools::Simulate(c.options, s, error)) {
    std::cerr << "fleetforge simulate: " << error << "\n";
    return k_exitFailed;
  }
  std::cout << tools::FormatTable(s) << std::flush;
  const double stages = double(s.runs.size());
  // 60 worker seconds and 10 wall seconds over 20 stages print as 3.00 and 0.500.
  std::cerr << fmt::format(
      "{} stages played in {:.1f} s by {} workers: {:.2f} s per stage in one worker, {:.3f} s per "
      "stage overall\n",
      s.runs.size(), s.wallSeconds, c.options.jobs, s.workerSeconds / stages,
      s.wallSeconds / stages);
  int status = 0;
  // A failed file only sets the status, so the remaining files are still tried.
  auto write = [&status](const std::string& path, const std::string& text, const char* what) {
    if (path.empty()) return;
    if (!WriteFile(path, text)) {
      std::cerr << "fleetforge simulate: cannot write the " << what << " to " << path << "\n";
      status = k_exitFile;
    }
  };
  write(c.csvPath, tools::FormatCsv(s), "CSV");
  write(c.jsonPath, tools::FormatJson(s), "JSON");
  if (!c.plotPath.empty() && !tools::PlotWinRate(s, c.plotPath)) {
    std::cerr << "fleetforge simulate: cannot write the plot to " << c.plotPath << "\n";
    status = k_exitFile;
  }
  return status;
}

int RunAutoplay(const AutoplayCommand& c) {
  std::error_code ec;
  std::filesystem::create_directories(c.dataDir, ec);
  // Headless: nothing is drawn and nothing heard, so no sprite is painted and no tune made.
  auto rt = scenes::MakeGameRuntime(
      {.seed = c.seed,
       .storePath = (std::filesystem::path(c.dataDir) / "settings.db").string(),
       .paintSprites = false});
  sound::RegisterSoundsInBackground(/*music=*/false);
  rt->GetWorld().LoadSceneNow(k_LoadingScene);
  const int saved = Player::Stage();
  // A negative first stage means the saved stage alone; lastStage is then ignored.
  const int first = c.firstStage < 0 ? saved : c.firstStage;
  const int last = c.firstStage < 0 ? saved : c.lastStage;
  if (first != saved) {
    // The suggested range keeps the length asked for: with progress at 3, a request for 5-7
    // suggests 3 or 3-5. Nothing has been played yet.
    std::cerr << fmt::format(
        "fleetforge autoplay: the saved progress stands at stage {0}, so --stages must begin "
        "there (such as {0} or {0}-{1})\nRun fleetforge autoplay --help for the options.\n",
        saved, saved + std::max(0, last - first));
    return k_exitUsage;
  }
  tools::AutoPlayer player(*rt, c.seed);
  std::cout << "Stages counted from 0, as the saved progress counts them\n"
            << fmt::format("{:>6} {:>6} {:>10} {:>6} {:>6} {:>7}  {}\n", "stage", "result", "waves",
                           "coins", "gems", "bought", "gems left");
  for (int stage = first; stage <= last; ++stage) {
    if (!player.EnterBattle()) {
      std::cerr << "fleetforge autoplay: the battle did not open\n";
      return k_exitFailed;
    }
    const tools::StageRecord r = player.PlayStage();
    if (!player.Continue()) {
      std::cerr << fmt::format("fleetforge autoplay: stage {} could not be left for the menu\n",
                               r.stage);
      return k_exitFailed;
    }
    // Spending comes after Continue, which leaves the stage for the menu, so the gems printed
    // below are those left after the purchases.
    const tools::MenuRecord m = player.SpendGems();
    std::cout << fmt::format("{:>6} {:>6} {:>10} {:>6} {:>6} {:>7}  {}\n", r.stage,
                             r.win     ? "won"
                             : r.stuck ? "stuck"
                                       : "lost",
                             fmt::format("{}/{}", r.wavesCleared, r.waves), r.coinsEarned,
                             r.gemsEarned, m.treeSlots + m.cardLevels, Player::Gems())
              << std::flush;
    if (!r.win && stage < last) {
      // The game has a lost stage played again; the next one is not open yet.
      std::cout << fmt::format(
          "stage {} was lost: the saved progress stays at it, and stages {} "
          "to {} were not played\n",
          r.stage, stage + 1, last);
      break;
    }
  }
  // A stage lost or stuck still ends in 0: the code tells whether the stages could be carried out,
  // not whether they were won.
  return 0;
}

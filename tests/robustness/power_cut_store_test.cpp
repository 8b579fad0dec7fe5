// Power cuts of the preference store, simulated: the game's own store saves the player
// record over and over through a file layer that logs every write and sync; then, at
// seeded points of that log, the files are rebuilt as a power cut would leave them (what
// was synced, and a seeded part of what came after) and as a killed game would (everything
// written), and opened with the game's store and loader. None may be damaged or read back a
// save that was never made; a killed game loses nothing, a power cut nothing that was synced
// (the store syncs only at its checkpoints, so a cut may take back the last few saves).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "data/player_record.h"
#include "data/save_text.h"
#include "platform/preferences.h"
#include "tests/robustness/recording_vfs.h"

namespace {
namespace fs = std::filesystem;

struct Figures {
  int cuts = 0;
  int damaged = 0;    // no store, or a stored record that cannot be read
  int recovered = 0;  // opened only by keeping the file aside and reading back what could be
  int lossy = 0;      // cuts that took back a save that had been confirmed
  int mostLost = 0;   // the most saves one cut took back
  int inFlight = 0;   // cuts that kept the save under way at the moment
};

class PowerCutStore {
 public:
  explicit PowerCutStore(const fs::path& root) : root_(root) {}

  // Saves `saves` records, the n-th with n cleared classic stages, logging every change.
  void Record(int saves) {
    fs::create_directories(root_ / "live");
    RecordingVfs vfs;
    {
      eng::Preferences store(root_ / "live" / eng::Preferences::kFileName);
      ASSERT_EQ(store.state(), eng::Preferences::State::Ready);
      for (int n = 1; n <= saves; ++n) {
        PlayerRecord record;
        record.classicStagesWon = n;
        ASSERT_TRUE(store.SetString("Save", SaveTextOf(record)));
        confirmedAt_.push_back(vfs.log().size());
      }
      saveEnd_ = vfs.log().size();
    }
    log_ = vfs.log();
    // The log reaches the disk at each checkpoint, so what was checkpointed outlasts a cut.
    const auto walSyncs = std::count_if(log_.begin(), log_.end(), [](const RecordingVfs::Op& op) {
      return op.kind == RecordingVfs::Op::Kind::Sync && op.file.ends_with("-wal");
    });
    EXPECT_GE(walSyncs, saves / 600) << "the store's log is not synced at its checkpoints";
  }

  // Cuts at `cuts` seeded points of the saves and checks each copy, killed and power-cut.
  Figures Cut(int cuts, unsigned seed) {
    Figures figures;
    std::mt19937 rng(seed);
    std::uniform_int_distribution<size_t> point(confirmedAt_.front(), saveEnd_);
    for (int i = 0; i < cuts; ++i) {
      const size_t at = point(rng);
      // Saves confirmed before the cut, and those whose changes were all synced by then.
      const int confirmed = static_cast<int>(
          std::upper_bound(confirmedAt_.begin(), confirmedAt_.end(), at) - confirmedAt_.begin());
      const int synced = SyncedSaves(at);
      for (const bool killed : {true, false}) {
        SCOPED_TRACE(std::string(killed ? "killed" : "power cut") + " after " + std::to_string(at) +
                     " changes, " + std::to_string(confirmed) + " saves confirmed, " +
                     std::to_string(synced) + " synced");
        ++figures.cuts;
        const int read = OpenCopy(FilesAtCut(log_, at, killed, rng), &figures);
        if (read < 0) continue;
        EXPECT_LE(read, confirmed + 1) << "a save that was never made";
        EXPECT_GE(read, killed ? confirmed : synced) << "a save that should have lasted";
        figures.inFlight += read == confirmed + 1;
        if (read < confirmed) {
          ++figures.lossy;
          figures.mostLost = std::max(figures.mostLost, confirmed - read);
        }
      }
    }
    return figures;
  }

 private:
  // How many saves had every change of theirs to the log file synced by change `at`.
  int SyncedSaves(size_t at) const {
    size_t lastSync = 0;
    for (size_t i = 0; i < at; ++i) {
      const RecordingVfs::Op& op = log_[i];
      if (op.kind == RecordingVfs::Op::Kind::Sync && op.file.ends_with("-wal")) lastSync = i;
    }
    return static_cast<int>(std::upper_bound(confirmedAt_.begin(), confirmedAt_.end(), lastSync) -
                            confirmedAt_.begin());
  }

  // Writes the files in a fresh folder and reads the record back as the game would: the
  // cleared classic stages, or -1 when the store or the record is damaged.
  int OpenCopy(const std::map<std::string, std::string>& files, Figures* figures) {
    const fs::path folder = root_ / ("cut" + std::to_string(copies_++));
    fs::create_directories(folder);
    for (const auto& [path, bytes] : files) {
      std::ofstream(folder / fs::path(path).filename(), std::ios::binary) << bytes;
    }
    eng::Preferences store(folder / eng::Preferences::kFileName);
    int read = -1;
    if (store.state() == eng::Preferences::State::Recovered) ++figures->recovered;
    if (store.state() == eng::Preferences::State::Ready && !store.HasKey("Save")) {
      read = 0;  // the cut took back every save: a new player, but no damage
    } else if (store.state() == eng::Preferences::State::Ready) {
      std::unique_ptr<PlayerRecord> record = ReadSaveText(store.GetString("Save"));
      if (record) read = record->classicStagesWon;
    }
    if (read < 0) {
      ++figures->damaged;
      ADD_FAILURE() << "the copy could not be read: " << store.lastError();
    }
    std::error_code ec;
    fs::remove_all(folder, ec);
    return read;
  }

  fs::path root_;
  std::vector<RecordingVfs::Op> log_;
  std::vector<size_t> confirmedAt_;  // the log's length when each save returned
  size_t saveEnd_ = 0;
  int copies_ = 0;
};

void RunPowerCuts(int saves, int cuts, unsigned seed) {
  char pattern[] = "/tmp/tovelin-power-cut-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  PowerCutStore store{fs::path(pattern)};
  store.Record(saves);
  const Figures f = store.Cut(cuts, seed);
  EXPECT_EQ(f.damaged, 0);
  EXPECT_EQ(f.recovered, 0);
  std::cout << "store: " << saves << " saves, " << f.cuts << " copies (half killed, half power"
            << " cuts): " << f.damaged << " damaged, " << f.recovered << " recovered, " << f.lossy
            << " took back confirmed saves (at most " << f.mostLost << "), " << f.inFlight
            << " kept the save under way\n";
  std::error_code ec;
  fs::remove_all(pattern, ec);
}

// Enough saves for the log to be checkpointed into the store twice.
TEST(PowerCutStoreTest, NoCutDamagesTheStoreOrLosesWhatWasSynced) { RunPowerCuts(1200, 60, 7); }

// The long run for the figures: --gtest_also_run_disabled_tests --gtest_filter='*LongRun*'.
TEST(PowerCutStoreTest, DISABLED_LongRun) { RunPowerCuts(3000, 2000, 20261225); }

}  // namespace

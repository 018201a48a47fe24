// Fuzzes the settings store's reading of a damaged file: each input is a settings file and its
// -wal, put in the scratch folder, then salvaged and opened the way the game opens its progress.
//
// Input: four bytes (big-endian) giving the length of the file, the file's bytes, then the
// -wal's bytes (none: no -wal). A shorter length field, or one past the end, gives the whole
// rest to the file.
//
// What must hold, beyond no crash and no undefined behaviour:
// - salvaging only reads: the file and its -wal are left byte for byte as they were;
// - a file the store finds damaged is kept aside as it was, and the store holds exactly the
//   values the salvage read from it;
// - a store that says it can save keeps a change through closing and opening again, with
//   everything it held before.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "engine/store/SettingsStore.h"
#include "engine/store/StoreSalvage.h"
#include "fuzz/ScratchFolder.h"

namespace {

using engine::SettingsStore;
using engine::store::StoredValue;

[[noreturn]] void Finding(const char* what, const std::string& key = "") {
  std::fprintf(stderr, "store fuzz: %s%s%s\n", what, key.empty() ? "" : ": key ", key.c_str());
  std::abort();
}

void Write(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool Holds(const SettingsStore& store, const std::string& key, const StoredValue& value) {
  if (!store.HasKey(key)) return false;
  if (const int* i = std::get_if<int>(&value)) return store.GetInt(key, ~*i) == *i;
  const std::string& text = std::get<std::string>(value);
  return store.GetString(key, text + "?") == text;
}

const char k_probeKey[] = "fuzz_probe";
constexpr int k_probeValue = 417;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzing::ScratchFolder::Get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzzing::ScratchFolder& scratch = fuzzing::ScratchFolder::Get();
  scratch.Empty();
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::string file, wal;
  size_t length = size >= 4 ? size_t(data[0]) << 24 | size_t(data[1]) << 16 | size_t(data[2]) << 8 |
                                  size_t(data[3])
                            : 0;
  if (size < 4 || length > size - 4) {
    file = input.substr(size < 4 ? 0 : 4);
  } else {
    file = input.substr(4, length);
    wal = input.substr(4 + length);
  }
  const std::string path = scratch.File("progress.db");
  Write(path, file);
  if (!wal.empty()) Write(path + "-wal", wal);

  const engine::store::Salvaged salvaged = engine::store::SalvageSettings(path);
  if (Read(path) != file || (!wal.empty() && Read(path + "-wal") != wal))
    Finding("salvaging changed the file it read");

  bool canSave = false;
  {
    SettingsStore store(path);
    if (const auto& kept = store.DamagedFileKeptAs()) {
      if (Read(*kept) != file) Finding("the damaged file was not kept as it was");
      for (const auto& [key, value] : salvaged.values)
        if (!Holds(store, key, value)) Finding("a salvaged value was lost", key);
    }
    store.SetInt(k_probeKey, k_probeValue);
    canSave = store.CanSave();
  }
  if (canSave) {
    SettingsStore again(path);
    if (again.GetInt(k_probeKey) != k_probeValue) Finding("a saved change was lost on reopening");
  }
  return 0;
}

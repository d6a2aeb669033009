#pragma once
// The physical limits of writing a clip list, per iteration: its bytes into a fresh file with one fwrite
// (the mingw-w64 C runtime's fwrite is one WriteFile), and the same bytes replaced the crash-safe way,
// which is what the profile's writer owes a clip list whose sources are consumed once it is stored: a
// new copy written at once, flushed to the disk and renamed over the file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "durable_write.h"

inline void WriteAtOnce(benchmark::State& state, const std::filesystem::path& file, const std::string& bytes) {
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(file);
    state.ResumeTiming();
    std::FILE* out = std::fopen(file.string().c_str(), "wb");
    if (out == nullptr) continue;
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
  }
  state.SetLabel(std::to_string(bytes.size()) + " bytes");
}

inline void WriteDurablyAtOnce(benchmark::State& state, const std::filesystem::path& file, const std::string& bytes) {
  bool written = true;
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove(file);
    state.ResumeTiming();
    written = vorlane::test::WriteDurably(file.string(), bytes) && written;
  }
  state.SetLabel(written ? std::to_string(bytes.size()) + " bytes" : "a write failed");
}

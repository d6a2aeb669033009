// POSIX: a FIFO where a profile or another file is expected is refused at once. Opened as a file is,
// it would wait for a writer or a reader for ever, and with it the host.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/profile.h"
#include "platform/system.h"
#include "temp_dir.h"

namespace vorlane::test {
namespace {

namespace fs = std::filesystem;

// Runs `call` in a child process, so that a call that waits for ever can be stopped: whether it ended
// within five seconds, and whether it then gave true.
struct Outcome {
  bool ended = false;
  bool result = false;
};
Outcome InChild(const std::function<bool()>& call) {
  const pid_t child = fork();
  if (child == 0) _exit(call() ? 0 : 1);
  Outcome outcome;
  int status = 0;
  for (int waited = 0; waited < 100 && !outcome.ended; ++waited) {
    outcome.ended = waitpid(child, &status, WNOHANG) == child;
    if (!outcome.ended) usleep(50000);
  }
  if (!outcome.ended) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
  }
  outcome.result = outcome.ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  return outcome;
}

TEST(Fifo, IsRefusedNotWaitedOn) {
  TempDir dir;
  const fs::path fifo = dir.FsPath() / "vorlane.ini";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::u16string file = fifo.u16string();
  platform::Profile& profile = platform::RealSystem().profile;
  platform::Files& files = platform::RealSystem().files;
  struct Call {
    const char* name;
    std::function<bool()> refused;
  };
  const std::vector<Call> calls = {
      {"profile read", [&] { return profile.ReadString(file, u"S", u"k", u"none", 100).value == u"none"; }},
      {"profile write", [&] { return !profile.WriteString(file, u"S", u"k", std::u16string_view(u"v")); }},
      {"read", [&] { return !files.ReadBytes(file, 100); }},
      {"write", [&] { return !files.WriteBytes(file, "x"); }},
      {"append", [&] { return !files.AppendBytes(file, "x"); }},
  };
  for (const Call& call : calls) {
    const Outcome outcome = InChild(call.refused);
    EXPECT_TRUE(outcome.ended) << call.name << " waited on the FIFO";
    EXPECT_TRUE(outcome.result) << call.name << " did not refuse it";
  }
  EXPECT_EQ(fs::status(fifo).type(), fs::file_type::fifo);
}

}  // namespace
}  // namespace vorlane::test

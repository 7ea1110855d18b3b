// The program's batches fed through a pipe: a line of 100 MB is refused with its whole length,
// without the program holding it.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace {

using namespace std::chrono_literals;

TEST(BatchProgram, AHundredMegabyteLineIsRefusedWithItsLengthAndNotHeld) {
  TempDir cache;
  const std::vector<std::string> env =
      EnvironmentWithout({"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"},
                         {"XDG_CACHE_HOME=" + cache.Path().string()});
  const std::string solved = "UUUUUUUUURRRRRRRRRFFFFFFFFFDDDDDDDDDLLLLLLLLLBBBBBBBBB";
  // The 3x3x3 after R.
  const std::string after_r = "UUFUUFUUFRRRRRRRRRFFDFFDFFDDDBDDBDDBLLLLLLLLLUBBUBBUBB";
  // 100,000,000 spaces and then what alone would be read; then a line that is answered.
  const struct {
    const char* option;
    std::string tail, next;
    std::string length;
  } kBatches[] = {{"--facelets", solved, after_r, "100000054"}, {"", "R", "R", "100000001"}};
  for (const auto& batch : kBatches) {
    SCOPED_TRACE(batch.option);
    const std::string pipe = "head -c 100000000 /dev/zero | tr '\\0' ' '; printf '" + batch.tail +
                             "\\n" + batch.next + "\\n'";
    const std::string command =
        "(" + pipe + ") | '" + ZEKOR_PROGRAM + "' --solve=3x3x3 " + batch.option;
    const Finished run = RunToEnd({"sh", "-c", command}, env, 120s);
    ASSERT_TRUE(run.wait_status.has_value());
    EXPECT_EQ(WEXITSTATUS(*run.wait_status), 2) << run.err;
    EXPECT_EQ(run.out, "!\nR'\n");
    EXPECT_EQ(run.err, "zekor: line 1: the line is too long: " + batch.length +
                           " characters, at most 10000\n");
  }
  // The largest of the processes it ran (the shell, head, tr and the program; each test runs
  // in a process of its own) never held the line. Under AddressSanitizer the program's own
  // shadow memory and quarantine outweigh the line; the release pass checks it.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
  rusage children{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &children), 0);
  EXPECT_LT(children.ru_maxrss, 80 * 1024) << "kilobytes";
#endif
}

}  // namespace

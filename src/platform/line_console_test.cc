/*
 * Checks the line console against pipes and files in place of a terminal, and that the terminal
 * and screen consoles leave the screen library unstarted where it is not needed. Input is written
 * to a pipe before the console reads it, and output is drained after each step to see what had
 * really been written. Interrupts and termination requests come from a second thread through the
 * simulate functions. Their state is global to the process, so the tests that use it clear it
 * before and after.
 */
#include "platform/line_console.h"

#include <curses.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "base/errors.h"
#include "platform/interrupts.h"
#include "platform/screen_console.h"
#include "platform/terminal_console.h"
#include "testing/temp_dir.h"

namespace quillora {
namespace {

// Owns both ends of a pipe. closeWriter() marks its end as closed with -1, so the destructor does
// not close that descriptor twice.
class Pipe {
 public:
  Pipe() { EXPECT_EQ(::pipe(ends_), 0); }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  ~Pipe() {
    closeWriter();
    ::close(ends_[0]);
  }
  int reader() const { return ends_[0]; }
  int writer() const { return ends_[1]; }
  void closeWriter() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }
  // What the pipe holds now, without waiting for more.
  std::string drain() const {
    ::fcntl(ends_[0], F_SETFL, O_NONBLOCK);
    std::string out;
    char buffer[256];
    ssize_t n = 0;
    // The read end has just been made non-blocking, so the loop ends on an empty pipe even though
    // the writer is still open.
    while ((n = ::read(ends_[0], buffer, sizeof buffer)) > 0) {
      out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
  }
  void write(const std::string& text) const {
    ASSERT_EQ(::write(ends_[1], text.data(), text.size()),
              static_cast<ssize_t>(text.size()));
  }

 private:
  int ends_[2] = {-1, -1};
};

TEST(LineConsole, EveryPrintReachesTheOutputAtOnce) {
  Pipe out;
  LineConsole console(STDIN_FILENO, out.writer());
  console.print("03_05 vs 03_06: 112  80");
  EXPECT_EQ(out.drain(), "03_05 vs 03_06: 112  80");
  console.print("  03_05-->03_06", true);
  EXPECT_EQ(out.drain(), "  03_05-->03_06\n");
  console.print("", true);
  EXPECT_EQ(out.drain(), "\n");
}

TEST(LineConsole, HasNoPositionsColoursOrClearOffATerminal) {
  TempDir dir;
  const int file = ::open(dir.file("log").c_str(), O_WRONLY | O_CREAT, 0600);
  {
    LineConsole console(STDIN_FILENO, file);
    console.clear();
    console.print("a");
    console.moveTo(500, 500);
    console.setColour(12);
    console.showCursor(false);
    console.print("b", true);
    console.releaseTerminal();
    console.reclaimTerminal();
  }
  ::close(file);
  // Only the two prints leave bytes; the clear, the position, the colour and the cursor add none.
  EXPECT_EQ(slurp(dir.file("log")), "ab\n");
}

TEST(LineConsole, KeysAreNothingWhenTheInputIsNoTerminal) {
  Pipe in;
  Pipe out;
  LineConsole console(in.reader(), out.writer());
  // The bytes stay in the pipe: a key read takes nothing from an input that is no terminal, even
  // when data is ready.
  in.write("\033q");
  EXPECT_EQ(console.readKey(), "");
  EXPECT_FALSE(console.waitForInput(0));
  EXPECT_EQ(console.readKey(), "");
}

TEST(LineConsole, ReadsLinesFromAPipeAndEchoesThem) {
  Pipe in;
  Pipe out;
  LineConsole console(in.reader(), out.writer());
  in.write("7\r\nnanotest dir\n\nlast");
  // Closing the writer lets "last", which has no line feed, end at the end of the input. With the
  // writer open, readLine() would go on waiting.
  in.closeWriter();
  EXPECT_EQ(console.readLine(), "7");
  EXPECT_EQ(console.readLine(), "nanotest dir");
  EXPECT_EQ(console.readLine(), "");
  EXPECT_EQ(console.readLine(), "last");
  EXPECT_EQ(console.readLine(), "");
  // The echo has lost the carriage return, and its final empty line comes from the read at the end
  // of the input.
  EXPECT_EQ(out.drain(), "7\nnanotest dir\n\nlast\n\n");
}

TEST(LineConsole, AnInterruptEndsALineInput) {
  Pipe in;
  Pipe out;
  LineConsole console(in.reader(), out.writer());
  in.write("half a li");
  clearInterrupts();
  std::thread interrupter([] {
    // The delay gives readLine() time to note the interrupt count first; an interrupt counted
    // before that would not end it.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    simulateInterrupt();
  });
  EXPECT_EQ(console.readLine(), "half a li");
  interrupter.join();
  clearInterrupts();
}

// The output of an island under mpirun, which stops reading it as it ends
// the job: a print waits for room only until a termination is requested.
TEST(LineConsole, OutputThatCannotBeTakenIsDroppedOnceTerminationIsAsked) {
  Pipe out;
  ::fcntl(out.writer(), F_SETFL, O_NONBLOCK);
  const std::string block(4096, 'x');
  // Fills the pipe until a write fails, which needs the non-blocking mode set above. Blocking mode
  // is then restored, so a write without the console's own check for room would hang.
  while (::write(out.writer(), block.data(), block.size()) > 0) {
  }
  ::fcntl(out.writer(), F_SETFL, 0);
  LineConsole console(STDIN_FILENO, out.writer());
  console.dropOutputWhenTerminated();
  clearTerminationRequest();
  std::thread terminator([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    simulateTerminationRequest();
  });
  console.print("lost", true);  // returns once the termination is asked
  terminator.join();
  // Draining also empties the pipe, which gives the next print its room.
  EXPECT_EQ(out.drain().find("lost"), std::string::npos);
  // With room again, the lines of the clean-up still go out.
  console.print("kept", true);
  EXPECT_EQ(out.drain(), "kept\n");
  clearTerminationRequest();
  clearInterrupts();
}

// Off a terminal, the program's console is plain lines and never starts
// the screen library.
TEST(TerminalConsole, StartsWithPlainLinesAndLeavesTheScreenLibraryAlone) {
  TempDir dir;
  // Text still buffered in stdout would otherwise be flushed into the file once the descriptor is
  // swapped.
  std::fflush(stdout);
  const int saved = ::dup(STDOUT_FILENO);
  const int file = ::open(dir.file("out").c_str(), O_WRONLY | O_CREAT, 0600);
  ::dup2(file, STDOUT_FILENO);
  ::close(file);
  // Starts with a value that readKey() cannot return here, so the check for "" at the end shows
  // that the call replaced it.
  std::string key = "unread";
  {
    TerminalConsole console;
    console.clear();
    console.setColour(kLightRed);
    console.print(" Quillora Corewar Evolver ", true);
    console.moveTo(30, 90);
    console.print("Reading INI file... ");
    console.print("coresize=80", true);
    key = console.readKey();
    console.endFullScreen();
    EXPECT_FALSE(console.fullScreen());
  }
  ::dup2(saved, STDOUT_FILENO);
  ::close(saved);
  EXPECT_EQ(slurp(dir.file("out")),
            " Quillora Corewar Evolver \nReading INI file... coresize=80\n");
  EXPECT_EQ(key, "");
  // stdscr is null until the screen library is started.
  EXPECT_EQ(stdscr, nullptr);
}

TEST(ScreenConsoleDeathTest, AnUnknownTerminalIsAnErrorStop) {
  // Runs in a child, so the changed TERM does not reach the other tests. The constructor stands
  // outside the try block, so the error has to come from the first print. Code 3 means
  // GeneralError was thrown, and 0 that nothing was.
  EXPECT_EXIT(
      {
        ::setenv("TERM", "no-such-terminal-type", 1);
        ScreenConsole console;
        try {
          console.print("x");
        } catch (const GeneralError&) {
          std::_Exit(3);
        }
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(3), "");
}

// The values lie just outside 0 to 15. The check must work before the screen library has started,
// and must not start it.
TEST(ScreenConsole, AColourOutsideThePaletteIsAnErrorStop) {
  ScreenConsole screen;
  EXPECT_THROW(screen.setColour(16), GeneralError);
  EXPECT_THROW(screen.setColour(-1), GeneralError);
  TerminalConsole terminal;
  EXPECT_THROW(terminal.setColour(16), GeneralError);
  EXPECT_EQ(stdscr, nullptr);
}

}  // namespace
}  // namespace quillora

// Saves written behind the game: one at a time in the order handed over, the newest state of a
// file replacing one still waiting, and every wait ending when what it waits for is written.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "../ScratchFolder.h"
#include "../SecondProcess.h"
#include "BackgroundWriter.h"

namespace {

// What the saves wrote, in order, and a gate that holds the writer in its first save while the
// test queues the others behind it.
struct Journal {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::string> written;
  bool open = false;
  bool holding = false;

  void hold() {
    std::unique_lock lock(mutex);
    holding = true;
    changed.notify_all();
    changed.wait(lock, [&] { return open; });
  }
  void release() {
    const std::lock_guard lock(mutex);
    open = true;
    changed.notify_all();
  }
  // Waits until the writer stands in the gate; one deadline, generous for a loaded machine.
  bool writerHeld() {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, std::chrono::seconds(60), [&] { return holding; });
  }
  void note(const std::string& what) {
    const std::lock_guard lock(mutex);
    written.push_back(what);
  }
};

}  // namespace

TEST(BackgroundWriter, TheNewestStateOfEachFileIsWrittenOnceInTheOrderHandedOver) {
  struct Handed {
    std::string file, state;
    std::vector<std::string> follows{};
  };
  struct Case {
    const char* what;
    std::vector<Handed> handed;
    std::vector<std::string> written;
  };
  const Case cases[] = {
      {"files of their own, in order", {{"a", "a1"}, {"b", "b1"}, {"c", "c1"}}, {"a1", "b1", "c1"}},
      {"a file handed again replaces its waiting state and goes last",
       {{"a", "a1"}, {"b", "b1"}, {"a", "a2"}, {"c", "c1"}},
       {"b1", "a2", "c1"}},
      {"only the newest of many", {{"a", "a1"}, {"a", "a2"}, {"a", "a3"}}, {"a3"}},
      {"the file being written is not replaced", {{"gate", "gate2"}}, {"gate2"}},
      // A spend (r) handed after its goods (a): the goods' newer state must not fall behind it.
      {"a save that follows a file stays behind that file's newest state",
       {{"a", "a1"}, {"r", "r1", {"a"}}, {"b", "b1"}, {"a", "a2"}},
       {"b1", "a2", "r1"}},
      {"one that follows another file keeps its place",
       {{"a", "a1"}, {"r", "r1", {"b"}}, {"b", "b1"}, {"a", "a2"}},
       {"r1", "b1", "a2"}},
      {"followers of followers go behind too, in their order",
       {{"a", "a1"}, {"r", "r1", {"a"}}, {"s", "s1", {"r"}}, {"c", "c1"}, {"t", "t1", {"a"}}, {"a", "a2"}},
       {"c1", "a2", "r1", "s1", "t1"}},
      {"a newer save keeps following what the one it replaced followed",
       {{"a", "a1"}, {"r", "r1", {"a"}}, {"r", "r2"}, {"a", "a2"}},
       {"a2", "r2"}},
      {"a follower of the file being written keeps its place",
       {{"r", "r1", {"gate"}}, {"gate", "gate2"}},
       {"r1", "gate2"}},
  };
  for (const Case& c : cases) {
    Journal journal;
    BackgroundWriter::write("gate", [&] {
      journal.hold();
      journal.note("gate");
    });
    ASSERT_TRUE(journal.writerHeld()) << c.what;
    for (const Handed& h : c.handed)
      BackgroundWriter::write(h.file, [&journal, state = h.state] { journal.note(state); }, h.follows);
    journal.release();
    BackgroundWriter::drain();
    std::vector<std::string> expected{"gate"};
    expected.insert(expected.end(), c.written.begin(), c.written.end());
    EXPECT_EQ(journal.written, expected) << c.what;
  }
}

TEST(BackgroundWriter, WaitsEndWhenWhatTheyWaitForIsWritten) {
  Journal journal;
  BackgroundWriter::write("slow", [&] {
    journal.hold();
    journal.note("slow");
  });
  ASSERT_TRUE(journal.writerHeld());
  BackgroundWriter::write("lead", [&] { journal.note("lead1"); });
  BackgroundWriter::write("other", [&] { journal.note("other"); }, {"lead"});
  // Moves "other" behind it: the wait for "other" covers it.
  BackgroundWriter::write("lead", [&] { journal.note("lead2"); });
  // A wait for a file with nothing of it handed over returns at once, the writer held or not.
  BackgroundWriter::waitFor("untouched");
  std::thread releaser([&] { journal.release(); });
  BackgroundWriter::waitFor("other");
  {
    const std::lock_guard lock(journal.mutex);
    EXPECT_EQ(journal.written, (std::vector<std::string>{"slow", "lead2", "other"}));
  }
  releaser.join();
  BackgroundWriter::drain();
}

// A process's end writes what was handed over before its statics go; an exit from inside a save
// (nothing may wait for that save) ends the process at once instead of waiting on itself.
TEST(BackgroundWriter, AnExitWritesTheSavesHandedOverAndAnExitFromASaveEndsAtOnce) {
  const testsupport::ScratchFolder folder("vorlix-writer");
  const std::filesystem::path saved = folder / "saved";

  EXPECT_EQ(testsupport::exitStatusOfFork([&] {
              BackgroundWriter::write("saved", [saved] {
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                std::ofstream(saved) << "the last move";
              });
              std::exit(0);
            }),
            0);
  std::ifstream in(saved);
  std::string read;
  std::getline(in, read);
  EXPECT_EQ(read, "the last move") << "the save handed over before the exit was not written";

  EXPECT_EQ(testsupport::exitStatusOfFork([] {
              BackgroundWriter::write("exits", [] { std::exit(3); });
              BackgroundWriter::drain();
            }),
            3)
      << "an exit from a save waited for itself";
}

#include <gtest/gtest.h>
#include <stdlib.h>
#include <signal.h>
#include <unistd.h>

#include <sys/stat.h>

#include <atomic>
#include <cstdint>
#include <chrono>
#include <functional>
#include <future>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "BackgroundWriter.h"
#include "NSData.h"
#include "NSNotificationCenter.h"
#include "NSPropertyListSerialization.h"
#include "NSRunLoop.h"
#include "NSUserDefaults.h"
#include "RawPropertyLists.h"
#include "../SecondProcess.h"
#include "StorageTestFolder.h"
#include "UnsavedFiles.h"


namespace {

// Set in the environment of the second process of the two-process test.
constexpr char kWriterVariable[] = "VORLIX_DEFAULTS_WRITER";

}  // namespace

class UserDefaultsTest : public StorageTest {
 protected:
  std::string preferencesFile() const { return container_ + "/Library/Preferences/net.vorlix.mac.plist"; }
  static Ref<NSUserDefaults> defaults() { return NSUserDefaults::standardUserDefaults(); }
  // Drops the shared object, so the next use reads the file as a new process would.
  static Ref<NSUserDefaults> reopened() {
    NSUserDefaults::resetStandardUserDefaults();
    return NSUserDefaults::standardUserDefaults();
  }
};

using UserDefaultsValues = UserDefaultsTest;

TEST_F(UserDefaultsValues, MissingKeysAnswerNothingZeroAndNo) {
  const auto d = defaults();
  EXPECT_TRUE(d->objectForKey("currentVersion").isNull());
  EXPECT_FALSE(d->stringForKey("x"));
  EXPECT_FALSE(d->arrayForKey("x"));
  EXPECT_FALSE(d->dictionaryForKey("x"));
  EXPECT_FALSE(d->dataForKey("x"));
  EXPECT_EQ(d->integerForKey("x"), 0);
  EXPECT_EQ(d->floatForKey("x"), 0.0f);
  EXPECT_EQ(d->doubleForKey("x"), 0.0);
  EXPECT_FALSE(d->boolForKey("x"));
  EXPECT_TRUE(d->dictionaryRepresentation().empty());
}

TEST_F(UserDefaultsValues, TypedGettersConvertAsThePlatformDoes) {
  const struct {
    Value stored;
    std::optional<std::string> text;
    std::int64_t integer;
    double real;
    bool flag;
  } cases[] = {
      {Value(42), "42", 42, 42.0, true},
      {Value(0.5), "0.5", 0, 0.5, true},
      {Value(true), "1", 1, 1.0, true},
      {Value(false), "0", 0, 0.0, false},
      {Value("12"), "12", 12, 12.0, true},
      {Value("YES"), "YES", 0, 0.0, true},
      {Value("words"), "words", 0, 0.0, false},
      {Value(Data{1}), std::nullopt, 0, 0.0, false},
      {Value(NSDate(5000)), std::nullopt, 0, 0.0, false},
      {Value(Array{Value(1)}), std::nullopt, 0, 0.0, false},
  };
  const auto d = defaults();
  for (const auto& c : cases) {
    d->setObject_forKey(c.stored, "key");
    EXPECT_EQ(d->stringForKey("key"), c.text) << c.stored.description();
    EXPECT_EQ(d->integerForKey("key"), c.integer) << c.stored.description();
    EXPECT_DOUBLE_EQ(d->doubleForKey("key"), c.real) << c.stored.description();
    EXPECT_EQ(d->boolForKey("key"), c.flag) << c.stored.description();
    EXPECT_EQ(d->dataForKey("key").has_value(), c.stored.isData());
    EXPECT_EQ(d->arrayForKey("key").has_value(), c.stored.isArray());
  }
}

TEST_F(UserDefaultsValues, RegisteredDefaultsAnswerUntilSetAndSurviveRemoval) {
  const auto d = defaults();
  d->registerDefaults({{Value("sfxVolume"), Value(0.5f)}, {Value("wantsGameCenter"), Value(true)}});
  EXPECT_FLOAT_EQ(d->floatForKey("sfxVolume"), 0.5f);
  EXPECT_TRUE(d->boolForKey("wantsGameCenter"));

  d->setFloat_forKey(0.8f, "sfxVolume");
  d->setBool_forKey(false, "wantsGameCenter");
  EXPECT_FLOAT_EQ(d->floatForKey("sfxVolume"), 0.8f);
  EXPECT_FALSE(d->boolForKey("wantsGameCenter"));
  EXPECT_EQ(d->dictionaryRepresentation().at(Value("sfxVolume")).floatValue(), 0.8f);

  // The first-start wipe removes every key it sees, registered ones included.
  for (const auto& [key, value] : d->dictionaryRepresentation()) d->removeObjectForKey(key.string());
  EXPECT_FLOAT_EQ(d->floatForKey("sfxVolume"), 0.5f);
  EXPECT_TRUE(d->boolForKey("wantsGameCenter"));

  // Registered values are not stored.
  d->setInteger_forKey(3, "stored");
  ASSERT_TRUE(d->synchronize());
  const auto reread = reopened();
  EXPECT_EQ(reread->integerForKey("stored"), 3);
  EXPECT_TRUE(reread->objectForKey("sfxVolume").isNull());
}

TEST_F(UserDefaultsValues, NullRemovesAndWhatAPropertyListCannotHoldIsRefused) {
  const auto d = defaults();
  d->setObject_forKey(Value("kept"), "key");
  d->setObject_forKey(Value(std::make_shared<NSObject>()), "key");
  d->setObject_forKey(Value(Dictionary{{Value(1), Value("number key")}}), "key");
  d->setObject_forKey(Value(Array{Value(), Value(1)}), "key");
  EXPECT_EQ(d->stringForKey("key"), "kept");
  d->setObject_forKey(Value(), "key");
  EXPECT_TRUE(d->objectForKey("key").isNull());
}

using UserDefaultsStorage = UserDefaultsTest;

TEST_F(UserDefaultsStorage, EveryKindSurvivesARestartAsABinaryPropertyList) {
  const Dictionary values{
      {Value("currentVersion"), Value("1.1")},
      {Value("numWordsFormedCum"), Value(1234)},
      {Value("ambVolume"), Value(0.25)},
      {Value("noScreenDim"), Value(true)},
      {Value("gameSave"), Value(Data{0, 1, 2, 0xFF})},
      {Value("LAST_UPDATED_ETAG_DATE_DEFAULTS_KEY"), Value(NSDate(4'000'000.5))},
      {Value("highScores"), Value(Array{Value(10), Value("x")})},
      {Value("levelData1"), Value(Dictionary{{Value("swaps"), Value(5)}})},
  };
  const auto d = defaults();
  for (const auto& [key, value] : values) d->setObject_forKey(value, key.string());
  ASSERT_TRUE(d->synchronize());
  EXPECT_EQ(readFile(preferencesFile()).substr(0, 8), "bplist00");

  const auto reread = reopened();
  EXPECT_EQ(reread->dictionaryRepresentation(), values);
  EXPECT_TRUE(reread->objectForKey("LAST_UPDATED_ETAG_DATE_DEFAULTS_KEY").isDate());
}

TEST_F(UserDefaultsStorage, ADamagedFileIsMovedAsideAndTheDefaultsStartEmpty) {
  writeFile(preferencesFile(), "not a property list");
  EXPECT_TRUE(defaults()->objectForKey("anything").isNull());
  EXPECT_EQ(readFile(preferencesFile() + ".damaged"), "not a property list");
  EXPECT_FALSE(std::filesystem::exists(preferencesFile()));

  defaults()->setInteger_forKey(1, "fresh");
  ASSERT_TRUE(defaults()->synchronize());
  EXPECT_EQ(reopened()->integerForKey("fresh"), 1);

  // Damaged under a running process: what that process holds is written anew at its next
  // synchronize, and the damaged file joins the first one aside rather than replacing it.
  const Data notADictionary = *NSPropertyListSerialization::dataWithPropertyList(Value(Array{Value(1)}));
  writeFile(preferencesFile(), std::string(notADictionary.begin(), notADictionary.end()));
  EXPECT_TRUE(defaults()->synchronize());
  EXPECT_EQ(readFile(preferencesFile() + ".damaged"), "not a property list");
  EXPECT_EQ(readFile(preferencesFile() + ".damaged-2").substr(0, 8), "bplist00");
  EXPECT_EQ(reopened()->integerForKey("fresh"), 1);
}

TEST_F(UserDefaultsStorage, HostileFilesAreRefusedQuicklyOrReadInProportionAndKeptAsideOnce) {
  // Left as the preferences: nested past any depth the game reads (the reader once crashed
  // letting go of such a list at every start), or one string of a million escapes or CDATA
  // sections (it once took half a minute). A refused file is kept aside once, however many
  // starts meet the same bytes again.
  using namespace RawPropertyLists;
  const struct {
    const char* what;
    Data bytes;
    bool refused;
  } cases[] = {
      {"XML nested 199,000 deep", nestedXml(199'000), true},
      {"binary nested 199,000 deep", nestedBinary(199'000), true},
      {"a million escaped ampersands", xmlStringOf("k", "&amp;", 1'000'000), false},
      {"a million CDATA sections", xmlStringOf("k", "<![CDATA[&]]>", 1'000'000), false},
  };
  const std::string file = preferencesFile();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(std::filesystem::path(file).parent_path());
    for (int start = 0; start < 3; ++start) {
      // A new start finds the file as the last one left it.
      NSUserDefaults::resetStandardUserDefaults();
      writeFile(file, std::string(c.bytes.begin(), c.bytes.end()));
      const auto before = std::chrono::steady_clock::now();
      const Value value = defaults()->objectForKey("k");
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
      EXPECT_LT(seconds, c.refused ? 2.0 : 10.0);
      if (c.refused) {
        EXPECT_TRUE(value.isNull());
        EXPECT_EQ(defaults()->damagedFileKeptAs(), file + ".damaged");
        EXPECT_EQ(readFile(file + ".damaged"), std::string(c.bytes.begin(), c.bytes.end()));
        EXPECT_FALSE(std::filesystem::exists(file + ".damaged-2"));
      } else {
        EXPECT_EQ(value.string(), std::string(1'000'000, '&'));
        EXPECT_EQ(defaults()->damagedFileKeptAs(), "");
      }
    }
  }
}

TEST_F(UserDefaultsStorage, AFailedWriteKeepsTheOldFileAndTheChangesForTheNextTry) {
  const auto d = defaults();
  d->setInteger_forKey(1, "level");
  ASSERT_TRUE(d->synchronize());

  d->setInteger_forKey(2, "level");
  NSData::failAtomicWritesAtStepForTesting(NSData::WriteStep::Rename);
  EXPECT_FALSE(d->synchronize());
  NSData::failAtomicWritesAtStepForTesting(std::nullopt);
  EXPECT_EQ(NSUserDefaults(preferencesFile()).integerForKey("level"), 1);

  EXPECT_TRUE(d->synchronize());
  EXPECT_EQ(NSUserDefaults(preferencesFile()).integerForKey("level"), 2);
}

TEST_F(UserDefaultsStorage, WritesBehindNeverWaitForTheDiskAndTheNewestStateReachesIt) {
  const auto d = defaults();
  d->setInteger_forKey(0, "moves");
  ASSERT_TRUE(d->synchronize());
  // Each write takes two flushes: the file's and its folder's.
  constexpr double kFlush = 0.5;
  NSData::delaySyncsForTesting(kFlush);
  const auto start = std::chrono::steady_clock::now();
  for (std::int64_t move = 1; move <= 3; ++move) {
    d->setInteger_forKey(move, "moves");
    ASSERT_TRUE(d->synchronizeBehind()) << move;
  }
  const double handing = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Written in place, the three took 3 s; behind, no flush is waited for.
  EXPECT_LT(handing, kFlush) << "a move waited for the disk";
  // A synchronize that waits comes after them, and then knows the file as they left it.
  d->setObject_forKey(Value("after"), "name");
  ASSERT_TRUE(d->synchronize());
  const NSUserDefaults onDisk(preferencesFile());
  EXPECT_EQ(onDisk.integerForKey("moves"), 3) << "an older state was written after the newest";
  EXPECT_EQ(onDisk.stringForKey("name"), "after");
}

TEST_F(UserDefaultsStorage, AWriteBehindThatFailsIsToldOnTheMainLoopAndTriedAgain) {
  const auto d = defaults();
  std::vector<std::string> posted;
  auto& center = NSNotificationCenter::defaultCenter();
  const int observer = 0;
  center.addObserver(
      &observer,
      [&](const NSNotification& n) {
        EXPECT_TRUE(NSRunLoop::isMainThread());
        posted.push_back(n.userInfo()["path"].stringValue());
      },
      UnsavedFilesNotification);
  UnsavedFiles::resetForTesting();
  NSData::failAtomicWritesAtStepForTesting(NSData::WriteStep::Rename);
  d->setInteger_forKey(4, "moves");
  ASSERT_TRUE(d->synchronizeBehind());
  BackgroundWriter::drain();
  NSData::failAtomicWritesAtStepForTesting(std::nullopt);
  EXPECT_TRUE(UnsavedFiles::list().contains(preferencesFile()));
  EXPECT_EQ(posted, std::vector<std::string>{}) << "told off the main thread";
  NSRunLoop::mainRunLoop().runDue();
  EXPECT_EQ(posted, std::vector<std::string>{preferencesFile()});
  // The change is kept for the next synchronize, which has nothing new of its own to write.
  EXPECT_TRUE(d->synchronize());
  EXPECT_EQ(NSUserDefaults(preferencesFile()).integerForKey("moves"), 4);
  EXPECT_FALSE(UnsavedFiles::list().contains(preferencesFile()));
  center.removeObserver(&observer);
}

TEST_F(UserDefaultsStorage, AWriteBehindNeverReplacesWhatAnotherSharerWroteMeanwhile) {
  // Both hand their writes over before either reaches the disk: the second was merged with a
  // file the first then replaced.
  NSUserDefaults first(preferencesFile()), second(preferencesFile());
  first.setInteger_forKey(1, "fromFirst");
  second.setInteger_forKey(2, "fromSecond");
  std::promise<void> held, open;
  BackgroundWriter::write("gate", [&held, opened = open.get_future().share()] {
    held.set_value();
    opened.wait();
  });
  held.get_future().wait();
  const bool handed = first.synchronizeBehind() && second.synchronizeBehind();
  open.set_value();
  BackgroundWriter::drain();
  ASSERT_TRUE(handed);
  ASSERT_TRUE(second.synchronize());
  const NSUserDefaults onDisk(preferencesFile());
  EXPECT_EQ(onDisk.integerForKey("fromFirst"), 1);
  EXPECT_EQ(onDisk.integerForKey("fromSecond"), 2);
}

namespace {

// A first move whose save reached the disk, then three written behind the game on a disk whose
// every flush is slow; then the game's way out of main, or a kill.
[[noreturn]] void threeMovesBehindThen(bool quit) {
  const auto d = NSUserDefaults::standardUserDefaults();
  d->setInteger_forKey(1, "moves");
  if (!d->synchronize()) std::_Exit(2);
  NSData::delaySyncsForTesting(0.5);
  for (std::int64_t move = 2; move <= 4; ++move) {
    d->setInteger_forKey(move, "moves");
    d->synchronizeBehind();
  }
  if (quit) {
    NSUserDefaults::writeUnsavedChangesBeforeExit();
    std::_Exit(UnsavedFiles::list().empty() ? 0 : 1);
  }
  ::raise(SIGKILL);
  std::_Exit(3);
}

}  // namespace

TEST_F(UserDefaultsStorage, AQuitWritesEveryMoveAndAKillLosesOnlyTheMovesNotOnTheDiskYet) {
  struct Case {
    const char* what;
    bool quit;
    std::function<bool(int)> ends;
    std::int64_t fewestMoves;  // on the disk afterwards
  };
  const Case cases[] = {
      // The way out waits for the writes behind the game.
      {"a quit", true, ::testing::ExitedWithCode(0), 4},
      // At most the moves since the last write that reached the disk are lost; the file is whole.
      {"a kill", false, ::testing::KilledBySignal(SIGKILL), 1},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(threeMovesBehindThen(c.quit), c.ends, "") << c.what;
    const NSUserDefaults onDisk(preferencesFile());
    EXPECT_GE(onDisk.integerForKey("moves"), c.fewestMoves) << c.what;
    EXPECT_EQ(onDisk.damagedFileKeptAs(), "") << c.what;
    std::filesystem::remove(preferencesFile());
    NSUserDefaults::resetStandardUserDefaults();
  }
}

TEST_F(UserDefaultsStorage, TheFileIsWrittenOnceAfterHeldWritesAndOnlyWhenSomethingChanged) {
  const auto d = defaults();
  d->setInteger_forKey(3, "level");
  d->setObject_forKey(Value("Ann"), "name");
  ASSERT_TRUE(d->synchronize());
  // A second name for the file as it is now: an atomic write puts a new file in its place, and
  // the old one, still linked here, cannot lend its number to the new.
  const std::string witness = preferencesFile() + ".witness";
  const auto rewritten = [&] {
    struct stat now {}, before {};
    ::stat(preferencesFile().c_str(), &now);
    ::stat(witness.c_str(), &before);
    const bool differs = now.st_ino != before.st_ino;
    std::filesystem::remove(witness);
    std::filesystem::create_hard_link(preferencesFile(), witness);
    return differs;
  };
  std::filesystem::create_hard_link(preferencesFile(), witness);

  d->holdWrites();
  d->setInteger_forKey(4, "level");
  EXPECT_TRUE(d->synchronize());
  // A save that holds writes of its own inside the hold (the save on leaving, during start-up).
  d->holdWrites();
  d->setObject_forKey(Value("Bea"), "name");
  EXPECT_TRUE(d->synchronize());
  EXPECT_TRUE(d->releaseWrites());
  EXPECT_FALSE(rewritten()) << "still held by the outer hold";
  EXPECT_EQ(NSUserDefaults(preferencesFile()).integerForKey("level"), 3);
  EXPECT_EQ(NSUserDefaults(preferencesFile()).integerForKey("level"), 3);
  EXPECT_TRUE(d->releaseWrites());
  EXPECT_TRUE(rewritten()) << "released";
  EXPECT_EQ(NSUserDefaults(preferencesFile()).integerForKey("level"), 4);
  EXPECT_EQ(NSUserDefaults(preferencesFile()).stringForKey("name"), "Bea");

  struct Step {
    const char* what;
    std::function<void()> change;
    bool written;
  };
  const Step steps[] = {
      {"the same number again", [&] { d->setInteger_forKey(4, "level"); }, false},
      {"the same text again", [&] { d->setObject_forKey(Value("Bea"), "name"); }, false},
      {"a key that holds nothing removed", [&] { d->removeObjectForKey("absent"); }, false},
      {"nothing at all", [] {}, false},
      {"the same number as a real", [&] { d->setDouble_forKey(4.0, "level"); }, true},
      {"a new number", [&] { d->setInteger_forKey(5, "level"); }, true},
      {"a key removed", [&] { d->removeObjectForKey("name"); }, true},
  };
  for (const Step& step : steps) {
    step.change();
    EXPECT_TRUE(d->synchronize()) << step.what;
    EXPECT_EQ(rewritten(), step.written) << step.what;
  }
}

TEST_F(UserDefaultsStorage, TwoSharersMergeAndTheirOwnChangesWin) {
  // Two objects on one file stand for two processes sharing it.
  NSUserDefaults first(preferencesFile()), second(preferencesFile());
  first.setObject_forKey(Value("gone soon"), "removed");
  first.setObject_forKey(Value("first"), "contested");
  ASSERT_TRUE(first.synchronize());

  EXPECT_EQ(second.stringForKey("removed"), "gone soon");
  second.removeObjectForKey("removed");
  second.setObject_forKey(Value("second"), "contested");
  second.setInteger_forKey(2, "fromSecond");
  first.setInteger_forKey(1, "fromFirst");
  ASSERT_TRUE(second.synchronize());
  ASSERT_TRUE(first.synchronize());

  for (NSUserDefaults* d : {&first, &second}) {
    d->synchronize();
    EXPECT_EQ(d->integerForKey("fromFirst"), 1);
    EXPECT_EQ(d->integerForKey("fromSecond"), 2);
    EXPECT_EQ(d->stringForKey("contested"), "second");
    EXPECT_TRUE(d->objectForKey("removed").isNull());
  }
}

TEST_F(UserDefaultsStorage, ASharerWritesOnlyTheKeysItChangedSinceItLastReadThem) {
  // Both sharers read "key" as "read"; the other writes first, this one after it. What the
  // file holds then, read as a new process would: null for no value.
  struct Case {
    const char* what;
    Value theirs;  // the other's value; null: untouched there
    std::function<void(NSUserDefaults&)> here;  // what this sharer does before it writes
    Value expected;
  };
  const Value read("read"), theirs("theirs"), mine("mine"), none;
  const std::vector<Case> cases = {
      {"changed there, untouched here", theirs, [](NSUserDefaults&) {}, theirs},
      {"changed there, set here to the value read", theirs,
       [&](NSUserDefaults& d) { d.setObject_forKey(read, "key"); }, theirs},
      {"changed there, set here and set back", theirs,
       [&](NSUserDefaults& d) {
         d.setObject_forKey(mine, "key");
         d.setObject_forKey(read, "key");
       },
       theirs},
      {"changed there, removed here and set back", theirs,
       [&](NSUserDefaults& d) {
         d.removeObjectForKey("key");
         d.setObject_forKey(read, "key");
       },
       theirs},
      {"untouched there, removed here", none, [](NSUserDefaults& d) { d.removeObjectForKey("key"); }, none},
      {"changed there, removed here", theirs, [](NSUserDefaults& d) { d.removeObjectForKey("key"); }, none},
      // A key with its own merge decides what a removal leaves of the other's value.
      {"changed there, removed here, its merge keeping theirs", theirs,
       [](NSUserDefaults& d) {
         d.mergeKeyWith("key", [](const Value& there, const Value& here) { return here.isNull() ? there : here; });
         d.removeObjectForKey("key");
       },
       theirs},
      {"changed in both", theirs, [&](NSUserDefaults& d) { d.setObject_forKey(mine, "key"); }, mine},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string file = container_ + "/Library/Preferences/sharers" + std::to_string(++n) + ".plist";
    {
      NSUserDefaults first(file);
      first.setObject_forKey(read, "key");
      ASSERT_TRUE(first.synchronize()) << c.what;
    }
    NSUserDefaults other(file), here(file);
    EXPECT_FALSE(other.objectForKey("key").isNull()) << c.what;
    EXPECT_FALSE(here.objectForKey("key").isNull()) << c.what;
    if (!c.theirs.isNull()) other.setObject_forKey(c.theirs, "key");
    other.setObject_forKey(Value("there"), "fromThere");
    ASSERT_TRUE(other.synchronize()) << c.what;
    c.here(here);
    // A change of its own makes this sharer write the file.
    here.setObject_forKey(Value("here"), "fromHere");
    ASSERT_TRUE(here.synchronize()) << c.what;

    NSUserDefaults after(file);
    const auto shown = [](const Value& v) { return v.isNull() ? std::string("no value") : v.stringValue(); };
    EXPECT_EQ(shown(after.objectForKey("key")), shown(c.expected)) << c.what;
    EXPECT_EQ(after.stringForKey("fromThere"), "there") << c.what;
    EXPECT_EQ(after.stringForKey("fromHere"), "here") << c.what;
  }
}

// A total both sharers add to, merged from what the file held when this sharer last read it:
// both additions stay, whether the other's write came before this one's or while it waited
// behind (a write that found the file replaced is merged from the same base).
TEST_F(UserDefaultsStorage, AKeyMergedFromItsBaseKeepsBothSharersAdditions) {
  const auto bothAdded = [](const Value& theirs, const Value& ours, const Value& base) {
    return Value(theirs.integerValue() + ours.integerValue() - base.integerValue());
  };
  for (const bool behind : {false, true}) {
    SCOPED_TRACE(behind ? "written over while this write waited behind" : "written over before this write");
    std::filesystem::remove(preferencesFile());
    {
      NSUserDefaults first(preferencesFile());
      first.setInteger_forKey(100, "total");
      ASSERT_TRUE(first.synchronize());
    }
    NSUserDefaults here(preferencesFile()), other(preferencesFile());
    here.mergeKeyFromBaseWith("total", bothAdded);
    ASSERT_EQ(here.integerForKey("total"), 100);
    ASSERT_EQ(other.integerForKey("total"), 100);
    here.setInteger_forKey(110, "total");
    other.setInteger_forKey(105, "total");
    if (behind) {
      std::promise<void> held, open;
      BackgroundWriter::write("gate", [&held, opened = open.get_future().share()] {
        held.set_value();
        opened.wait();
      });
      held.get_future().wait();
      ASSERT_TRUE(here.synchronizeBehind());
      ASSERT_TRUE(other.synchronize());
      open.set_value();
      BackgroundWriter::drain();
    } else {
      ASSERT_TRUE(other.synchronize());
    }
    ASSERT_TRUE(here.synchronize());
    EXPECT_EQ(NSUserDefaults(preferencesFile()).integerForKey("total"), 115);
  }
}

// A write behind shares the values it writes with the defaults rather than copying them: a value
// so shared is still the value it was, to a change set to the same value and to a key's merge.
TEST_F(UserDefaultsStorage, AValueAWriteBehindSharesIsStillComparedAndMergedAsItself) {
  const auto slots = [](std::initializer_list<const char*> names) {
    Dictionary d;
    for (const char* name : names) d[Value(name)] = Value(std::int64_t{1});
    return Value(std::move(d));
  };
  {
    NSUserDefaults first(preferencesFile());
    first.setObject_forKey(slots({"a"}), "slots");
    ASSERT_TRUE(first.synchronize());
  }
  NSUserDefaults here(preferencesFile()), other(preferencesFile());
  // The slots this sharer added since its last read join those the other added.
  bool mergedValues = true;
  here.mergeKeyFromBaseWith("slots", [&](const Value& theirs, const Value& ours, const Value& base) {
    mergedValues = theirs.isDictionary() && ours.isDictionary() && base.isDictionary();
    if (!mergedValues) return ours;
    Dictionary joined = theirs.dictionary();
    for (const auto& [name, v] : ours.dictionary())
      if (!base.dictionary().contains(name)) joined[name] = v;
    return Value(std::move(joined));
  });
  ASSERT_EQ(other.dictionaryForKey("slots")->size(), 1u);
  here.setObject_forKey(slots({"a", "b"}), "slots");
  ASSERT_TRUE(here.synchronizeBehind());
  BackgroundWriter::drain();

  struct stat before {}, after {};
  ::stat(preferencesFile().c_str(), &before);
  const std::uint64_t version = here.versionOfKey("slots");
  here.setObject_forKey(slots({"a", "b"}), "slots");
  EXPECT_EQ(here.versionOfKey("slots"), version) << "the same value set again is another version";
  EXPECT_TRUE(here.synchronize());
  ::stat(preferencesFile().c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino) << "the same value set again was written";

  other.setObject_forKey(slots({"a", "c"}), "slots");
  ASSERT_TRUE(other.synchronize());
  here.setObject_forKey(slots({"a", "b", "d"}), "slots");
  ASSERT_TRUE(here.synchronize());
  EXPECT_TRUE(mergedValues) << "the merge was handed something other than the values";
  EXPECT_EQ(NSUserDefaults(preferencesFile()).objectForKey("slots"), slots({"a", "c", "d"}));
}

TEST_F(UserDefaultsStorage, ChangesFromSeveralThreadsAreAllKept) {
  const auto d = defaults();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([d, t] {
      for (int i = 0; i < 100; ++i) {
        // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
        // overlapping copy there (-Wrestrict, a false positive).
        d->setInteger_forKey(i, 't' + std::to_string(t) + "_" + std::to_string(i));
        if (i % 25 == 0) d->synchronize();
      }
    });
  for (auto& thread : threads) thread.join();
  ASSERT_TRUE(d->synchronize());
  EXPECT_EQ(reopened()->dictionaryRepresentation().size(), 400u);
}

using UserDefaultsNotification = UserDefaultsTest;

TEST_F(UserDefaultsNotification, EveryChangeIsPostedWithNoLockHeld) {
  const auto d = defaults();
  int posts = 0;
  std::string seen;
  auto& center = NSNotificationCenter::defaultCenter();
  const int observer = 0;
  center.addObserver(
      &observer,
      [&](const NSNotification& n) {
        ++posts;
        EXPECT_EQ(n.object().object(), d);
        // Reading inside the handler would deadlock if the post came under the defaults' lock.
        seen = d->stringForKey("wantsGameCenter").value_or("none");
      },
      NSUserDefaultsDidChangeNotification);
  d->registerDefaults({{Value("wantsGameCenter"), Value(false)}});
  d->setBool_forKey(true, "wantsGameCenter");
  EXPECT_EQ(seen, "1");
  d->removeObjectForKey("wantsGameCenter");
  EXPECT_EQ(seen, "0");
  d->setObject_forKey(Value(std::make_shared<NSObject>()), "refused");
  center.removeObserver(&observer);
  EXPECT_EQ(posts, 3);
}

// The second process of the test below: writes and exits.
TEST(UserDefaultsTwoProcess, DISABLED_WriterRole) {
  ASSERT_TRUE(::getenv(kWriterVariable)) << "runs only as the second process of SecondProcessSeesWhatTheFirstSynchronized";
  const auto d = NSUserDefaults::standardUserDefaults();
  d->setInteger_forKey(7, "fromChild");
  d->setObject_forKey(Value("child"), "contested");
  ASSERT_TRUE(d->synchronize());
  // Left unsynchronized on purpose: the exit must still write it.
  d->setObject_forKey(Value("written at exit"), "unsynchronized");
}

TEST_F(UserDefaultsStorage, SecondProcessSeesWhatTheFirstSynchronized) {
  const auto d = defaults();
  d->setObject_forKey(Value("parent"), "contested");
  d->setInteger_forKey(1, "fromParent");

  ASSERT_TRUE(testsupport::passesInSecondProcess("UserDefaultsTwoProcess.DISABLED_WriterRole",
                                                 {std::string(kWriterVariable) + "=1", "VORLIX_CONTAINER=" + container_}))
      << "the writer process failed";

  EXPECT_TRUE(d->objectForKey("fromChild").isNull()) << "nothing changes before synchronize";
  ASSERT_TRUE(d->synchronize());
  EXPECT_EQ(d->integerForKey("fromChild"), 7);
  EXPECT_EQ(d->stringForKey("unsynchronized"), "written at exit");
  EXPECT_EQ(d->stringForKey("contested"), "parent") << "our unsynchronized change wins for our key";
  EXPECT_EQ(reopened()->integerForKey("fromParent"), 1);
}

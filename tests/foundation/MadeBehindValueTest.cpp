// Values the preferences' writer makes behind the thread that set them: where they are made,
// what the file holds when one cannot be made, and how the version of a key tells whether the
// value there is still the one set.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "BackgroundWriter.h"
#include "MadeBehindValue.h"
#include "NSData.h"
#include "NSPropertyListSerialization.h"
#include "NSUserDefaults.h"
#include "StorageTestFolder.h"

namespace {

class MadeBehindValueTest : public StorageTest {
 protected:
  std::string preferencesFile() const { return container_ + "/Library/Preferences/net.vorlix.mac.plist"; }
  // The file's value of `key`, as the next process reads it.
  Value onDisk(const std::string& key) const {
    BackgroundWriter::drain();
    const auto again = std::make_shared<NSUserDefaults>(preferencesFile());
    return again->objectForKey(key);
  }
  // A value that counts where it was made.
  struct Counted {
    std::atomic<int> made{0};
    std::atomic<bool> onCaller{false};
    std::thread::id caller = std::this_thread::get_id();
    Ref<MadeBehindValue> value(Value v, bool fails = false,
                               MadeBehindValue::Keeping keeping = MadeBehindValue::Keeping::Kept) {
      return MadeBehindValue::create(
          [this, v, fails]() -> std::optional<Value> {
            ++made;
            if (std::this_thread::get_id() == caller) onCaller = true;
            if (fails) return std::nullopt;
            return v;
          },
          keeping);
    }
  };
};

TEST_F(MadeBehindValueTest, TheWriterMakesItOnceAndAReaderBeforeItMakesItOnItsOwnThread) {
  const auto d = NSUserDefaults::standardUserDefaults();
  Counted behind;
  d->setValueMadeBehind_forKey(behind.value(Value(Data{1, 2, 3})), "list");
  d->setValueMadeBehind_forKey(behind.value(Value(Data{1, 2, 3})), "copy");
  ASSERT_TRUE(d->synchronizeBehind());
  BackgroundWriter::drain();
  EXPECT_EQ(behind.made.load(), 2);
  EXPECT_FALSE(behind.onCaller) << "made on the thread that set it";
  EXPECT_EQ(onDisk("list"), Value(Data{1, 2, 3}));
  // Read first: made here, once, and the writer writes what was made.
  Counted read;
  d->setValueMadeBehind_forKey(read.value(Value("read first")), "list");
  EXPECT_EQ(d->stringForKey("list"), "read first");
  EXPECT_EQ(d->stringForKey("list"), "read first");
  ASSERT_TRUE(d->synchronizeBehind());
  BackgroundWriter::drain();
  EXPECT_EQ(read.made.load(), 1);
  EXPECT_TRUE(read.onCaller);
  EXPECT_EQ(onDisk("list"), Value("read first"));
}

TEST_F(MadeBehindValueTest, AValueKeptWhileHeldIsMadeOncePerWriteSharedThereAndLetGoAfter) {
  const auto d = NSUserDefaults::standardUserDefaults();
  Counted list;
  const auto made = list.value(Value(Data(1000, 7)), false, MadeBehindValue::Keeping::WhileHeld);
  // A value made from it while a write holds it (as the list's digest is) finds it made.
  std::atomic<int> sizesMade{0};
  const auto size = MadeBehindValue::create([made, &sizesMade]() -> std::optional<Value> {
    ++sizesMade;
    return Value(static_cast<std::int64_t>(made->value()->data().size()));
  });
  d->setValueMadeBehind_forKey(made, "list");
  d->setValueMadeBehind_forKey(size, "list size");
  ASSERT_TRUE(d->synchronizeBehind());
  BackgroundWriter::drain();
  EXPECT_EQ(list.made.load(), 1);
  EXPECT_EQ(sizesMade.load(), 1);
  EXPECT_EQ(onDisk("list"), Value(Data(1000, 7)));
  EXPECT_EQ(onDisk("list size").integerValue(), 1000);
  // Let go once written: a reader makes it again, and each hold while it lasts shares one.
  EXPECT_EQ(d->dataForKey("list"), Data(1000, 7));
  EXPECT_EQ(list.made.load(), 2);
  const MadeBehindValue::Hold held = made->value();
  EXPECT_EQ(made->value().get(), held.get());
  EXPECT_EQ(list.made.load(), 3);
}

TEST_F(MadeBehindValueTest, AValueThatCannotBeMadeLeavesTheFilesValueAndTheOtherKeysAreWritten) {
  const auto d = NSUserDefaults::standardUserDefaults();
  d->setObject_forKey(Value(Data(4, 7)), "list");
  ASSERT_TRUE(d->synchronize());
  Counted failing;
  const auto value = failing.value(Value(), true);
  d->setValueMadeBehind_forKey(value, "list");
  d->setInteger_forKey(5, "mark");
  ASSERT_TRUE(d->synchronizeBehind());
  BackgroundWriter::drain();
  EXPECT_TRUE(value->failed());
  EXPECT_EQ(onDisk("list"), Value(Data(4, 7))) << "the list the file held is kept";
  EXPECT_EQ(onDisk("mark").integerValue(), 5);
  EXPECT_EQ(d->dataForKey("list"), Data(4, 7));
}

TEST_F(MadeBehindValueTest, AKeysVersionChangesOnlyWhenItsValueDoes) {
  const auto d = NSUserDefaults::standardUserDefaults();
  Counted behind;
  d->setValueMadeBehind_forKey(behind.value(Value(Data{9})), "list");
  const std::uint64_t set = d->versionOfKey("list");
  ASSERT_TRUE(d->synchronizeBehind());
  BackgroundWriter::drain();
  d->setInteger_forKey(1, "other");
  ASSERT_TRUE(d->synchronize());
  EXPECT_EQ(d->versionOfKey("list"), set) << "its own write, and another key's, change nothing";
  // Another writer of the file (another process) lays the same bytes, then others, over it.
  const auto other = std::make_shared<NSUserDefaults>(preferencesFile());
  other->setInteger_forKey(2, "other");
  ASSERT_TRUE(other->synchronize());
  ASSERT_TRUE(d->synchronize());
  EXPECT_EQ(d->versionOfKey("list"), set) << "the same value taken in again";
  other->setObject_forKey(Value(Data{8}), "list");
  ASSERT_TRUE(other->synchronize());
  ASSERT_TRUE(d->synchronize());
  EXPECT_NE(d->versionOfKey("list"), set);
  EXPECT_EQ(d->dataForKey("list"), Data{8});
  EXPECT_EQ(behind.made.load(), 1);
}

}  // namespace

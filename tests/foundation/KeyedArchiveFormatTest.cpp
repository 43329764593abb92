// The bytes are the platform's keyed-archive layout, so saved files stay readable by standard
// property-list tools and by any reader of that layout.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <plist/plist.h>

#include "KeyedArchiveFormat.h"
#include "NSCoding.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"

namespace {

// Checks archive bytes from both directions. Two tests hand NSKeyedArchiver's output to outside
// readers, one walks it node by node with libplist, and the last decodes with NSKeyedUnarchiver an
// archive that Python wrote. The writing tests share one sample, an array of two equal records
// holding scalars, a string, a nested list and a dictionary, so that stored-once objects show up
// as equal references. Tests that need an outside command pass their data through temporary files
// and skip themselves when the command is absent.
class FormatRecord : public NSObject, public NSCoding {
 public:
  std::string className() const override { return "KeyedArchiveFormatRecord"; }
  void encodeWithCoder(NSCoder& coder) const override {
    coder.encodeInt_forKey(7, "score");
    coder.encodeBool_forKey(true, "isHistoric");
    coder.encodeObject_forKey("G:1234", "playerGCID");
    // The first element repeats the text under playerGCID, which lets the layout test compare the
    // two references; the date must stay at index 1, where that test looks for it.
    coder.encodeObject_forKey(Array{"G:1234", NSDate(10)}, "list");
    coder.encodeObject_forKey(Dictionary{{"k", 1}}, "dict");
  }
  // Reads nothing back: the records here are only encoded, and no test unarchives them.
  bool initWithCoder(NSCoder&) override { return true; }
};

// Runs during static initialization, ahead of the test bodies. The listed names follow the class's
// own name in $classes, giving the three entries the layout and Python tests expect in that order.
const bool formatRecordRegistered = NSCoding::registerClass<FormatRecord>("KeyedArchiveFormatRecord", {"KeyedArchiveFormatBase", "NSObject"});

Data sampleArchive() { return NSKeyedArchiver::archivedDataWithRootObject(Array{std::make_shared<FormatRecord>(), std::make_shared<FormatRecord>()}); }

// A missing node or one of another type yields a marker text, so a wrong layout shows up as a
// failed comparison rather than a null dereference. The text is copied by its length, since the
// pointer belongs to the node.
std::string stringNode(plist_t node) {
  if (!node || plist_get_node_type(node) != PLIST_STRING) return "<not a string>";
  std::uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  return std::string(text, length);
}

// Gives 0 for anything that is no UID. Index 0 of $objects is the "$null" string, so following
// such a result ends there.
std::uint64_t uidNode(plist_t node) {
  std::uint64_t uid = 0;
  if (node && plist_get_node_type(node) == PLIST_UID) plist_get_uid_val(node, &uid);
  return uid;
}

// A file in the test's temporary folder, removed afterwards. The name carries the process id
// because test processes run side by side (this program's, of another build tree).
class ArchiveFile {
 public:
  // The stream is a temporary, closed at the end of the statement, so the bytes are complete on
  // disk before another process opens the path. The name is the same for every instance in one
  // process, so only one may be alive at a time.
  explicit ArchiveFile(const Data& data)
      : path_((std::filesystem::path(testing::TempDir()) / ("KeyedArchiveFormat." + std::to_string(::getpid()) + ".archive")).string()) {
    std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  }
  // Runs also when a failed ASSERT returns from the test early.
  ~ArchiveFile() { std::filesystem::remove(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// The shell's own lookup decides: exit status 0 means the name was found, and its output is
// discarded.
bool haveCommand(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

}  // namespace

TEST(KeyedArchiveFormat, TopLevelObjectsAndClassesHaveThePlatformLayout) {
  ASSERT_TRUE(formatRecordRegistered);
  const Data data = sampleArchive();
  // The next line reads eight bytes, so a shorter result has to stop the test here.
  ASSERT_GE(data.size(), 8u);
  EXPECT_EQ(std::string(data.begin(), data.begin() + 8), "bplist00");

  plist_t root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(data.data()), static_cast<std::uint32_t>(data.size()), &root);
  ASSERT_NE(root, nullptr);
  // The nodes fetched below are borrowed from this tree and are valid only as long as it lives.
  const KeyedArchiveFormat::PlistPtr owner(root);
  EXPECT_EQ(stringNode(plist_dict_get_item(root, "$archiver")), "NSKeyedArchiver");
  std::uint64_t version = 0;
  plist_get_uint_val(plist_dict_get_item(root, "$version"), &version);
  EXPECT_EQ(version, 100000u);
  plist_t objects = plist_dict_get_item(root, "$objects");
  ASSERT_EQ(plist_get_node_type(objects), PLIST_ARRAY);
  EXPECT_EQ(stringNode(plist_array_get_item(objects, 0)), "$null");
  // Follows one reference: a UID's value is an index into $objects, so UID 3 gives the item at
  // index 3.
  const auto object = [&](plist_t reference) { return plist_array_get_item(objects, static_cast<std::uint32_t>(uidNode(reference))); };

  // $top holds only a reference, so the root array is reached in two steps, first $top's "root",
  // then the object it indexes.
  plist_t array = object(plist_dict_get_item(plist_dict_get_item(root, "$top"), "root"));
  EXPECT_EQ(stringNode(plist_dict_get_item(object(plist_dict_get_item(array, "$class")), "$classname")), "NSArray");
  plist_t elements = plist_dict_get_item(array, "NS.objects");
  ASSERT_EQ(plist_array_get_size(elements), 2u);
  plist_t first = object(plist_array_get_item(elements, 0));
  plist_t second = object(plist_array_get_item(elements, 1));

  // Scalars inline, objects by reference, the class chain as registered.
  EXPECT_EQ(plist_get_node_type(plist_dict_get_item(first, "score")), PLIST_UINT);
  EXPECT_EQ(plist_get_node_type(plist_dict_get_item(first, "isHistoric")), PLIST_BOOLEAN);
  EXPECT_EQ(stringNode(object(plist_dict_get_item(first, "playerGCID"))), "G:1234");
  plist_t recordClass = object(plist_dict_get_item(first, "$class"));
  EXPECT_EQ(stringNode(plist_dict_get_item(recordClass, "$classname")), "KeyedArchiveFormatRecord");
  plist_t chain = plist_dict_get_item(recordClass, "$classes");
  ASSERT_EQ(plist_array_get_size(chain), 3u);
  EXPECT_EQ(stringNode(plist_array_get_item(chain, 0)), "KeyedArchiveFormatRecord");
  EXPECT_EQ(stringNode(plist_array_get_item(chain, 1)), "KeyedArchiveFormatBase");
  EXPECT_EQ(stringNode(plist_array_get_item(chain, 2)), "NSObject");

  // Equal strings and classes are stored once.
  EXPECT_EQ(uidNode(plist_dict_get_item(first, "$class")), uidNode(plist_dict_get_item(second, "$class")));
  EXPECT_EQ(uidNode(plist_dict_get_item(first, "playerGCID")), uidNode(plist_dict_get_item(second, "playerGCID")));
  plist_t list = object(plist_dict_get_item(first, "list"));
  // Sharing reaches across nesting: the string inside the list has the same index as the one held
  // directly by the record.
  EXPECT_EQ(uidNode(plist_array_get_item(plist_dict_get_item(list, "NS.objects"), 0)), uidNode(plist_dict_get_item(first, "playerGCID")));

  plist_t date = object(plist_array_get_item(plist_dict_get_item(list, "NS.objects"), 1));
  EXPECT_EQ(stringNode(plist_dict_get_item(object(plist_dict_get_item(date, "$class")), "$classname")), "NSDate");
  // NSDate(10) is stored as a real although its value is whole.
  EXPECT_EQ(plist_get_node_type(plist_dict_get_item(date, "NS.time")), PLIST_REAL);
  plist_t dict = object(plist_dict_get_item(first, "dict"));
  EXPECT_EQ(stringNode(plist_dict_get_item(object(plist_dict_get_item(dict, "$class")), "$classname")), "NSDictionary");
  // Dictionary keys are references too, so NS.keys is followed through $objects like the values.
  EXPECT_EQ(stringNode(object(plist_array_get_item(plist_dict_get_item(dict, "NS.keys"), 0))), "k");
}

TEST(KeyedArchiveFormat, PlistutilReadsOurArchives) {
  if (!haveCommand("plistutil")) GTEST_SKIP() << "plistutil (libplist-utils) is not installed";
  // Must outlive the pipe, because the child process opens the path on its own.
  const ArchiveFile file(sampleArchive());
  FILE* pipe = popen(("plistutil -i '" + file.path() + "' -o -").c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string xml;
  char buffer[4096];
  // Reads until fread gives 0, so the child can finish writing before pclose waits for it. An
  // output of 5000 bytes could arrive as 4096 and then 904.
  for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) xml.append(buffer, n);
  ASSERT_EQ(pclose(pipe), 0) << xml;
  // XML has no UID type, so references appear as dictionaries with the key CF$UID.
  for (const char* expected : {"<key>$archiver</key>", "<string>NSKeyedArchiver</string>", "<key>$version</key>",
                               "<integer>100000</integer>", "<key>$top</key>", "<key>$objects</key>", "<string>$null</string>",
                               "<key>CF$UID</key>", "<string>KeyedArchiveFormatRecord</string>", "<string>NSArray</string>",
                               "<string>NSDate</string>", "<string>NSDictionary</string>"})
    EXPECT_NE(xml.find(expected), std::string::npos) << expected << " missing from\n" << xml;
}

TEST(KeyedArchiveFormat, PythonPlistlibReadsOurArchives) {
  if (!haveCommand("python3")) GTEST_SKIP() << "python3 is not installed";
  const ArchiveFile file(sampleArchive());
  // Follows the references the way a reader of the format does and checks their types.
  const std::string script =
      "import plistlib, sys\n"
      "p = plistlib.load(open(sys.argv[1], 'rb'))\n"
      "assert p['$archiver'] == 'NSKeyedArchiver' and p['$version'] == 100000\n"
      "objs = p['$objects']\n"
      "assert objs[0] == '$null'\n"
      "root = p['$top']['root']\n"
      "assert isinstance(root, plistlib.UID)\n"
      "arr = objs[root.data]\n"
      "assert objs[arr['$class'].data]['$classname'] == 'NSArray'\n"
      "assert all(isinstance(u, plistlib.UID) for u in arr['NS.objects'])\n"
      "rec = objs[arr['NS.objects'][0].data]\n"
      "cls = objs[rec['$class'].data]\n"
      "assert cls['$classname'] == 'KeyedArchiveFormatRecord', cls\n"
      "assert cls['$classes'] == ['KeyedArchiveFormatRecord', 'KeyedArchiveFormatBase', 'NSObject'], cls\n"
      "assert rec['score'] == 7 and rec['isHistoric'] is True\n"
      "assert objs[rec['playerGCID'].data] == 'G:1234'\n";
  const std::string scriptPath = file.path() + ".py";
  std::ofstream(scriptPath) << script;
  // A failed Python assert ends the script with a nonzero status, which is all this test needs to
  // see; the message goes to stderr.
  const int status = std::system(("python3 '" + scriptPath + "' '" + file.path() + "'").c_str());
  std::filesystem::remove(scriptPath);
  EXPECT_EQ(status, 0);
}

TEST(KeyedArchiveFormat, ReadsArchivesOfOtherWriters) {
  // A platform-written archive as Python writes the same structure: another writer's layout
  // choices (mutable classes, content-holding strings and data, integers for NS.time).
  if (!haveCommand("python3")) GTEST_SKIP() << "python3 is not installed";
  const std::string path = (std::filesystem::path(testing::TempDir()) / ("KeyedArchiveForeign." + std::to_string(::getpid()) + ".archive")).string();
  // U(n) is an index into objs, so inserting an entry shifts every later number. Entry 1 is the
  // root, 2 to 4 its keys, 5 to 7 the values, 8 to 11 the classes: key U(4) is 'blob', its value
  // U(7) holds the data, whose class is U(11). The doubled backslashes leave the escapes for
  // Python to interpret.
  const std::string script =
      "import plistlib, sys\n"
      "U = plistlib.UID\n"
      "objs = ['$null',\n"
      "  {'NS.keys': [U(2), U(3), U(4)], 'NS.objects': [U(5), U(6), U(7)], '$class': U(8)},\n"
      "  'name', 'when', 'blob',\n"
      "  {'NS.string': 'mutable text', '$class': U(9)},\n"
      "  {'NS.time': 60, '$class': U(10)},\n"
      "  {'NS.data': b'\\x01\\x02', '$class': U(11)},\n"
      "  {'$classname': 'NSMutableDictionary', '$classes': ['NSMutableDictionary', 'NSDictionary', 'NSObject']},\n"
      "  {'$classname': 'NSMutableString', '$classes': ['NSMutableString', 'NSString', 'NSObject']},\n"
      "  {'$classname': 'NSDate', '$classes': ['NSDate', 'NSObject']},\n"
      "  {'$classname': 'NSMutableData', '$classes': ['NSMutableData', 'NSData', 'NSObject']}]\n"
      "a = {'$archiver': 'NSKeyedArchiver', '$version': 100000, '$top': {'root': U(1)}, '$objects': objs}\n"
      "open(sys.argv[1], 'wb').write(plistlib.dumps(a, fmt=plistlib.FMT_BINARY))\n";
  const std::string scriptPath = path + ".py";
  std::ofstream(scriptPath) << script;
  ASSERT_EQ(std::system(("python3 '" + scriptPath + "' '" + path + "'").c_str()), 0);
  std::filesystem::remove(scriptPath);

  std::string error;
  const Value back = NSKeyedUnarchiver::unarchiveObjectWithFile(path, &error);
  std::filesystem::remove(path);
  // The mutable classes must decode equal to the plain values, and the integer 60 equal to
  // NSDate(60).
  EXPECT_EQ(back, Value(Dictionary{{"name", "mutable text"}, {"when", NSDate(60)}, {"blob", Data{1, 2}}})) << error;
}

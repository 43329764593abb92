/*
 * Looks through the main bundle for what play depends on and turns each fault into one line of
 * text. The two helpers answer an empty string when they find nothing wrong, and problems()
 * gathers the other answers, word list first. A missing bundle folder ends the search early with a
 * single line. endWith() logs the lines and passes them, joined by newlines, to StartRefusal.
 */
#include "startup/BundleCheck.h"

#include <filesystem>

#include "CGImage.h"
#include "NSBundle.h"
#include "NSData.h"
#include "NSLog.h"
#include "model/DictionaryTrie.h"
#include "model/WordListText.h"
#include "common/UIImageMac.h"
#include "startup/StartRefusal.h"

namespace {

constexpr const char* kWordList = "WordReference";
// The faces every tile shows: the blank and the 26 plain letters ('#' stands for the letter).
constexpr const char* kBlankFace = "ipad-8x8-letter-blank.png";
constexpr const char* kLetterFace = "ipad-8x8-letter-#.png";

std::string wordListProblem(const NSBundle& bundle) {
  const std::string path = bundle.pathForResource_ofType(kWordList, "txt");
  if (path.empty()) return "the word list WordReference.txt is missing";
  std::string whyNot;
  const std::optional<Data> bytes = NSData::dataWithContentsOfFile(path, NSBundle::kMaximumResourceSize, &whyNot);
  if (!bytes) return "the word list " + path + " cannot be read: " + whyNot;
  const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  bool anyWord = false;
  WordListText::forEachWord(text, [&](std::string_view word) {
    // A fresh trie for each word makes this a test of whether addWord accepts it; nothing is kept.
    // After the first accepted word the walk goes on but tries no more.
    if (!anyWord) anyWord = DictionaryTrie().addWord(word);
  });
  return anyWord ? "" : "the word list " + path + " holds no word of the letters a to z";
}

// Read from the files themselves: a picture that the image cache already holds from an earlier
// bundle says nothing about this one.
std::string facesProblem(const NSBundle& bundle) {
  std::vector<std::string> names{kBlankFace};
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    std::string name = kLetterFace;
    // For 'a' the name becomes ipad-8x8-letter-a.png. The template must keep its '#', as the
    // result of find is used unchecked.
    name[name.find('#')] = letter;
    names.push_back(name);
  }
  std::string missing;
  for (const std::string& name : names) {
    const std::string path = bundle.resourcePath() + "/" + UIImageMac::macImageName(name);
    if (!CGImage::pixelsReadable(path)) missing += (missing.empty() ? "" : ", ") + name;
  }
  return missing.empty() ? "" : "these tile pictures are missing or not pictures: " + missing;
}

}  // namespace

std::vector<std::string> BundleCheck::problems() {
  const auto bundle = NSBundle::mainBundle();
  std::error_code failure;
  // The error_code overload answers false on a failed lookup instead of throwing, and the early
  // return keeps a null bundle from being dereferenced below.
  if (!bundle || !std::filesystem::is_directory(bundle->bundlePath(), failure))
    return {"the game's resources are missing" + (bundle ? " (looked in " + bundle->bundlePath() + ")" : "")};
  std::vector<std::string> found;
  for (std::string problem : {wordListProblem(*bundle), facesProblem(*bundle)})
    if (!problem.empty()) found.push_back(std::move(problem));
  return found;
}

void BundleCheck::endWith(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) {
    NSLog("The game cannot start: %@", problem);
    text += (text.empty() ? "" : "\n") + problem;
  }
  StartRefusal::endWith("The game cannot start", text);
}

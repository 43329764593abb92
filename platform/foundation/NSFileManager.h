#pragma once
// Files and folders on disk. Each operation answers YES/NO as the platform's does; on failure
// the optional error tells what went wrong: domain "NSCocoaErrorDomain", one of the codes
// below, a description naming the path, and the system's error under NSUnderlyingErrorKey
// (domain "NSPOSIXErrorDomain", code errno).
#include <mutex>
#include <string>

#include "NSError.h"
#include "Ref.h"
#include "Value.h"

enum NSFileErrorCode : std::int64_t {
  NSFileNoSuchFileError = 4,
  NSFileWriteUnknownError = 512,
  NSFileWriteNoPermissionError = 513,
  NSFileWriteFileExistsError = 516,
  NSFileWriteOutOfSpaceError = 640,
  NSFileWriteVolumeReadOnlyError = 642,
};

class NSFileManager {
 public:
  static Ref<NSFileManager> defaultManager();

  // Whether something exists at the path (a link is followed); isDirectory, when given, tells
  // whether it is a folder.
  bool fileExistsAtPath(const std::string& path, bool* isDirectory = nullptr) const;

  // Creates the folder. With intermediates every missing level is made and an existing folder
  // is success; without, the parent must exist and the folder must not. The attributes are not
  // used: folders get the usual mode.
  bool createDirectoryAtPath_withIntermediateDirectories_attributes_error(const std::string& path,
                                                                         bool createIntermediates,
                                                                         const Value& attributes,
                                                                         Ref<NSError>* error = nullptr) const;

  // Removes a file, or a folder with everything in it. Missing is a failure.
  bool removeItemAtPath_error(const std::string& path, Ref<NSError>* error = nullptr) const;

  // Moves a file or folder; fails when the destination exists already.
  bool moveItemAtPath_toPath_error(const std::string& source, const std::string& destination,
                                   Ref<NSError>* error = nullptr) const;

  // The cloud container, asked only whether one exists: by default there is none (an empty
  // answer). Tests and configurations may name one.
  std::string URLForUbiquityContainerIdentifier(const std::string& identifier) const;
  void setUbiquityContainerURL(const std::string& url);

 private:
  mutable std::mutex mutex_;
  std::string ubiquityContainerURL_;
};

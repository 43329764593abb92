#pragma once
// Descriptors 0, 1 and 2 belong to the standard input, output and error, whatever the process
// was started with. A parent that closed one (a shell's 2>&-, a service manager) leaves its
// number to the next file opened, and the log lines written to the standard error then land in
// that file: a saved preferences file took a log line behind its property list.
class StandardDescriptors {
 public:
  // Opens each of 0, 1 and 2 that is closed on /dev/null (the input for reading, the others
  // for writing). Called first thing in main, before any file is opened; where /dev/null
  // cannot be opened (a bare chroot) the descriptor stays closed, as the process was given it.
  static void openClosedOnNull();
};

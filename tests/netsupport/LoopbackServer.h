#pragma once
// Starts tests/netsupport/loopback_server.py for one test (see that script for its routes) and
// stops it afterwards. With TLS it first makes a self-signed certificate for 127.0.0.1 and
// localhost and names it in VORLIX_CA_FILE, so the URL loading trusts it and nothing else.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "../ScratchFolder.h"

extern char** environ;

class LoopbackServer {
 public:
  explicit LoopbackServer(bool tls = false) : LoopbackServer(tls, script(), "") {}
  // Another server script of the same shape (port on the first line, ends when its input
  // closes); `arguments` may name files in folder(), where "@" stands for that folder.
  LoopbackServer(bool tls, const std::string& serverScript, std::string arguments) {
    folder_ = testsupport::makeScratchFolder("vorlix-net");
    for (std::size_t at; (at = arguments.find('@')) != std::string::npos;) arguments.replace(at, 1, folder_);
    // The system's interpreter starts in a tenth of the time a version manager's shim takes.
    const std::string python = access("/usr/bin/python3", X_OK) == 0 ? "/usr/bin/python3" : "python3";
    std::string command = python + " '" + serverScript + "' " + arguments;
    if (tls) {
      const std::string cert = folder_ + "/cert.pem", key = folder_ + "/key.pem";
      const std::string make = "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 "
                               "-subj /CN=localhost -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout '" +
                               key + "' -out '" + cert + "' >/dev/null 2>&1";
      if (std::system(make.c_str()) != 0) throw std::runtime_error("openssl could not make a certificate");
      setenv("VORLIX_CA_FILE", cert.c_str(), 1);
      command += " --cert '" + cert + "' --key '" + key + "'";
    }
    int toServer[2], fromServer[2];
    // Closed on exec: a program the test starts later (the game, another server) must not hold
    // the server's input open, or the server would never see it close and outlive the test.
    if (pipe2(toServer, O_CLOEXEC) != 0 || pipe2(fromServer, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toServer[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromServer[1], 1);
    posix_spawn_file_actions_addclose(&actions, toServer[1]);
    posix_spawn_file_actions_addclose(&actions, fromServer[0]);
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    const int spawned = posix_spawn(&pid_, "/bin/sh", &actions, nullptr, const_cast<char**>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(toServer[0]);
    close(fromServer[1]);
    input_ = toServer[1];
    if (spawned != 0) throw std::runtime_error("could not start the server");
    FILE* out = fdopen(fromServer[0], "r");
    if (!out || std::fscanf(out, "%d", &port_) != 1) throw std::runtime_error("the server named no port");
    std::fclose(out);
  }
  ~LoopbackServer() {
    close(input_);  // the server ends when its input closes
    int status = 0;
    waitpid(pid_, &status, 0);
    unsetenv("VORLIX_CA_FILE");
    std::filesystem::remove_all(folder_);
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  const std::string& folder() const { return folder_; }
  std::string url(const std::string& path, bool tls = false) const {
    return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }

 private:
  static std::string script() { return std::string(VORLIX_TEST_DATA_DIR) + "/../netsupport/loopback_server.py"; }

  std::string folder_;
  pid_t pid_ = 0;
  int input_ = -1;
  int port_ = 0;
};

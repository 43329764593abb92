#include "InputMethodStandIn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gio/gio.h>

#include <atomic>
#include <fstream>
#include <future>
#include <mutex>

extern char** environ;

namespace xsupport {
namespace {

// What a program calls: the input method's own name, and the one it answers to for programs
// in a sandbox, make input contexts; a context is asked about each key, and told where the
// text cursor stands, whether its window has the focus and what the program can show.
constexpr const char* kIntrospection = R"(<node>
  <interface name="org.freedesktop.IBus">
    <method name="CreateInputContext"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.IBus.Portal">
    <method name="CreateInputContext"><arg type="s" direction="in"/><arg type="o" direction="out"/></method>
  </interface>
  <interface name="org.freedesktop.IBus.InputContext">
    <method name="ProcessKeyEvent">
      <arg type="u" direction="in"/><arg type="u" direction="in"/><arg type="u" direction="in"/>
      <arg type="b" direction="out"/>
    </method>
    <method name="SetCursorLocation">
      <arg type="i" direction="in"/><arg type="i" direction="in"/><arg type="i" direction="in"/><arg type="i" direction="in"/>
    </method>
    <method name="SetCapabilities"><arg type="u" direction="in"/></method>
    <method name="FocusIn"/>
    <method name="FocusOut"/>
    <method name="Reset"/>
  </interface>
</node>)";
constexpr const char* kMethodPath = "/org/freedesktop/IBus";
constexpr const char* kContextPath = "/org/freedesktop/IBus/InputContext_1";

// The machine's id, which names the file a program looks for; empty when it has none.
std::string machineId() {
  for (const char* file : {"/var/lib/dbus/machine-id", "/etc/machine-id"}) {
    std::ifstream in(file);
    std::string id;
    if (in >> id) return id;
  }
  return {};
}

// ":5" or ":5.0" is display 5 on this machine ("unix"); "host:5" is display 5 on host.
std::string addressFileName(const std::string& display) {
  const auto colon = display.rfind(':');
  const std::string host = colon == 0 || colon == std::string::npos ? "unix" : display.substr(0, colon);
  std::string number = colon == std::string::npos ? display : display.substr(colon + 1);
  number = number.substr(0, number.find('.'));
  return machineId() + "-" + host + "-" + number;
}

}  // namespace

struct InputMethodStandIn::Service {
  GMainContext* context = g_main_context_new();
  GMainLoop* loop = g_main_loop_new(context, FALSE);
  GDBusNodeInfo* node = nullptr;
  GDBusConnection* connection = nullptr;
  std::atomic<int> contexts{0};
  std::atomic<int> keysAsked{0};
  // The bus name of the program whose context was made last, and where it said its text is.
  std::mutex mutex;
  std::string client;
  std::array<int, 4> cursor{};

  ~Service() {
    if (connection) g_object_unref(connection);
    if (node) g_dbus_node_info_unref(node);
    g_main_loop_unref(loop);
    g_main_context_unref(context);
  }

  static void onCall(GDBusConnection*, const gchar* sender, const gchar*, const gchar*, const gchar* method,
                     GVariant* parameters, GDBusMethodInvocation* invocation, gpointer data) {
    auto* service = static_cast<Service*>(data);
    if (g_str_equal(method, "CreateInputContext")) {
      {
        const std::lock_guard<std::mutex> lock(service->mutex);
        service->client = sender ? sender : "";
      }
      ++service->contexts;
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", kContextPath));
    } else if (g_str_equal(method, "ProcessKeyEvent")) {
      ++service->keysAsked;
      // Taken: the program is to leave the key to the input method.
      g_dbus_method_invocation_return_value(invocation, g_variant_new("(b)", TRUE));
    } else {
      if (g_str_equal(method, "SetCursorLocation")) {
        const std::lock_guard<std::mutex> lock(service->mutex);
        g_variant_get(parameters, "(iiii)", &service->cursor[0], &service->cursor[1], &service->cursor[2],
                      &service->cursor[3]);
      }
      g_dbus_method_invocation_return_value(invocation, nullptr);
    }
  }
};

namespace {

// Text as the input method's protocol carries it: a serialised text object, its attributes
// (none) a serialised list.
GVariant* inputMethodText(const std::string& text) {
  GVariant* attributes = g_variant_new("(sa{sv}av)", "IBusAttrList", nullptr, nullptr);
  return g_variant_new("(sa{sv}sv)", "IBusText", nullptr, text.c_str(), attributes);
}

}  // namespace

InputMethodStandIn::InputMethodStandIn(const std::filesystem::path& folder, const std::string& display)
    : config_(folder / "config"), service_(std::make_unique<Service>()) {
  if (machineId().empty()) {
    failure_ = "the machine has no id (/var/lib/dbus/machine-id), which names the input method's file";
    return;
  }
  // The bus prints its address on a pipe once it takes connections.
  int fds[2];
  if (::pipe(fds) != 0) {
    failure_ = "no pipe";
    return;
  }
  // The path as an address's value, its other bytes escaped (a test's folder may hold a space).
  gchar* escaped = g_dbus_address_escape_value((folder / "bus").c_str());
  const std::string socket = std::string("--address=unix:path=") + escaped;
  g_free(escaped);
  const std::string printTo = "--print-address=" + std::to_string(fds[1]);
  const char* argv[] = {"dbus-daemon", "--session", "--nofork", "--nopidfile", socket.c_str(), printTo.c_str(), nullptr};
  // Its warnings (a root's limits it may not raise) go to a log beside the bus, not the test's output.
  const std::string log = (folder / "bus.log").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  const int spawned = posix_spawnp(&bus_, "dbus-daemon", &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    bus_ = -1;
    ::close(fds[0]);
    failure_ = "dbus-daemon did not start (is it installed?)";
    return;
  }
  char buffer[512];
  ssize_t n = 0;
  while (address_.find('\n') == std::string::npos && (n = ::read(fds[0], buffer, sizeof buffer)) > 0)
    address_.append(buffer, static_cast<std::size_t>(n));
  ::close(fds[0]);
  if (address_.find('\n') == std::string::npos) {
    failure_ = "dbus-daemon gave no address (its log: " + log + ")";
    return;
  }
  address_.erase(address_.find('\n'));

  std::promise<std::string> started;
  std::future<std::string> answer = started.get_future();
  thread_ = std::thread([this, &started] {
    g_main_context_push_thread_default(service_->context);
    GError* error = nullptr;
    std::string why;
    service_->node = g_dbus_node_info_new_for_xml(kIntrospection, &error);
    if (service_->node)
      service_->connection = g_dbus_connection_new_for_address_sync(
          address_.c_str(),
          static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                            G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
          nullptr, nullptr, &error);
    if (service_->connection) {
      static const GDBusInterfaceVTable vtable = {&Service::onCall, nullptr, nullptr, {}};
      for (GDBusInterfaceInfo** i = service_->node->interfaces; *i && !error; ++i) {
        const bool context = g_str_equal((*i)->name, "org.freedesktop.IBus.InputContext");
        g_dbus_connection_register_object(service_->connection, context ? kContextPath : kMethodPath, *i, &vtable,
                                          service_.get(), nullptr, &error);
      }
      for (const char* name : {"org.freedesktop.IBus", "org.freedesktop.portal.IBus"}) {
        if (error) break;
        // 4: fail rather than queue behind an owner.
        GVariant* reply = g_dbus_connection_call_sync(service_->connection, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "RequestName", g_variant_new("(su)", name, 4u),
                                                      G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
        if (!reply) break;
        guint32 result = 0;
        g_variant_get(reply, "(u)", &result);
        g_variant_unref(reply);
        if (result != 1) why = std::string("the bus gave the name ") + name + " to another";
      }
    }
    if (error) {
      why = error->message;
      g_error_free(error);
    }
    const bool serving = why.empty();
    started.set_value(why);
    if (serving) g_main_loop_run(service_->loop);
    g_main_context_pop_thread_default(service_->context);
  });
  failure_ = answer.get();
  if (!failure_.empty()) return;

  // The file a program on the display reads to find the input method's bus.
  const std::filesystem::path file = config_ / "ibus" / "bus" / addressFileName(display);
  std::error_code ignored;
  std::filesystem::create_directories(file.parent_path(), ignored);
  std::ofstream(file) << "IBUS_ADDRESS=" << address_ << "\nIBUS_DAEMON_PID=" << bus_ << "\n";
  if (!std::filesystem::is_regular_file(file)) failure_ = "could not write " + file.string();
}

InputMethodStandIn::~InputMethodStandIn() {
  if (thread_.joinable()) {
    // Quit from inside the loop: one asked to quit before it runs would run on for ever.
    g_main_context_invoke(
        service_->context,
        [](gpointer loop) -> gboolean {
          g_main_loop_quit(static_cast<GMainLoop*>(loop));
          return G_SOURCE_REMOVE;
        },
        service_->loop);
    thread_.join();
  }
  if (bus_ > 0) {
    ::kill(bus_, SIGTERM);
    ::waitpid(bus_, nullptr, 0);
  }
}

int InputMethodStandIn::contexts() const { return service_->contexts; }
int InputMethodStandIn::keysAsked() const { return service_->keysAsked; }

std::array<int, 4> InputMethodStandIn::cursorLocation() const {
  const std::lock_guard<std::mutex> lock(service_->mutex);
  return service_->cursor;
}

bool InputMethodStandIn::tellContext(const char* signal, void* arguments) {
  GVariant* args = g_variant_ref_sink(static_cast<GVariant*>(arguments));
  std::string client;
  {
    const std::lock_guard<std::mutex> lock(service_->mutex);
    client = service_->client;
  }
  GError* error = nullptr;
  const bool sent = service_->connection && !client.empty() &&
                    g_dbus_connection_emit_signal(service_->connection, client.c_str(), kContextPath,
                                                  "org.freedesktop.IBus.InputContext", signal, args, &error);
  g_variant_unref(args);
  if (error) {
    failure_ = error->message;
    g_error_free(error);
  } else if (!sent) {
    failure_ = "no program made an input context";
  }
  return sent;
}

bool InputMethodStandIn::compose(const std::string& text, unsigned cursor) {
  return tellContext("UpdatePreeditText", g_variant_new("(vub)", inputMethodText(text), cursor, TRUE));
}

// As an input method commits: the text, then its composition emptied and hidden.
bool InputMethodStandIn::commit(const std::string& text) {
  return tellContext("CommitText", g_variant_new("(v)", inputMethodText(text))) && cancel();
}

bool InputMethodStandIn::cancel() {
  return tellContext("UpdatePreeditText", g_variant_new("(vub)", inputMethodText(""), 0u, FALSE));
}

std::vector<std::pair<std::string, std::string>> InputMethodStandIn::environment() const {
  return {{"DBUS_SESSION_BUS_ADDRESS", address_}, {"XDG_CONFIG_HOME", config_.string()}, {"SDL_IM_MODULE", "ibus"}};
}

}  // namespace xsupport

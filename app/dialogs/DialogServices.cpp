/*
 * Keeps one shared DialogServices object, made with defaults on first use; installing null puts a
 * fresh default in place, so current() has an object to return.
 */
#include "DialogServices.h"

namespace {
std::shared_ptr<DialogServices>& installedDialogServices() {
  static std::shared_ptr<DialogServices> services = std::make_shared<DialogServices>();
  return services;
}
}  // namespace

DialogServices& DialogServices::current() { return *installedDialogServices(); }

void DialogServices::install(std::shared_ptr<DialogServices> services) {
  installedDialogServices() = services ? std::move(services) : std::make_shared<DialogServices>();
}

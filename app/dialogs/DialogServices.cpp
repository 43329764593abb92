#include "DialogServices.h"

namespace {
std::shared_ptr<DialogServices>& installed() {
  static std::shared_ptr<DialogServices> services = std::make_shared<DialogServices>();
  return services;
}
}  // namespace

DialogServices& DialogServices::current() { return *installed(); }

void DialogServices::install(std::shared_ptr<DialogServices> services) {
  installed() = services ? std::move(services) : std::make_shared<DialogServices>();
}

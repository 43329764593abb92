#include "StoreKitSandbox.h"

#include <cstdlib>
#include <cstdio>

#include "NSBundle.h"
#include "NSUserDefaults.h"
#include "PropertyListFile.h"
#include "TestHookSwitch.h"

namespace {
struct Named {
  const char* name;
  StoreKitSandbox::Outcome outcome;
};
constexpr Named kOutcomes[] = {
    {"ask", StoreKitSandbox::Outcome::Ask},           {"approve", StoreKitSandbox::Outcome::Approve},
    {"decline", StoreKitSandbox::Outcome::Decline},   {"offline", StoreKitSandbox::Outcome::Offline},
    {"paymentsDisabled", StoreKitSandbox::Outcome::PaymentsDisabled},
    {"absent", StoreKitSandbox::Outcome::Absent},
};
}  // namespace

StoreKitSandbox::Outcome StoreKitSandbox::outcome() {
  const auto name = NSUserDefaults::standardUserDefaults()->stringForKey(kOutcomeKey);
  if (name)
    for (const Named& n : kOutcomes)
      if (*name == n.name) return n.outcome;
  return Outcome::Ask;
}

void StoreKitSandbox::setOutcome(Outcome outcome) {
  for (const Named& n : kOutcomes)
    if (n.outcome == outcome) NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(n.name), kOutcomeKey);
}

std::map<std::string, StoreKitSandbox::Product> StoreKitSandbox::catalog() {
  std::map<std::string, Product> products;
  const std::string path = NSBundle::mainBundle()->pathForResource_ofType("storeKitConfigs", "plist");
  if (path.empty()) return products;
  const Value consumables = PropertyListFile::dictionaryWithContentsOfFile(path)["Consumables"];
  for (const auto& [key, entry] : consumables.dictionary()) {
    if (!key.isString()) continue;
    Product p;
    if (entry.isString()) {
      p.description = entry.string();
    } else {
      p.description = entry["description"].string();
      p.title = entry["title"].string();
      p.price = entry["price"].doubleValue();
    }
    products[key.string()] = p;
  }
  return products;
}

namespace {
void failPoint(const char* variable) {
  if (!TestHookSwitch::isOn(variable)) return;
  std::fflush(nullptr);
  std::_Exit(StoreKitSandbox::kFailPointExitStatus);
}
}  // namespace

void StoreKitSandbox::failPointAfterStore() { failPoint(kFailPointVariable); }

void StoreKitSandbox::failPointBeforeFinish() { failPoint(kFinishFailPointVariable); }

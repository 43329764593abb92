#include "SKProduct.h"

#include "StoreKitSandbox.h"

bool SKProduct::instancesRespondToInit() { return StoreKitSandbox::outcome() != StoreKitSandbox::Outcome::Absent; }

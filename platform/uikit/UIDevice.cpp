/*
 * Hands out one shared device object, created on the first call.
 */
#include "UIDevice.h"

Ref<UIDevice> UIDevice::currentDevice() {
  static const Ref<UIDevice> device = std::make_shared<UIDevice>();
  return device;
}

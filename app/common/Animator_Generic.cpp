/*
 * Tells phone from larger layouts by the device idiom; every idiom except tablet and Mac counts as
 * phone.
 */
#include "Animator_Generic.h"

#include "UIDevice.h"

bool Animator_Generic::isPhoneLayout() {
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  return idiom != UIUserInterfaceIdiomPad && idiom != UIUserInterfaceIdiomMac;
}

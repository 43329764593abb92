#pragma once
// The power plant's views, from constexpr view rows read by the common table builder: the
// panel (765 x 760) with its four pages, the tab column and OKAY. The screen's host fills its
// fields and its arrays (redBoxImages, labels) and wires the actions; it does not choose the root.
#include "Ref.h"

class UIView;
class powerPlantView;

namespace powerPlantLayout {
Ref<UIView> buildPanel(powerPlantView& screen);
}

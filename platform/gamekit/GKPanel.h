#pragma once
// The look of the Game Center panels, in one place: the desktop panels' riveted gunmetal
// plate, an amber heading, and steel buttons; every panel is built from these pieces.
#include <string>

#include "UIButton.h"
#include "UILabel.h"
#include "UITextField.h"
#include "UIView.h"

namespace GKPanel {

// The plate of the given size with its heading along the top (44 points high).
Ref<UIView> plate(CGSize size, const std::string& heading);
// A button of the panels at the frame.
Ref<UIButton> button(const std::string& title, CGRect frame);
// A text field of the panels, showing the placeholder while empty.
Ref<UITextField> field(CGRect frame, const std::string& placeholder);
// A line of body text (near white, left aligned).
Ref<UILabel> text(const std::string& line, CGRect frame, CGFloat size = 15);

}  // namespace GKPanel

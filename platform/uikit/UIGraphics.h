#pragma once
// The context drawRect: overrides draw into. The renderer pushes one around each drawRect:
// call; outside such a call there is none.
#include "CGContext.h"

CGContextRef UIGraphicsGetCurrentContext();
void UIGraphicsPushContext(CGContextRef context);
void UIGraphicsPopContext();

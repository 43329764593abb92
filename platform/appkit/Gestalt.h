#pragma once
// The system's version as the game's version checks read it. The desktop answers the version
// of a current Mac that the game knows: 10.8.0.
#include <cstdint>

using OSErr = std::int16_t;
using OSType = std::uint32_t;
inline constexpr OSErr noErr = 0;
inline constexpr OSErr gestaltUndefSelectorErr = -5551;
inline constexpr OSType gestaltSystemVersionMajor = 0x73797331;   // 'sys1'
inline constexpr OSType gestaltSystemVersionMinor = 0x73797332;   // 'sys2'
inline constexpr OSType gestaltSystemVersionBugFix = 0x73797333;  // 'sys3'

// noErr with the answer for the three version selectors; gestaltUndefSelectorErr for any other.
OSErr Gestalt(OSType selector, std::int32_t* response);

#pragma once
#include "Canvas.h"
#include <string>

// Letters that stand on their own: the picker's engraved capitals, the avatar sprite sheet
// and its frame list, the avatar tiles and the intro's big sign letters.
class LetterArt {
public:
    static void pickerLetter(Canvas& c, char letter);
    static void pickerArrow(Canvas& c);
    static void avatarSheet(Canvas& c);
    // The XML property list of the sheet's 36 frames (0-9, a-z), in sheet pixels.
    static std::string avatarFrameList();
    static void avatarTile(Canvas& c, bool blue);
    static void introLetter(Canvas& c, char letter);

    static constexpr int kSheetCell[2] = {80, 70};
    static constexpr int kSheetColumns = 6;
};

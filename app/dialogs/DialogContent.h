#pragma once
// The content step's dispatch: one routine per screen number 0-130, or none where a screen
// shows its layout as built. Screens sharing content share a routine, which may test the
// dialog's screen again.
#include "dialog.h"

// The routine of a screen number; none above 130.
DialogContentRoutine dialogContentRoutine(int screen);

#pragma once
// Registers the screens of the menu subsystem with the screen manager by name: the intro, the
// main menu and the options overlay. The program's entry calls it before the launch.
void registerMenuScreens();

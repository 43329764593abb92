#pragma once
// The text of a key of the bundle's string table, preferring the desktop variant: the key with
// "_mac" appended when the table has it, else the key's own text (else the key itself).
#include <string>

std::string BGLocalizedString(const std::string& key);

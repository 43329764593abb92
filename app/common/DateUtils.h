#pragma once
// Calendar helpers in the Gregorian calendar and the local time zone.
#include "NSDate.h"

// Midnight at the start of that day.
NSDate getDateFor(int year, int month, int day);
// Today plus `days` (carrying over month ends) at hour:minute:00.
NSDate getDateDaysFromNow(int days, int hour, int minute);
// Whole days (86400 s) from the date to now, truncated toward zero.
int getNumberOfDaysSince(NSDate date);
// Whole days from b to a, truncated toward zero.
int getNumberOfDaysBetween(NSDate a, NSDate b);

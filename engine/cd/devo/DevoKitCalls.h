#pragma once
// What the kit's calls outside DevoKit.cpp share with it: the checks every
// call makes, the answer of a drive's failure, the work context of the
// kit's callbacks and the kit's wide text.
#include "engine/cd/devo/TDevoDrive.h"

// A status block (cleared) and a started kit with a known word.
bool DevoCallAllowed(uint16_t word, TDevoStatus* status);
// The drive of an open recorder; none (the status says why) otherwise.
TDevoDrive* DevoRecorderDrive(uint16_t word, TDevoStatus* status, TDevoCdr* cdr);
// 1 for no failure, else 0 with the failure in the status.
uint16_t DevoAnswer(TDevoStatus* status, const TDevoFailure& failure);
TDevoWorkContext DevoKitWorkContext();
QString DevoFromWide(const uint32_t* text);

#pragma once

// The conformity check as the commands run it: the check of model/cd, and
// what it finds told to the user.

class TMontage;
struct TRedBookError;

// True when the montage may be written. silent 1 tells nothing; otherwise a
// failure is shown, and a pass shows its summary in an information box
// with showValid, or, without it, asks OK/Cancel when ISRC codes are used
// more than once (true on OK).
bool CheckRedBook(const TMontage& montage, int silent, bool showValid, bool checkRate, bool strict);

// The message of one finding in an exclamation box; nothing for a type
// outside the rules.
void ShowRedBookError(const TRedBookError& error, bool dvd);

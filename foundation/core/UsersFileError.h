#pragma once
// A save writes under a temporary name beside the file the user chose, and
// the code that writes names the file it writes. What the user is told names
// the chosen file instead: a temporary name in the text becomes the chosen
// name, a failure between the two names (a rename) becomes the chosen file's
// failure with its cause, and a text that names no file gets the chosen file
// named before it. A silent exception stays silent; the code and the system error are kept.
#include "foundation/core/TException.h"

class TFileName;

TException AsErrorOfUsersFile(const TException& error, const TFileName& usersFile);

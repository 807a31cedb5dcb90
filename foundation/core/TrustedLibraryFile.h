#pragma once
// Whether native code in a file may be loaded into the program: the file
// (after following links) is a regular file, it and its folder belong to
// the super-user or to the user running the program, and neither may be
// written by anyone else. A library that another user could have put there
// or could change would run with the user's rights.
#include "foundation/core/TResult.h"

#include <QString>

// Succeeds for a trusted file; otherwise the error names the path and the
// reason.
TStatus CheckTrustedLibraryFile(const QString& path);

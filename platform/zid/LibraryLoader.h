#pragma once

#include <QString>

class QLibrary;

// Loads native code only from an absolute path, or by a versioned soname
// ("libmp3lame.so.0") that the dynamic loader looks up in the system's library
// folders. Relative paths are refused, so nothing is ever loaded from the
// current directory. Answers the loaded library (owned by the caller, freed
// with FreeQLibrary) or null.
QLibrary* LoadQLibrary(const QString& fileName);
void FreeQLibrary(QLibrary* library);

bool IsAcceptableLibraryName(const QString& fileName);

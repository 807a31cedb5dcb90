#pragma once

#include <QLibrary>
#include <QString>

// Loads native code only from an absolute path, or by a versioned soname
// ("libmp3lame.so.0") that the dynamic loader looks up in the system's library
// folders. Relative paths are refused, so nothing is ever loaded from the
// current directory. Answers the loaded library (owned by the caller, freed
// with FreeQLibrary) or null.
QLibrary* LoadQLibrary(const QString& fileName);
void FreeQLibrary(QLibrary* library);

bool IsAcceptableLibraryName(const QString& fileName);

// Loads one of the program's own modules ("Mp2", "vada", ...) from the
// application's system-library folder; null when it is missing or refused.
QLibrary* LoadApplicationModule(const QString& moduleName);

// Binds one entry point of a loaded library; false (and a null pointer) when
// the library does not export it.
template <typename F> bool ResolveLibraryEntry(QLibrary* library, const char* name, F& pointer)
{
  pointer = reinterpret_cast<F>(library->resolve(name));
  return pointer != nullptr;
}

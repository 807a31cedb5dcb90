#pragma once

#include <QString>

// Where the program's own files lie. The program uses macOS-bundle style
// names for them ("MacOS/<program>", "Frameworks/<library>",
// "Resources/<data>"); on Linux they map onto the installed tree:
//
//   <prefix>/bin/sonmira              the program
//   <prefix>/libexec/sonmira/         "MacOS/<helper>" (helper programs)
//   <prefix>/lib/sonmira/             "Frameworks/..." (the system-library folder)
//   <prefix>/share/sonmira/           "Resources/..." (factory data)
//
// The prefix (application root) is found from the running executable's
// folder: the parent of bin/, or two levels above libexec/sonmira/.

// The application root, without a trailing "/".
QString ApplicationRootPath();

// Maps a bundle-relative name onto the tree above; any other relative name is
// taken relative to the application root. Absolute names stay as they are.
QString ResolveApplicationRelative(const QString& relative);

// "Frameworks/" + name: a name inside the system-library folder.
QString SystemLibraryRelPath(const QString& name);

// The file name of a shared library: name + ".so", with "lib" in front unless
// the name already begins with it ("vada" -> "libvada.so").
QString OsLibraryFileName(const QString& name);

// The extension of shared libraries, without the point.
QString OsLibraryExt();

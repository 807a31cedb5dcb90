#pragma once
// libburn and libisofs, loaded the first time the disc kit starts either
// rather than with the program: with the libraries they bring (libjte,
// libacl) their loading and relocation took about two milliseconds of every
// start, for discs most sessions never write. Everything of them the disc
// kit calls goes through the tables of DevoBurnCalls.h and
// DevoIsofsCalls.h; their types and constants still come from their
// headers.
#include <QString>

// Loads both libraries once (any thread); false when either cannot be
// loaded, with the library and the cause in DiscLibrariesLoadError.
bool LoadDiscLibraries();
// What could not be loaded and why; empty once both loaded.
QString DiscLibrariesLoadError();
// The text of a failure to start either library, followed by the library
// that did not load and why, when that was the cause.
QString DiscLibraryStartFailure(const QString& text);

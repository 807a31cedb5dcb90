#pragma once
// The acknowledgements of the components of other parties that the program
// is built with, as Help > Copyrights shows them when the maker's page for
// them cannot be opened.
#include <QString>

QString CopyrightsText();

// The component, as the text names it, that a shared library belongs to,
// by its file name as the loader lists it ("librubberband.so.2"); empty
// for a library the text leaves out.
QString CopyrightsComponentOf(const QString& libraryFile);

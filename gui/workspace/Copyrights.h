#pragma once
// The acknowledgements of the components of other parties that the program
// is built with, as Help > Copyrights shows them when the maker's page for
// them cannot be opened.
#include <QString>

QString CopyrightsText();

#pragma once
// The titles of rendered files: what the user typed or a region's marker
// holds, its text variables resolved for a file name, passed through the
// naming scheme and made one good element of a file name, so that a value
// holding "/" or ".." never takes the file out of its folder.
#include "foundation/core/TFileName.h"
#include "foundation/variables/TContextualVariableSet.h"

class TAudioObject;
class TNamingSchemeConfig;

// The variables of the outputs of a document written into the folder: the
// document as the source, its own pattern and CD data. Main thread.
TContextualVariableSet OutputNameVariables(const TAudioObject& document, const TFileName& folder);

// The title of the output of the index (0 for the first); empty when
// nothing usable remains.
QString OutputFileTitle(const QString& typed, int index, const TNamingSchemeConfig& scheme,
                        const TContextualVariableSet& context);

#pragma once
// What the format dialog tests share: fake registered formats (a lossy
// codec with settings, a writable library format, formats the type list
// leaves out); dialogs and menus are answered by TScriptedModalRunner.
#include "gui/appkit/ModalRunner.h"

// The fake codec's type code (MPEG Layer-3) and the library format's.
constexpr int kFakeCodecType = 8;
constexpr int kFakeLibraryType = 5101;

// Registers the fake formats once.
void RegisterFakeFormats();

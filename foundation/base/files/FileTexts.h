#pragma once

// Texts of the file layer that the user sees ("Copying File: ", units,
// volume kinds) go through the process's translator, which lives in
// foundation/base/host above and connects itself here while it is the
// process's translator. Without one every text stands for itself. Called on
// any thread.
namespace FileTexts {

// The translation of a source, or null for none.
using Translation = const char16_t* (*)(const char16_t* source);

// The translation the texts go through from now on; null for none.
void translateWith(Translation translation);
// Never null for a non-null source.
const char16_t* translated(const char16_t* source);

} // namespace FileTexts

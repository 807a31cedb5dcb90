#pragma once

// Texts of the file layer that the user sees ("Copying File: ", units,
// volume kinds) go through the translator, which lives in a layer above;
// it installs itself here. Until then every text stands for itself.
namespace FileTexts {

using Translate = const char16_t* (*)(const char16_t* source);

void setTranslator(Translate translate);
// Never null for a non-null source.
const char16_t* translated(const char16_t* source);

} // namespace FileTexts

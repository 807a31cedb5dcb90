#pragma once

#include "foundation/base/THook.h"

// Texts of the file layer that the user sees ("Copying File: ", units,
// volume kinds) go through the translator, which lives in a layer above
// and answers this hook. Neutral: every text stands for itself. Called on
// any thread.
class IFileTextsHook
{
public:
  virtual ~IFileTextsHook() = default;
  // The translation of the source, or null for none.
  virtual const char16_t* Translate(const char16_t* source) { return nullptr; }
};
extern THook<IFileTextsHook> g_fileTextsHook;

namespace FileTexts {

// Never null for a non-null source.
const char16_t* translated(const char16_t* source);

} // namespace FileTexts

#include "foundation/base/files/FileTexts.h"

THook<IFileTextsHook> g_fileTextsHook("foundation/base/files: texts");

namespace FileTexts {

const char16_t* translated(const char16_t* source)
{
  const char16_t* answer = source ? g_fileTextsHook->Translate(source) : nullptr;
  return answer ? answer : source;
}

} // namespace FileTexts

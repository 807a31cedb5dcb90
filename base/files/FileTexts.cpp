/*
 * Holds one process-wide translator and falls back to the source text when none is set or it
 * answers null.
 */
#include "base/files/FileTexts.h"

#include <atomic>

namespace FileTexts {

namespace {
std::atomic<Translate> s_translate{nullptr};
} // namespace

void setTranslator(Translate translate)
{
  s_translate = translate;
}

const char16_t* translated(const char16_t* source)
{
  // Loaded once, so the test and the call use the same pointer even if setTranslator runs in
  // between.
  const Translate translate = s_translate.load();
  const char16_t* answer = translate && source ? translate(source) : nullptr;
  return answer ? answer : source;
}

} // namespace FileTexts

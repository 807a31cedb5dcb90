#include "foundation/base/files/FileTexts.h"

#include <atomic>

namespace FileTexts {

namespace {

std::atomic<Translation> s_translation{nullptr};

}

void translateWith(Translation translation)
{
  s_translation.store(translation);
}

const char16_t* translated(const char16_t* source)
{
  const Translation translation = s_translation.load();
  const char16_t* answer = source && translation ? translation(source) : nullptr;
  return answer ? answer : source;
}

} // namespace FileTexts

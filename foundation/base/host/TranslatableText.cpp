/*
 * Translates user-visible texts through the current translator. Texts in the common table keep
 * their first answer in an atomic pointer, while other texts are looked up anew on each call.
 */
#include "foundation/base/host/TranslatableText.h"

#include "foundation/base/host/Translator.h"

#include <string_view>

namespace {

constexpr char16_t kEmptyText[] = u"";

TranslatableText s_common[] = {{u"Yes"},    {u"No"},         {u"Cancel"},     {u"OK"},         {u"Continue"},
                               {u"Save"},   {u"Don't Save"}, {u"Apply"},      {u"Reset"},      {u"Replace"},
                               {u"Delete"}, {u"Remove"},     {u"Select All"}, {u"Select None"}};

} // namespace

const char16_t* TranslatableText::GetTranslated()
{
  if (const char16_t* cached = cache.load(std::memory_order_acquire))
    return cached;
  Translator* translator = Translator::current();
  const char16_t* answer = translator ? translator->translate(source) : source;
  // The empty text is a non-null pointer, so even an empty answer counts as cached. Only the
  // pointer is kept, so the translator's text must stay valid.
  if (!answer || !*answer)
    answer = kEmptyText;
  const char16_t* expected = nullptr;
  // When another thread stored first, the failed exchange puts that thread's pointer into
  // expected.
  if (!cache.compare_exchange_strong(expected, answer, std::memory_order_acq_rel))
    return expected;
  return answer;
}

namespace CommonTexts {

TranslatableText* find(const char16_t* source)
{
  if (!source)
    return nullptr;
  for (TranslatableText& text : s_common)
    if (std::u16string_view(text.source) == source)
      return &text;
  return nullptr;
}

const char16_t* translated(const char16_t* source)
{
  if (TranslatableText* text = find(source))
    return text->GetTranslated();
  // This answer is passed on as it comes, including null or empty.
  Translator* translator = Translator::current();
  return translator && source ? translator->translate(source) : source;
}

} // namespace CommonTexts

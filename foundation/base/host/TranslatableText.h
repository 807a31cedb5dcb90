#pragma once

#include <atomic>

// A text shown to the user, declared once as static data and translated on
// first use. The first answer stays for the life of the process; the cache
// is exchanged atomically, so threads asking at once all get one answer.
struct TranslatableText
{
  const char16_t* source;
  std::atomic<const char16_t*> cache{nullptr};

  // The translation through the current translator (the source text without
  // one); an empty or missing answer becomes the empty text.
  const char16_t* GetTranslated();
};

// The common texts of buttons and questions, by their source text.
namespace CommonTexts {

// Null for a text that is not one of "Yes", "No", "Cancel", "OK",
// "Continue", "Save", "Don't Save", "Apply", "Reset", "Replace", "Delete",
// "Remove", "Select All" and "Select None".
TranslatableText* find(const char16_t* source);
// The translation of a common text, or of `source` itself when it is none.
const char16_t* translated(const char16_t* source);

} // namespace CommonTexts

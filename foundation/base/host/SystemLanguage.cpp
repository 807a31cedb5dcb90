/*
 * Maps the locale settings of the environment to a row of a fixed language table. index() runs the
 * chain once: preferredFromEnvironment() builds candidates with the most preferred last, and
 * indexFromPreferred() keeps the last one that matches. Both depend on that order, so neither can
 * change it alone. The same first call sets the text codec's default code page.
 */
#include "foundation/base/host/SystemLanguage.h"

#include "foundation/base/TextCodec.h"

#include <cstdlib>
#include <cstring>

namespace SystemLanguage {

namespace {

struct Language
{
  const char16_t* name;
  const char* matching;
  const char* reported;
};

// A row's position is the language's index, so English must stay at kEnglish and Japanese at
// kJapanese. A missing row would leave null pointers that equalsName() would read.
constexpr Language kLanguages[kCount] = {{u"English", "us", "us"},    {u"German", "de", "de"},
                                         {u"French", "fr", "fr"},     {u"Japanese", "jp", "jp"},
                                         {u"Spanish", "es", "es"},    {u"Italian", "it", "it"},
                                         {u"Arabic", "ar", "ar"},     {u"Bulgarian", "bg", "bg"},
                                         {u"Catalan", "ca", "ca"},    {u"Chinese", "zh_CN", "zh"},
                                         {u"Czech", "cs", "cs"},      {u"Danish", "da", "da"},
                                         {u"Greek", "el", "el"},      {u"Finnish", "fi", "fi"},
                                         {u"Hebrew", "he", "he"},     {u"Hungarian", "hu", "hu"},
                                         {u"Icelandic", "is", "is"},  {u"Korean", "ko", "ko"},
                                         {u"Dutch", "nl", "nl"},      {u"Norwegian", "no", "no"},
                                         {u"Polish", "pl", "pl"},     {u"Portuguese", "pt", "pt"},
                                         {u"Romanian", "ro", "ro"},   {u"Russian", "ru", "ru"},
                                         {u"Croatian", "hr", "hr"},   {u"Serbian", "sr", "sr"},
                                         {u"Slovak", "sk", "sk"},     {u"Albanian", "sq", "sq"},
                                         {u"Swedish", "sv", "sv"},    {u"Thai", "th", "th"},
                                         {u"Turkish", "tr", "tr"},    {u"Urdu", "ur", "ur"},
                                         {u"Indonesian", "id", "id"}, {u"Ukrainian", "uk", "uk"},
                                         {u"Belarusian", "be", "be"}, {u"Slovenian", "sl", "sl"},
                                         {u"Estonian", "et", "et"},   {u"Latvian", "lv", "lv"},
                                         {u"Lithuanian", "lt", "lt"}, {u"Farsi", "fa", "fa"},
                                         {u"Vietnamese", "vi", "vi"}, {u"Armenian", "hy", "hy"},
                                         {u"Azeri", "az", "az"},      {u"Basque", "eu", "eu"},
                                         {u"Macedonian", "mk", "mk"}, {u"Afrikaans", "af", "af"},
                                         {u"Faeroese", "fo", "fo"},   {u"Hindi", "hi", "hi"},
                                         {u"Malay", "ms", "ms"},      {u"Brazilian Portuguese", "bp", "bp"}};

// Compares case-sensitively, byte against UTF-16 unit, which works because the table's names are
// plain ASCII. The final size check rejects an entry that merely begins with the name.
bool equalsName(const std::string& entry, const char16_t* name)
{
  std::size_t i = 0;
  for (; name[i]; ++i)
    if (i >= entry.size() || static_cast<unsigned char>(entry[i]) != name[i])
      return false;
  return i == entry.size();
}

} // namespace

// The index is not checked here or in the next two functions; it must lie from 0 to kCount - 1, as
// the results of index() and indexFromPreferred() do.
const char* code(std::int32_t index)
{
  return kLanguages[index].reported;
}

const char* matchingCode(std::int32_t index)
{
  return kLanguages[index].matching;
}

const char16_t* englishName(std::int32_t index)
{
  return kLanguages[index].name;
}

std::int32_t indexFromPreferred(const std::vector<std::string>& preferred)
{
  std::int32_t result = kEnglish;
  for (const std::string& entry : preferred)
    for (std::int32_t j = 0; j < kCount; ++j)
      if (equalsName(entry, kLanguages[j].name) || entry == kLanguages[j].matching) {
        // The break leaves only the table scan; later entries are still examined and may override
        // this match.
        result = j;
        break;
      }
  return result;
}

std::vector<std::string> preferredFromEnvironment()
{
  std::string list;
  // The first non-empty variable is used alone. The later ones are not consulted, even if its
  // entries are all dropped below.
  for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) {
      list = value;
      break;
    }
  }
  // The most preferred entry has to come last, where it decides.
  std::vector<std::string> entries;
  std::size_t start = 0;
  // The last round sets start to size + 1, which ends the loop; an empty list makes one round
  // whose empty locale is skipped.
  while (start <= list.size()) {
    std::size_t end = list.find(':', start);
    if (end == std::string::npos)
      end = list.size();
    std::string locale = list.substr(start, end - start);
    // "de_DE.UTF-8" and "de_DE@euro" both become "de_DE".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (!locale.empty() && locale != "C" && locale != "POSIX") {
      const std::string language = locale.substr(0, locale.find('_'));
      // Japanese is "jp" to the base library, English "us".
      std::vector<std::string> forms{locale};
      if (language != locale)
        forms.push_back(language);
      if (language == "ja")
        forms.push_back("jp");
      if (language == "en")
        forms.push_back("us");
      // The forms are then "pt_BR", "pt", "bp". Both "pt" and "bp" match a row, so "bp" has to
      // come last for Brazilian Portuguese to win.
      if (locale == "pt_BR")
        forms.push_back("bp");
      // Inserting at the front reverses the locales but keeps the forms of each in order:
      // "de_AT:fr" gives "fr", "de_AT", "de", and German is selected. If the first locale is
      // unknown, the next known one decides.
      entries.insert(entries.begin(), forms.begin(), forms.end());
    }
    start = end + 1;
  }
  return entries;
}

std::int32_t index()
{
  // The static runs the lambda once, so later changes to the environment have no effect and the
  // code page is not set again from here.
  static const std::int32_t determined = [] {
    const std::int32_t found = indexFromPreferred(preferredFromEnvironment());
    TextCodec::setDefaultCodePage(found == kJapanese ? TextCodec::kCodePageShiftJIS
                                                     : TextCodec::kCodePageMacRoman);
    return found;
  }();
  return determined;
}

} // namespace SystemLanguage

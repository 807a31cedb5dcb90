#include "foundation/base/host/Translator.h"
#include "foundation/base/files/FileTexts.h"
#include "foundation/base/host/SystemLanguage.h"
#include "foundation/base/host/TranslatableText.h"
#include "foundation/base/host/TranslationReader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string s_reported;

void capture(const char* text)
{
  s_reported = text;
}

// A translator for German with lookups switched on.
struct GermanTranslator : Translator
{
  GermanTranslator()
  {
    setLanguage("de");
    setActive(true);
    TranslationReader::setErrorReporter(&capture);
  }
  ~GermanTranslator() { TranslationReader::setErrorReporter(nullptr); }
};

std::u16string text(const char16_t* value)
{
  return value ? value : u"(null)";
}

} // namespace

TEST(TranslatorTest, AsConstructedEveryLookupAnswersTheSourceItself)
{
  Translator* translator = Translator::current();
  ASSERT_NE(translator, nullptr);
  const char16_t* key = u"Some text";
  EXPECT_EQ(translator->translate(key), key);
  EXPECT_EQ(translator->translate(nullptr), nullptr);
  EXPECT_EQ(text(CommonTexts::find(u"Yes")->GetTranslated()), u"Yes");
  EXPECT_EQ(CommonTexts::find(u"Maybe"), nullptr);

  TranslatableText empty{u""};
  const char16_t* first = empty.GetTranslated();
  EXPECT_EQ(text(first), u"");
  EXPECT_EQ(empty.GetTranslated(), first);
}

TEST(TranslatorTest, AddStringKeepsTheFirstTranslationAndTheEnglishWording)
{
  GermanTranslator t;
  struct Step
  {
    const char16_t* key;
    const char* language;
    const char16_t* text;
    std::int32_t result;
  };
  for (const Step& step :
       {Step{u"Open", "de", u"Öffnen", 0}, Step{u"Open", "de", u"Aufmachen", 1},
        Step{u"Close", "fr", u"Fermer", 1}, Step{u"Close", "us", u"Close", 1},
        Step{u"Quit", "us", u"Exit", 0}, Step{u"Quit", "de", u"=", 0}, Step{u"Same", "de", u"=", 0}})
    EXPECT_EQ(t.addString(step.key, step.language, step.text), step.result) << step.language;
  EXPECT_EQ(text(t.translate(u"Open")), u"Öffnen");
  EXPECT_EQ(text(t.translate(u"Quit")), u"Exit");
  EXPECT_EQ(text(t.translate(u"Same")), u"Same");
  const char16_t* missing = u"Missing";
  EXPECT_EQ(t.translate(missing), missing);
  t.setNullWhenMissing(true);
  EXPECT_EQ(t.translate(missing), nullptr);
  t.setSuspended(true);
  EXPECT_EQ(t.translate(u"Open"), nullptr);
}

TEST(TranslatorTest, LanguagesAreRecordedOncePerTwoLetterCode)
{
  GermanTranslator t;
  EXPECT_EQ(t.addLanguage("de", u"Deutsch"), 0);
  EXPECT_EQ(t.addLanguage("deu", u"Deutsch (3)"), 0);
  EXPECT_EQ(t.addLanguage("fr", u"Français"), 0);
  ASSERT_EQ(t.languages().size(), 2u);
  EXPECT_STREQ(t.languages()[1].first, "fr");
}

TEST(TranslatorTest, HashCountsOnlyTheFirstThirtyUnits)
{
  EXPECT_EQ(Translator::hash(nullptr), 0u);
  EXPECT_EQ(Translator::hash(u"ab"), (97u * 63 + 98) % 2048);
  const std::u16string head(30, u'x');
  EXPECT_EQ(Translator::hash((head + u"tail one").c_str()), Translator::hash((head + u"other").c_str()));
  EXPECT_NE(Translator::hash((head.substr(1) + u"a").c_str()),
            Translator::hash((head.substr(1) + u"b").c_str()));
}

TEST(TranslatorTest, InterfaceOperations)
{
  GermanTranslator t;
  t.addString(u"Open", "de", u"Öffnen");
  char16_t buffer[4] = {u'?', u'?', u'?', u'?'};
  EXPECT_EQ(t.translateToBuffer(nullptr, buffer, 4), 2);
  EXPECT_EQ(t.translateToBuffer(u"Open", buffer, 0), 2);
  EXPECT_EQ(buffer[0], u'?');
  EXPECT_EQ(t.translateToBuffer(u"Open", buffer, 1), 0);
  EXPECT_EQ(buffer[0], 0);
  EXPECT_EQ(t.translateToBuffer(u"Open", buffer, 4), 0);
  EXPECT_EQ(std::u16string(buffer), u"Öff");

  char code[3] = {};
  EXPECT_EQ(t.getLanguage(code), 0);
  EXPECT_STREQ(code, "de");
  EXPECT_EQ(t.reserved(nullptr), 3);

  void* answer = nullptr;
  EXPECT_EQ(t.queryInterface(ITranslator::iid, &answer), resultOk);
  EXPECT_EQ(answer, static_cast<ITranslator2*>(&t));
  EXPECT_EQ(t.queryInterface(FUnknown::iid, &answer), resultOk);
  EXPECT_EQ(t.queryInterface(ITranslator2::iid, &answer), resultOk);
  const FUID other{1, 2, 3, 4};
  EXPECT_EQ(t.queryInterface(other, &answer), resultNoInterface);
  EXPECT_EQ(answer, nullptr);
}

TEST(TranslatorTest, LoadsFromMemoryAndFromFilesOnce)
{
  GermanTranslator t;
  std::int32_t out = 7;
  EXPECT_EQ(t.loadFromMemory(reinterpret_cast<const std::uint8_t*>(""), 0, &out), 0);
  EXPECT_EQ(out, 0);
  EXPECT_EQ(t.loadFromMemory(nullptr, 5, nullptr), 1);

  const std::string path = std::string(std::getenv("HOME")) + "/translations.xml";
  const std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?><T><StringTable>"
                          "<String Key=\"Open\"><de>\xC3\x96"
                          "ffnen</de></String></StringTable></T>";
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  std::fwrite(xml.data(), 1, xml.size(), file);
  std::fclose(file);
  const std::u16string widePath(path.begin(), path.end());
  EXPECT_EQ(t.loadFromFile(0, widePath.c_str(), "base"), 0);
  EXPECT_EQ(text(t.translate(u"Open")), u"Öffnen");
  std::remove(path.c_str());
  // Known by its identifier, the file is not opened again.
  EXPECT_EQ(t.loadFromFile(0, widePath.c_str(), "base"), 0);
  EXPECT_EQ(t.loadFromFile(0, widePath.c_str(), "other"), 1);

  t.setSuspended(true);
  EXPECT_EQ(t.loadFromMemory(reinterpret_cast<const std::uint8_t*>(""), 0, nullptr), 1);
}

TEST(TranslatorTest, SystemLanguageLastMatchingEntryDecides)
{
  EXPECT_EQ(SystemLanguage::indexFromPreferred({"German", "French"}), 2);
  EXPECT_EQ(SystemLanguage::indexFromPreferred({"xx", "zh_CN", "nothing"}), 9);
  EXPECT_EQ(SystemLanguage::indexFromPreferred({}), 0);
  EXPECT_STREQ(SystemLanguage::code(9), "zh");
  EXPECT_STREQ(SystemLanguage::matchingCode(9), "zh_CN");
  EXPECT_STREQ(SystemLanguage::code(49), "bp");

  setenv("LANGUAGE", "de_DE.UTF-8:fr", 1);
  EXPECT_EQ(SystemLanguage::indexFromPreferred(SystemLanguage::preferredFromEnvironment()), 1);
  setenv("LANGUAGE", "ja_JP", 1);
  EXPECT_EQ(SystemLanguage::indexFromPreferred(SystemLanguage::preferredFromEnvironment()), 3);
  unsetenv("LANGUAGE");
}

TEST(TranslatorTest, TheFileLayersTextsGoThroughTheProcessTranslatorOnceItTranslates)
{
  Translator* translator = Translator::current();
  ASSERT_NE(translator, nullptr);
  char language[16] = {};
  translator->getLanguage(language);
  EXPECT_EQ(text(FileTexts::translated(u"Harddisk")), u"Harddisk") << "no lookups yet";
  translator->setLanguage("de");
  translator->addString(u"Harddisk", "de", u"Festplatte");
  translator->setActive(true);
  EXPECT_EQ(text(FileTexts::translated(u"Harddisk")), u"Festplatte");
  EXPECT_EQ(text(FileTexts::translated(u"Network Drive")), u"Network Drive") << "untranslated";
  // A second translator is not the process's: the texts keep to the first.
  {
    GermanTranslator other;
    other.addString(u"Harddisk", "de", u"Platte");
  }
  EXPECT_EQ(text(FileTexts::translated(u"Harddisk")), u"Festplatte");
  translator->setActive(false);
  translator->setLanguage(language);
}

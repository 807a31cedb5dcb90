#include "foundation/base/host/TranslationReader.h"
#include "foundation/base/TextCodec.h"
#include "foundation/base/host/ITranslationReceiver.h"
#include "foundation/base/host/TranslationParserOld.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string utf8(const char16_t* text)
{
  std::string out;
  TextCodec::encode(text, std::u16string_view(text).size(), TextCodec::kCodePageUTF8, out);
  return out;
}

// Records what it receives as lines "L code=name" and "S language:key=text".
class Recorder : public ITranslationReceiver
{
public:
  std::int32_t addLanguage(const char* code, const char16_t* name) override
  {
    m_log += std::string("L ") + code + "=" + utf8(name) + "\n";
    return 0;
  }
  std::int32_t addString(const char16_t* key, const char* language, const char16_t* text) override
  {
    m_log += std::string("S ") + language + ":" + utf8(key) + "=" + utf8(text) + "\n";
    return m_answer;
  }

  std::string m_log;
  std::int32_t m_answer = 0;
};

struct Result
{
  bool done;
  std::string error;
  std::string log;
};

Result read(const std::string& bytes, bool languageNames = true)
{
  Recorder recorder;
  std::string error;
  const bool done =
      TranslationReader::read(recorder, reinterpret_cast<const std::uint8_t*>(bytes.data()),
                              static_cast<std::int32_t>(bytes.size()), languageNames, false, error);
  return {done, error, recorder.m_log};
}

std::string message(const std::string& error)
{
  return error.substr(0, error.find("\n\n"));
}

} // namespace

TEST(TranslationReaderTest, RecognisesTheFormat)
{
  struct Case
  {
    std::string bytes;
    bool xml;
  };
  const std::string padding(100, ' ');
  for (const Case& c :
       {Case{"\xEF\xBB\xBF", false}, Case{"\xEF\xBB\xBF<", true}, Case{"<abc", false}, Case{"", false},
        Case{"<?xml ENCODING=\"UTF-8\"?>", true}, Case{padding + "encoding=\"utf-8\"", true},
        Case{std::string(112, ' ') + "encoding=\"utf-8\"", false},
        Case{std::string("<a\0 encoding=\"utf-8\"", 21), false}})
    EXPECT_EQ(TranslationReader::isXml(reinterpret_cast<const std::uint8_t*>(c.bytes.data()),
                                       static_cast<std::int32_t>(c.bytes.size())),
              c.xml)
        << c.bytes;
  EXPECT_TRUE(read("").done);
}

TEST(TranslationReaderTest, XmlFormatDeliversLanguagesAndStrings)
{
  const std::string head = "\xEF\xBB\xBF<Translation>";
  const Result r =
      read(head + "<LanguageTable><language key=\"de\">Deutsch</language></LanguageTable>"
                  "<StringTable><String Key=\"Line\\none\"><de>Zeile\\tEins</de><us>Row</us></String>"
                  "<String><fr>Ligne</fr></String></StringTable></Translation>");
  EXPECT_TRUE(r.done) << r.error;
  EXPECT_EQ(r.log, "L de=Deutsch\nS de:Line\none=Zeile\tEins\nS us:Line\none=Row\nS fr:Line\none=Ligne\n");

  EXPECT_EQ(
      read(head + "<LanguageTable><language key=\"de\">D</language></LanguageTable></Translation>", false)
          .log,
      "");
  // An unknown element ending inside the language table leaves it.
  const Result left = read(head + "<LanguageTable><x/><language key=\"de\">D</language></LanguageTable>"
                                  "</Translation>");
  EXPECT_FALSE(left.done);
  EXPECT_EQ(left.error.rfind("Xml Error: parsing aborted \r\nLine: ", 0), 0u) << left.error;
  EXPECT_FALSE(read(head + "<LanguageTable><language>D</language></LanguageTable></Translation>").done);
  EXPECT_FALSE(read(head + "<broken>").done);
}

TEST(TranslationReaderTest, OlderFormatDeliversTextsWithTheirEncodings)
{
  const Result r =
      read("<Translation>\n<LanguageTable><language key=\"de\">Deutsch</language></LanguageTable>\n"
           "<!-- comment --><?pi?>"
           "<StringTable>\n<String Key=\"a\\\"b\">\n<de>a\\nb \\<x\xE9\x80</de>\n"
           "<jp>a\\n\x82\xA0</jp></String></StringTable></Translation>  \n ");
  EXPECT_TRUE(r.done) << r.error;
  const std::string german = "L de=Deutsch\nS de:a\"b=a\nb <x\xC3\xA9\xE2\x82\xAC\n";
  EXPECT_EQ(r.log.substr(0, german.size()), german);
  // Japanese text is taken as it stands: the backslash (a yen sign in
  // Shift-JIS) and the "n" stay.
  const std::string japanese = r.log.substr(german.size());
  EXPECT_EQ(japanese.rfind("S jp:a\"b=a", 0), 0u);
  EXPECT_EQ(japanese.substr(japanese.size() - 5), "n\xE3\x81\x82\n");
  EXPECT_EQ(japanese.find('\n'), japanese.size() - 1);
}

TEST(TranslationReaderTest, OlderFormatErrorsHaveTheirExactMessages)
{
  struct Case
  {
    const char* bytes;
    const char* message;
  };
  for (const Case& c :
       {Case{"<a b=\"1\" c=\"2\" d=\"3\" e=\"4\" f=\"5\" g=\"6\" h=\"7\" i=\"8\" j=\"9\">",
             "Too many attribute/value pairs"},
        Case{"<StringTable>", ""},
        Case{"<Translation/>", ""},
        Case{"<!x>", "Non supported '<!' tag"},
        Case{"<!-- x -", "Non closed comment"},
        Case{"<?x ", "Non closed processing instruction ( '<? ... ?>')"},
        Case{"</x>", "Non expected end tag"},
        Case{"<Translation></Translation x>", "syntax error at end tag"},
        Case{"< x>", "Name is not legal"},
        Case{"<x a>", "Attribute field not valid"},
        Case{"<x a=1>", "Attribute value invalid (or too int32)"},
        Case{"<x a=\"1\">", "This tag doesn't support attributes (or unknown tag)!"},
        Case{"<Other>", "This tag is not supported in that context!"},
        Case{"<LanguageTable><lang>", "This tag is not supported in that context!"},
        Case{"<LanguageTable><language>", "The language tag requires a single key/value pair!"},
        Case{"<LanguageTable><language code=\"de\">", "This tag doesnt support this attribute name!"},
        Case{"<LanguageTable>text", "The language code is not set! Can't read a language name yet!"},
        Case{"text", "The context is not valid for raw text yet!"},
        Case{"<StringTable>text", "The key is not set!"},
        Case{"<StringTable><String Key=\"k\">text", "The language is not set!"},
        Case{"<StringTable><de>", "You must set the string key first!"},
        Case{"<StringTable><String Key=\"k\"><String Key=\"j\">", "The string key is already set!"},
        Case{"<StringTable><String>", "The string tag requires a single 'key' attribute with value!"},
        Case{"<StringTable><String key=\"k\">", "The string tag doesn't support this attribute name!"},
        Case{"<StringTable><String Key=\"k\"><de x=\"1\">",
             "Attribute/value pairs are not supported in that context!"},
        Case{"<StringTable><String Key=\"k\"><de><fr>", "You haven't finished the previous translation!"}}) {
    const Result r = read(c.bytes);
    EXPECT_FALSE(r.done) << c.bytes;
    EXPECT_EQ(message(r.error), c.message) << c.bytes;
  }
}

TEST(TranslationReaderTest, OlderFormatErrorTextShowsTheLinesBeforeTheError)
{
  EXPECT_EQ(read("<Other>rest").error, "This tag is not supported in that context!\n\n<Other>"
                                       "  <====== HERE ======  rest");
  const Result r =
      read("<Translation>\r\n<StringTable>\r\n\r\n<String Key=\"k\">\n</x>" + std::string(300, 'z'));
  EXPECT_EQ(r.error, "Non expected end tag\n\n<StringTable>\r\n\r\n<String Key=\"k\">\n</x"
                     "  <====== HERE ======  >" +
                         std::string(199, 'z'));
}

TEST(TranslationReaderTest, ReadingStopsWhenTheReceiverAsks)
{
  Recorder recorder;
  recorder.m_answer = ITranslationReceiver::kStopReading;
  const std::string bytes = "<StringTable><String Key=\"k\"><de>a</de><fr>b</fr></String></StringTable>";
  TranslationParserOld parser(recorder, bytes.data(), bytes.data() + bytes.size(), false);
  EXPECT_FALSE(parser.read());
  EXPECT_EQ(parser.message(), nullptr);
  EXPECT_EQ(recorder.m_log, "S de:k=a\n");
}

#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ITranslationReceiver;

// Reads the older, XML-like form of a translation file: 8-bit text, a
// "Translation" wrapper around "LanguageTable" and "StringTable", backslash
// escapes in values and texts, and a fixed set of error messages. Japanese
// entries are Shift-JIS; the others are read as Windows-1252.
class TranslationParserOld
{
public:
  static constexpr std::size_t kTokenBuffer = 32000;
  static constexpr std::int32_t kMaxAttributes = 8;
  // Wrappers may nest; this bounds the reader's recursion.
  static constexpr std::int32_t kMaxDepth = 64;
  static constexpr const char* kMarker = "  <====== HERE ======  ";

  TranslationParserOld(ITranslationReceiver& receiver, const char* begin, const char* end,
                       bool readLanguageNames);
  virtual ~TranslationParserOld() = default;

  bool read();
  // The message, two line feeds, the lines before the error, the marker and
  // what follows the error (at most 200 bytes).
  std::string errorText() const;
  const char* message() const { return m_message; }

protected:
  virtual void advance();

private:
  struct Attribute
  {
    std::string name;
    std::string value;
  };

  bool readContent(const std::string* enclosing, std::int32_t depth);
  bool fail(const char* message);
  void skipWhitespace();
  bool readName(std::string& name);
  bool readEscaped(std::string& out, char terminator, bool escapes);
  bool readTextRun(const char* start, std::string& run, bool& tooLong);
  bool handleElement(const std::string& name, const std::vector<Attribute>& attributes, bool empty,
                     std::int32_t depth);
  bool handleText(const std::string& run);
  bool atTopLevel() const { return !m_inLanguageTable && !m_inStringTable; }
  bool isJapanese() const;

  ITranslationReceiver& m_receiver;
  const char* m_begin;
  const char* m_end;
  const char* m_position;
  std::int32_t m_current = 0;
  const char* m_message = nullptr;
  const char* m_errorPosition = nullptr;
  bool m_inLanguageTable = false;
  bool m_inStringTable = false;
  std::string m_language;
  bool m_hasLanguage = false;
  std::string m_stringKey;
  bool m_hasStringKey = false;
  bool m_rawText = false;
  bool m_readLanguageNames;
};

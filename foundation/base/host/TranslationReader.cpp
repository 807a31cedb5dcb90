/*
 * Picks the parser for a translation file and turns its failure into an error text. read() tests
 * the bytes with isXml(), runs the XML or the older parser on the same receiver, and passes the
 * error text to the reporter if asked. The reporter is an atomic function pointer, so it can be
 * replaced while other threads read.
 */
#include "foundation/base/host/TranslationReader.h"

#include "foundation/base/StringObject.h"
#include "foundation/base/files/FMemoryStream.h"
#include "foundation/base/files/FXmlParser2.h"
#include "foundation/base/host/TranslationParserOld.h"
#include "foundation/base/host/TranslationXmlHandlerNew.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <strings.h>

namespace TranslationReader {

namespace {

void reportToStandardError(const char* text)
{
  std::fprintf(stderr, "%s\n", text);
}

std::atomic<ErrorReporter> s_reporter{&reportToStandardError};

constexpr std::int32_t kDetectionBytes = 128;
constexpr char kEncodingText[] = "encoding=\"utf-8\"";

bool readXml(ITranslationReceiver& receiver, const std::uint8_t* data, std::int32_t size,
             bool readLanguageNames, std::string& errorText)
{
  IPtr<TranslationXmlHandlerNew> handler =
      IPtr<TranslationXmlHandlerNew>::adopt(new TranslationXmlHandlerNew(receiver, readLanguageNames));
  FXmlParser2 parser(handler.get(), "UTF-8");
  IPtr<FMemoryStream> stream =
      IPtr<FMemoryStream>::adopt(new FMemoryStream(const_cast<std::uint8_t*>(data), size));
  if (parser.parse(*stream))
    return true;
  StringObject error;
  // If the parser has no text to give, errorText stays empty although the read failed.
  if (parser.getErrorText(error) && error.text8())
    errorText = error.text8();
  return false;
}

} // namespace

bool isXml(const std::uint8_t* data, std::int32_t size)
{
  const std::int32_t n = std::min(size, kDetectionBytes);
  // Fewer than four bytes are never taken as XML, not even a bare byte-order mark.
  if (n <= 3)
    return false;
  if (data[0] == 0xEF && data[1] == 0xBB && data[2] == 0xBF)
    return true;
  std::string head;
  // Takes at most 127 bytes and stops at a zero byte; the whole declaration must fit in them.
  for (std::int32_t i = 0; i < std::min(n, kDetectionBytes - 1) && data[i]; ++i)
    head += static_cast<char>(data[i]);
  const std::size_t length = sizeof kEncodingText - 1;
  // Case does not matter, but the double quotes do: a declaration in single quotes goes to the
  // older parser.
  for (std::size_t i = 0; i + length <= head.size(); ++i)
    if (strncasecmp(head.c_str() + i, kEncodingText, length) == 0)
      return true;
  return false;
}

bool read(ITranslationReceiver& receiver, const std::uint8_t* data, std::int32_t size, bool readLanguageNames,
          bool report, std::string& errorText)
{
  errorText.clear();
  // Null data counts as an empty file, which the older parser accepts without delivering anything.
  if (!data)
    size = 0;
  bool done;
  if (isXml(data, size)) {
    done = readXml(receiver, data, size, readLanguageNames, errorText);
  } else {
    const char* begin = reinterpret_cast<const char*>(data);
    TranslationParserOld parser(receiver, begin, begin ? begin + size : nullptr, readLanguageNames);
    done = parser.read();
    if (!done)
      errorText = parser.errorText();
  }
  if (!done && report)
    s_reporter.load()(errorText.c_str());
  return done;
}

void setErrorReporter(ErrorReporter reporter)
{
  s_reporter = reporter ? reporter : &reportToStandardError;
}

} // namespace TranslationReader

/*
 * Builds the formatted text completely in a temporary and assigns it at the end, so arguments may
 * point into the string's own buffer. 8-bit formats go to vsnprintf. 16-bit formats go through a
 * small interpreter that copies plain units, takes directives apart and fetches arguments by the
 * type they name; numbers are then left to snprintf, while text is cut and padded here. Both ways
 * share one size limit and cut longer results.
 */
#include "foundation/base/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The 8-bit path spends one place on the terminator and yields at most 4095 characters; the 16-bit
// path yields up to 4096 units.
constexpr size_t kFormatBufferSize = 4096;

// Formats a 16-bit format string. The C library cannot do it here (wchar_t is
// 32-bit), so conversions are parsed one by one: "%s" and "%S" take
// zero-terminated 16-bit text, "%C" a 16-bit character, "%c" an 8-bit one, and
// numbers are formatted by snprintf with the same flags, width and precision.
// "%n" is refused: it would write through an argument.
class WideFormatter
{
public:
  // Works on its own copy of the list, so the caller's args is not advanced; the destructor ends
  // the copy.
  WideFormatter(const char16_t* format, va_list args) : m_format(format) { va_copy(m_args, args); }
  ~WideFormatter() { va_end(m_args); }

  // Good for one call per object: a second one would go on with the remaining arguments and add to
  // the same output.
  std::u16string run()
  {
    const char16_t* p = m_format;
    while (*p && m_out.size() < kFormatBufferSize) {
      if (*p != u'%') {
        m_out.push_back(*p++);
        continue;
      }
      p = conversion(p + 1);
    }
    // A single directive can overshoot the limit: 4090 units followed by a 20-unit argument make
    // 4110, cut here to 4096.
    if (m_out.size() > kFormatBufferSize)
      m_out.resize(kFormatBufferSize);
    return m_out;
  }

private:
  // Expects p just behind the percent sign and returns where run continues. Flags, width and
  // precision are kept twice, in directive for snprintf and as values for text().
  const char16_t* conversion(const char16_t* p)
  {
    if (*p == u'%') {
      m_out.push_back(u'%');
      return p + 1;
    }
    const char16_t* start = p - 1;
    std::string directive = "%";
    bool leftAlign = false;
    while (*p == u'-' || *p == u'+' || *p == u' ' || *p == u'#' || *p == u'0' || *p == u'\'') {
      leftAlign |= *p == u'-';
      directive.push_back(static_cast<char>(*p++));
    }
    int width = -1;
    if (*p == u'*') {
      width = va_arg(m_args, int);
      // As in C, a negative width argument means left alignment: -5 becomes the flag '-' and the
      // width 5.
      if (width < 0) {
        leftAlign = true;
        width = -width;
        directive.push_back('-');
      }
      directive += std::to_string(width);
      ++p;
    } else if (*p >= u'0' && *p <= u'9') {
      width = 0;
      while (*p >= u'0' && *p <= u'9') {
        width = width * 10 + (*p - u'0');
        directive.push_back(static_cast<char>(*p++));
      }
    }
    int precision = -1;
    if (*p == u'.') {
      ++p;
      precision = 0;
      if (*p == u'*') {
        precision = va_arg(m_args, int);
        ++p;
      } else {
        while (*p >= u'0' && *p <= u'9')
          precision = precision * 10 + (*p++ - u'0');
      }
      // A negative precision argument counts as none given, while a bare "." means 0.
      if (precision >= 0)
        directive += "." + std::to_string(precision);
    }
    std::string length;
    while (*p == u'h' || *p == u'l' || *p == u'q' || *p == u'L' || *p == u'z' || *p == u'j' || *p == u't')
      length.push_back(static_cast<char>(*p++));
    const char16_t kind = *p;
    // The format ended inside a directive. Its beginning is output as it stands, and p stays on
    // the zero so that run stops.
    if (!kind) {
      m_out.append(start, p);
      return p;
    }
    ++p;
    switch (kind) {
    case u'd':
    case u'i':
    case u'o':
    case u'u':
    case u'x':
    case u'X':
      integer(directive, length, static_cast<char>(kind));
      break;
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
      // A float argument arrives as double, so long double is fetched only for "L"; a wrong type
      // here would also upset the arguments that follow.
      if (length == "L")
        number(directive + "L" + static_cast<char>(kind), va_arg(m_args, long double));
      else
        number(directive + static_cast<char>(kind), va_arg(m_args, double));
      break;
    case u'p':
      number(directive + "p", va_arg(m_args, void*));
      break;
    case u'c':
      text(std::u16string(1, static_cast<char16_t>(static_cast<unsigned char>(va_arg(m_args, int)))), width,
           -1, leftAlign);
      break;
    case u'C':
      text(std::u16string(1, static_cast<char16_t>(va_arg(m_args, int))), width, -1, leftAlign);
      break;
    case u's':
    case u'S': {
      const char16_t* argument = va_arg(m_args, const char16_t*);
      // The precision applies to the substitute too: "%.3s" with null gives "(nu".
      text(argument ? std::u16string(argument) : std::u16string(u"(null)"), width, precision, leftAlign);
      break;
    }
    case u'n':
      // Nothing is written through the count's pointer: it is only stepped over.
      (void)va_arg(m_args, void*);
      break;
    // p is already behind the unknown letter, so "%5y" appears in the output unchanged.
    default:
      m_out.append(start, p);
      break;
    }
    return p;
  }

  // The argument must be fetched in the width it was passed in. "h" and "hh" arrive as int and are
  // narrowed by snprintf: "%hhd" with 300 prints 44.
  void integer(const std::string& directive, const std::string& length, char kind)
  {
    const bool isSigned = kind == 'd' || kind == 'i';
    const std::string format = directive + (length == "q" ? "ll" : length) + kind;
    if (length == "ll" || length == "q")
      isSigned ? number(format, va_arg(m_args, long long))
               : number(format, va_arg(m_args, unsigned long long));
    else if (length == "l")
      isSigned ? number(format, va_arg(m_args, long)) : number(format, va_arg(m_args, unsigned long));
    else if (length == "z")
      number(format, va_arg(m_args, size_t));
    else if (length == "j")
      isSigned ? number(format, va_arg(m_args, intmax_t)) : number(format, va_arg(m_args, uintmax_t));
    else if (length == "t")
      number(format, va_arg(m_args, ptrdiff_t));
    else
      isSigned ? number(format, va_arg(m_args, int)) : number(format, va_arg(m_args, unsigned int));
  }

  // snprintf answers the length it would have needed, so the loop also stops at the buffer's end:
  // "%600d" yields 511 characters. A negative answer adds nothing.
  template <typename T> void number(const std::string& format, T value)
  {
    char buffer[512];
    const int n = snprintf(buffer, sizeof buffer, format.c_str(), value);
    for (int i = 0; i < n && i < static_cast<int>(sizeof buffer) - 1; ++i)
      m_out.push_back(static_cast<char16_t>(static_cast<unsigned char>(buffer[i])));
  }

  // The precision cuts before the width pads: "%-6.3s" with "abcdef" gives "abc" and three spaces.
  void text(std::u16string value, int width, int precision, bool leftAlign)
  {
    if (precision >= 0 && value.size() > static_cast<size_t>(precision))
      value.resize(static_cast<size_t>(precision));
    const size_t pad = width > 0 && value.size() < static_cast<size_t>(width) ? width - value.size() : 0;
    if (!leftAlign)
      m_out.append(pad, u' ');
    m_out += value;
    if (leftAlign)
      m_out.append(pad, u' ');
  }

  const char16_t* m_format;
  va_list m_args;
  std::u16string m_out;
};

} // namespace

String& String::printf(const char* format, ...)
{
  va_list args;
  va_start(args, format);
  vprintf(format, args);
  va_end(args);
  return *this;
}

String& String::vprintf(const char* format, va_list args)
{
  if (!format)
    return *this;
  char buffer[kFormatBufferSize];
  // A failed conversion gives empty text, not a partial result.
  if (vsnprintf(buffer, sizeof buffer, format, args) < 0)
    buffer[0] = 0;
  return assign(buffer, -1, true);
}

String& String::printfWide(const char16_t* format, ...)
{
  va_list args;
  va_start(args, format);
  vprintfWide(format, args);
  va_end(args);
  return *this;
}

String& String::vprintfWide(const char16_t* format, va_list args)
{
  if (!format)
    return *this;
  const std::u16string text = WideFormatter(format, args).run();
  // The size is passed explicitly, so a zero produced by "%c" or "%C" does not end the text.
  assign(text.c_str(), static_cast<int32_t>(text.size()), false);
  return *this;
}

// Picks the formatter by the current width, so the string is not converted just to hold a number.
String& String::printInt64(int64_t value)
{
  if (isWide())
    return printfWide(u"%lld", static_cast<long long>(value));
  return printf("%lld", static_cast<long long>(value));
}

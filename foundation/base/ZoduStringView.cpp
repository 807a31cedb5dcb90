/*
 * Searches and cuts 8-bit text through std::string_view and reads a leading unsigned number
 * through a string stream; failed searches are reported as the class's own 64-bit npos.
 */
#include "foundation/base/ZoduStringView.h"

#include <cctype>
#include <sstream>
#include <stdexcept>

namespace Zodu {

namespace {

std::uint64_t fromStd(std::size_t index)
{
  // Where std::size_t is 32 bits wide, the library's npos is a smaller number than
  // StringView::npos and must be translated.
  return index == std::string_view::npos ? StringView::npos : index;
}

} // namespace

StringView StringView::substr(std::uint64_t position, std::uint64_t count) const
{
  if (position > m_view.size())
    throw std::out_of_range("string_ref::substr");
  return StringView(m_view.substr(position, count));
}

std::uint64_t StringView::findFirstOf(StringView characters, std::uint64_t from) const
{
  return fromStd(m_view.find_first_of(set(characters), from));
}

std::uint64_t StringView::findLastOf(StringView characters, std::uint64_t upTo) const
{
  return fromStd(m_view.find_last_of(set(characters), upTo));
}

std::uint64_t StringView::findLastNotOf(StringView characters, std::uint64_t upTo) const
{
  return fromStd(m_view.find_last_not_of(set(characters), upTo));
}

std::uint32_t StringView::toUInt32() const
{
  std::istringstream stream{std::string(m_view)};
  stream >> std::ws;
  // The stream would read "-5" as a wrapped-around unsigned number.
  if (!std::isdigit(static_cast<unsigned char>(stream.peek())))
    return 0;
  std::uint32_t value = 0;
  // A number above 4294967295 fails here after the stream has already written to value, hence the
  // explicit 0.
  if (!(stream >> value))
    return 0;
  return value;
}

} // namespace Zodu

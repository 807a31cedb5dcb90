/*
 * Fills in an Error's message from the system's text for its number.
 */
#include "foundation/base/filesystem/Result.h"

#include <cstring>

namespace FS {

Error Error::fromSystem(int number)
{
  return Error{number, &std::system_category(), std::system_category().message(number)};
}

} // namespace FS

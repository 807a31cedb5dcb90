#pragma once

#include "foundation/base/ZoduString.h"

namespace FS {

// The ECMAScript expression of a wildcard pattern: "*" any text, "?" one
// character, "[...]" and "[!...]" a set or its complement; every other
// character, "." and "+" among them, stands for itself.
Zodu::String WildcardToRegEx(const Zodu::String& pattern);

} // namespace FS

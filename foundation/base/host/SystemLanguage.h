#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The user-interface language of the system, one of 50 known languages,
// found once from the preferred localisations (on this platform the
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG settings). English is "us" and
// Japanese "jp" throughout the base library.
namespace SystemLanguage {

constexpr std::int32_t kCount = 50;
constexpr std::int32_t kEnglish = 0;
constexpr std::int32_t kJapanese = 3;

// Determined on the first call; also makes code page 0 Shift-JIS for
// Japanese and Mac Roman otherwise.
std::int32_t index();
// The code the base library reports for an index below kCount ("zh" for
// Chinese, whose matching code is "zh_CN").
const char* code(std::int32_t index);
const char* matchingCode(std::int32_t index);
const char16_t* englishName(std::int32_t index);

// The index the preferred entries select: each entry that equals an English
// name or a matching code sets it, so the last match decides; 0 without one.
std::int32_t indexFromPreferred(const std::vector<std::string>& preferred);
// The preferred entries of the environment, most preferred first, each as
// the full locale name without code set and modifier, then its language.
std::vector<std::string> preferredFromEnvironment();

} // namespace SystemLanguage

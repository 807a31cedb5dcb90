/*
 * Times its own lifetime from construction to destruction and logs a warning on a category found
 * by name when the limit was exceeded.
 */
#include "foundation/core/TWarnOnDelay.h"

#include <QLoggingCategory>

#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace {

// Logging categories made on first use by name; they live until the end.
const QLoggingCategory& CategoryNamed(const char* name)
{
  static std::mutex mutex;
  static std::map<std::string, std::unique_ptr<QLoggingCategory>> categories;
  std::lock_guard<std::mutex> lock(mutex);
  auto it = categories.find(name);
  if (it == categories.end()) {
    it = categories.emplace(name, nullptr).first;
    // The category keeps the pointer it is given, so it gets the map key's text, whose node never
    // moves.
    it->second = std::make_unique<QLoggingCategory>(it->first.c_str());
  }
  return *it->second;
}

} // namespace

TWarnOnDelay::TWarnOnDelay(const char* label, int limitMs, const char* category)
    : m_label(label), m_limitMs(limitMs), m_category(category)
{
  m_timer.start();
}

TWarnOnDelay::~TWarnOnDelay()
{
  const qint64 elapsed = m_timer.elapsed();
  // With a limit of 50, 50 ms stays silent and 51 ms is logged.
  if (elapsed > m_limitMs)
    qCWarning(CategoryNamed(m_category))
        << m_label << "took" << elapsed << "ms, more than" << m_limitMs << "ms";
}

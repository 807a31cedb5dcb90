#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QString>

// Logs the entry into a scope and, on every way out, its end with the time
// it took, as information lines of the category:
//   "> label"  and  "< label (12 ms)"
class TScopedLoggingInfo
{
public:
  TScopedLoggingInfo(const QLoggingCategory& category, const QString& label);
  ~TScopedLoggingInfo();

  TScopedLoggingInfo(const TScopedLoggingInfo&) = delete;
  TScopedLoggingInfo& operator=(const TScopedLoggingInfo&) = delete;

private:
  const QLoggingCategory& m_category;
  QString m_label;
  QElapsedTimer m_timer;
};

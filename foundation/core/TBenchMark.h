#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QString>

// Elapsed-time logging by label: ShowElapsedTime logs
//   "label step: 12.345 ms"
// as a debug line of the category (by default "Bench.DocActivation"), the
// time counted from construction or from the previous ShowElapsedTime.
class TBenchMark
{
public:
  explicit TBenchMark(const QString& label);
  TBenchMark(const QLoggingCategory& category, const QString& label);

  // Answers the milliseconds logged.
  double ShowElapsedTime(const QString& step = QString());

private:
  const QLoggingCategory& m_category;
  QString m_label;
  QElapsedTimer m_timer;
};

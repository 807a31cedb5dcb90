/*
 * Logs a line when a scope is entered and another, with the elapsed milliseconds, when it is left.
 */
#include "foundation/core/TScopedLoggingInfo.h"

TScopedLoggingInfo::TScopedLoggingInfo(const QLoggingCategory& category, const QString& label)
    : m_category(category), m_label(label)
{
  // Started before the entry line, so the time includes writing that line.
  m_timer.start();
  qCInfo(m_category).noquote() << ">" << m_label;
}

TScopedLoggingInfo::~TScopedLoggingInfo()
{
  qCInfo(m_category).noquote() << "<" << m_label << QStringLiteral("(%1 ms)").arg(m_timer.elapsed());
}

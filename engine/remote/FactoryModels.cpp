/*
 * Looks up rows in a table of known controllers, by exact model name or by a text contained in a
 * port name.
 */
#include "engine/remote/FactoryModels.h"

namespace FactoryModels {

std::span<const TFactoryModel> Table()
{
  return {};
}

const TFactoryModel* FindFactoryModel(const QString& modelName, std::span<const TFactoryModel> table)
{
  // Compared as UTF-8 bytes, so case matters here, unlike in the port search.
  const QByteArray wanted = modelName.toUtf8();
  for (const TFactoryModel& row : table)
    if (row.modelName && wanted == row.modelName)
      return &row;
  return nullptr;
}

const TFactoryModel* MatchFactoryModel(const QString& portName, std::span<const TFactoryModel> table)
{
  if (portName.isEmpty())
    return nullptr;
  const TFactoryModel* chosen = nullptr;
  int chosenLength = 0;
  for (const TFactoryModel& row : table) {
    const QString text = QString::fromUtf8(row.portText ? row.portText : "");
    if (text.isEmpty() || !portName.contains(text, Qt::CaseInsensitive))
      continue;
    // Strictly longer, so the earlier row wins between texts of equal length.
    if (!chosen || text.size() > chosenLength) {
      chosen = &row;
      chosenLength = text.size();
    }
    // No text contained in the port name can be longer than the whole name.
    if (portName.compare(text, Qt::CaseInsensitive) == 0)
      break;
  }
  return chosen;
}

} // namespace FactoryModels

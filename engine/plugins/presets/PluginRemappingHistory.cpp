/*
 * Keeps one process-wide map of replacements and moves it between memory and the preferences file.
 * Load passes the file's bytes through FromBytes, which drops pairs whose replacement is no longer
 * registered, and Save writes what ToBytes makes of the map. Both conversions must agree on the
 * header, the section and the "key" and "val" tags.
 */
#include "engine/plugins/presets/PluginRemappingHistory.h"

#include "engine/processing/TAudioEngine.h"
#include "engine/processing/TPluginRegistry.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TAppSettings.h"

#include <QFile>

#include <algorithm>

namespace PluginRemappingHistory {

namespace {

const char kHeader[] = "PluginsRemappingHistory";

} // namespace

THistory& History()
{
  static THistory history;
  return history;
}

QString FileName()
{
  return TAppSettings::GetSettingFile(QStringLiteral("Preferences/PluginRemappingHistory.dat"));
}

THistory FromBytes(const QByteArray& bytes, const std::function<bool(const QByteArray&)>& isRegistered)
{
  THistory history;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, bytes);
  if (!stream.IsValid() || stream.GetHeaderText() != QLatin1String(kHeader) || !stream.MoveDown("sta"))
    return history;
  // The stream stores no count, so the first index without a key ends the loop; the indexes must
  // therefore run without gaps. A pair with an unusable value is skipped and does not end it.
  for (int i = 0;; ++i) {
    const QByteArray key = stream.GetValue(QByteArray(), "key", i);
    if (key.isEmpty())
      break;
    const QByteArray value = stream.GetValue(QByteArray(), "val", i);
    if (!value.isEmpty() && isRegistered(value))
      history.insert(key, value);
  }
  return history;
}

QByteArray ToBytes(const THistory& history)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QString::fromLatin1(kHeader));
  stream.MoveDown("sta");
  // In key order, so that the same history always gives the same file.
  QList<QByteArray> keys = history.keys();
  // The order of a QHash can differ from run to run.
  std::sort(keys.begin(), keys.end());
  int index = 0;
  for (const QByteArray& key : keys) {
    stream.SetValue(key, "key", index);
    stream.SetValue(history.value(key), "val", index);
    ++index;
  }
  return stream.GetAsByteArray();
}

void Load()
{
  QFile file(FileName());
  // Returning here leaves the history as it was.
  if (!file.open(QIODevice::ReadOnly))
    return;
  TAudioEngine* engine = GetAudioEngine();
  // Replaces the whole map. Without an audio engine no replacement counts as registered, so the
  // history comes out empty.
  History() = FromBytes(file.readAll(), [engine](const QByteArray& key) {
    return engine && engine->GetRegistry().Contains(key);
  });
}

bool Save()
{
  return SaveFileAtomically(FileName(), ToBytes(History()), false, true);
}

} // namespace PluginRemappingHistory

/*
 * Keeps each document factory's state as a byte array under its id, between the settings group and
 * the live factories. Reading fills the map and then restores the factories already adopted; later
 * ones fetch their entry through RestoreDocFactorySettings(). Writing first refreshes the map from
 * the adopted factories.
 */
#include "framework/appkit/DocFactorySettings.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"

#include <QMap>

namespace {

// Keeping and restoring must use the same section name.
const char kSection[] = "f";

// Each factory's settings as a small stream of their own, by factory id.
QMap<QByteArray, QByteArray>& Held()
{
  static QMap<QByteArray, QByteArray> held;
  return held;
}

void Read(TTaggedInputStream& stream)
{
  // Entries of an earlier read must not survive for ids that the new group lacks.
  Held().clear();
  for (const auto& [key, value] : stream.GetCurrentSection()->Values())
    if (value.type == TTaggedValue::kBytes)
      Held().insert(key.first, value.bytes);
  for (TDocFactory* factory : TDocManager::Instance().AdoptedFactories())
    RestoreDocFactorySettings(*factory);
}

void Write(TTaggedOutputStream& stream)
{
  for (TDocFactory* factory : TDocManager::Instance().AdoptedFactories())
    KeepDocFactorySettings(*factory);
  // Writes the whole map, so the entry of a factory that is not adopted at the moment is carried
  // over.
  for (auto entry = Held().cbegin(); entry != Held().cend(); ++entry)
    stream.SetValue(entry.value(), entry.key().constData());
}

TAutoSetting s_docFactorySettings("DocFactories", Read, Write);

} // namespace

void RestoreDocFactorySettings(TDocFactory& factory)
{
  const auto held = Held().constFind(factory.Id());
  // Without an entry the factory keeps the state it has.
  if (held == Held().cend())
    return;
  TTaggedInputStream stream(TTaggedStream::kBinaryMode, held.value());
  if (stream.IsValid())
    factory.RestoreState(stream, kSection);
}

void KeepDocFactorySettings(const TDocFactory& factory)
{
  TTaggedOutputStream stream(TTaggedStream::kBinaryMode, QStringLiteral("DocFactory"));
  factory.WriteState(stream, kSection);
  Held().insert(factory.Id(), stream.GetAsByteArray());
}

/*
 * Builds a UMID by appending its parts in a fixed order, and stores its parameters under short
 * tags. The basic form is 12 + 1 + 3 + 16 = 32 bytes; the extended form adds eight parts of 4
 * bytes each, for 64. Each part must keep its exact width, or everything behind it shifts.
 */
#include "model/metadata/riff/Umid.h"

#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"
#include "foundation/core/TTaggedSectionScope.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>

TUmidParameters g_umidParameters;

namespace {

const char kUniversalLabel[12] = {0x06, 0x0A, 0x2B, 0x34, 0x01, 0x01, 0x01, 0x01, 0x01, 0x01, 0x02, 0x21};
constexpr qint64 kModifiedJulianDayOffset = 2400001;

QByteArray Le32(quint32 value)
{
  char bytes[4];
  qToLittleEndian(value, bytes);
  return QByteArray(bytes, 4);
}

QByteArray Code4(const QByteArray& code)
{
  return code.left(4).leftJustified(4, ' ');
}

// Six digits of the Modified Julian Day, then the byte 0x80.
QByteArray UmidDate(const QDate& date)
{
  // 1 January 2000 is Julian day 2451545, so 51544 remains and the bytes are 44 15 05 80 in
  // hexadecimal.
  return UmidBcd8(std::clamp<qint64>(date.toJulianDay() - kModifiedJulianDayOffset, 0, 999999)).left(3) +
         char(0x80);
}

QByteArray UmidAngle(double degrees, qint64 negativeOffset)
{
  qint64 scaled = std::llround(degrees * 100000.0);
  // The decimal digits have no sign, so a negative angle is moved up by the offset: longitude
  // -10.5 gives -1050000 + 18000000 = 16950000.
  if (scaled < 0)
    scaled += negativeOffset;
  return UmidBcd8(scaled);
}

} // namespace

QByteArray UmidBcd8(qint64 value)
{
  value = std::clamp<qint64>(value, 0, 99999999);
  QByteArray bytes(4, '\0');
  for (int i = 0; i < 4; ++i) {
    const int pair = int(value % 100);
    value /= 100;
    // The tens digit goes into the high half of the byte: 1234 gives the bytes 34 12 00 00 in
    // hexadecimal.
    bytes[i] = char((pair / 10) << 4 | pair % 10);
  }
  return bytes;
}

QByteArray MakeUmid(const QUuid& given, const TUmidParameters& parameters)
{
  const QUuid uuid = given.isNull() ? QUuid::createUuid() : given;
  QByteArray umid(kUniversalLabel, sizeof kUniversalLabel);
  // The length byte counts what follows it: 3 + 16 = 19 (0x13), or 32 more = 51 (0x33).
  umid += char(parameters.extended ? 0x33 : 0x13);
  umid += Le32(quint32(parameters.instance)).left(3);
  umid += uuid.toRfc4122();
  if (!parameters.extended)
    return umid;
  const QDateTime& when = parameters.dateTime;
  // 48 steps per millisecond: a full day of 86400000 ms gives 4147200000, which fits 32 unsigned
  // bits but not an int, hence the 64-bit product.
  umid += Le32(quint32(qint64(when.time().msecsSinceStartOfDay()) * 48));
  umid += UmidDate(when.date());
  umid += UmidBcd8(parameters.altitude);
  umid += UmidAngle(parameters.longitude, 18000000);
  umid += UmidAngle(parameters.latitude, 9000000);
  umid += Code4(parameters.country);
  umid += Code4(parameters.organisation);
  umid += Code4(parameters.user);
  return umid;
}

// The user code is stored as "ori" and the extended flag as "sig"; Read() has to use the same
// tags.
void TUmidParameters::Write(TTaggedOutputStream& stream, const char* section) const
{
  TTaggedSectionScope scope(stream, section);
  stream.SetValue(int(altitude), "alt");
  stream.SetValue(longitude, "lon");
  stream.SetValue(latitude, "lat");
  stream.SetValue(country, "cou");
  stream.SetValue(organisation, "org");
  stream.SetValue(user, "ori");
  stream.SetValue(extended, "sig");
  stream.SetValue(int(instance), "ins");
}

bool TUmidParameters::Read(TTaggedInputStream& stream, const char* section)
{
  TTaggedSectionScope scope(stream, section);
  if (!scope.Exists())
    return false;
  altitude = stream.GetValue(int(altitude), "alt");
  longitude = stream.GetValue(longitude, "lon");
  latitude = stream.GetValue(latitude, "lat");
  country = stream.GetValue(country, "cou");
  organisation = stream.GetValue(organisation, "org");
  user = stream.GetValue(user, "ori");
  extended = stream.GetValue(extended, "sig");
  instance = stream.GetValue(int(instance), "ins");
  return true;
}

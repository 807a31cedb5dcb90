#pragma once
// SMPTE unique material identifiers for the broadcast extension: a basic
// UMID of 32 bytes, or an extended one of 64 bytes whose source pack holds
// the time, date, place and the country, organisation and user codes of the
// application's UMID parameters.
#include <QByteArray>
#include <QDateTime>
#include <QUuid>

class TTaggedInputStream;
class TTaggedOutputStream;

struct TUmidParameters
{
  qint32 altitude = 0;
  double longitude = 0.0;
  double latitude = 0.0;
  QByteArray country;
  QByteArray organisation;
  QByteArray user;
  QDateTime dateTime = QDateTime::currentDateTime(); // not stored
  qint32 instance = 0;
  bool extended = false;

  // The tags "alt", "lon", "lat", "cou", "org", "ori", "sig", "ins" in the
  // named section; a missing tag keeps the current value, a missing section
  // answers false.
  void Write(TTaggedOutputStream& stream, const char* section) const;
  bool Read(TTaggedInputStream& stream, const char* section);
};

// The application's parameters. Changed only by the metadata dialog on the
// user-interface thread.
extern TUmidParameters g_umidParameters;

// A null UUID is replaced by a new random one.
QByteArray MakeUmid(const QUuid& uuid, const TUmidParameters& parameters = g_umidParameters);

// Eight decimal digits of the value in binary-coded decimal, the least
// significant pair first; values outside 0 ... 99999999 are clamped, so the
// bytes are always valid digits.
QByteArray UmidBcd8(qint64 value);

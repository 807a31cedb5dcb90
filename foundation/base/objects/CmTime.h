#pragma once

#include "foundation/base/objects/CmObject.h"
#include "foundation/base/objects/ITime.h"

class CmDate;

// A point in time as unsigned 32-bit seconds since 00:00 of 1 January 1901
// in local standard time, the stored form. Whether daylight-saving time is
// in force at a value comes from the system's rules for the local zone;
// hours, minutes and seconds then read one hour later.
class CmTime : public CmObject, public ITime
{
  CM_CLASS(CmTime, CmObject)
  FOBJECT_INTERFACES(CmObject, ITime)

public:
  explicit CmTime(std::uint32_t seconds = 0) : m_seconds(seconds) {}
  // A local wall-clock time; values beyond the stored range are clamped to it.
  CmTime(const CmDate& date, std::int32_t hour, std::int32_t minute, std::int32_t second);
  CmTime(const CmTime& other) : CmObject(), ITime(), m_seconds(other.m_seconds) {}

  // Seconds of the start of daylight-saving time in the year, by the
  // traditional rule (kept for callers that ask for it).
  static std::int64_t daylightSavingStart(std::int32_t year);
  static bool isDaylightSaving(std::uint32_t seconds);

  std::uint32_t seconds() const { return m_seconds; }
  void setSeconds(std::uint32_t seconds) { m_seconds = seconds; }
  std::int32_t hour() const;
  std::int32_t minute() const;
  std::int32_t second() const;

  bool isEqual(const CmObject* other) const override;
  std::int32_t compare(const CmObject* other) const override;
  std::uint32_t hash(std::uint32_t tableSize) const override;
  CmObject* clone() const override { return new CmTime(*this); }
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;

  ResultCode getHour(std::int32_t* hour) override;
  ResultCode getMinute(std::int32_t* minute) override;
  ResultCode getSecond(std::int32_t* second) override;
  // The local time of day (the date part stays at the epoch day).
  ResultCode setNow() override;
  ResultCode getDate(FUnknown* date) override;

private:
  // The seconds as local wall-clock time.
  std::int64_t wallSeconds() const;

  std::uint32_t m_seconds;
};

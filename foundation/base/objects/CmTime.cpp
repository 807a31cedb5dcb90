/*
 * Converts between stored seconds, which count local standard time from the start of 1901, and the
 * wall clock a user sees. The constructor takes the daylight-saving hour off, and wallSeconds puts
 * it back for the hour, minute, second and date readers. Comparison, hashing and persistence use
 * the stored value directly, so they do not depend on the zone's rules. The system's zone data
 * decides whether the extra hour applies.
 */
#include "foundation/base/objects/CmTime.h"

#include "foundation/base/ClassFactory.h"
#include "foundation/base/objects/CmAttributeAccess.h"
#include "foundation/base/objects/CmDate.h"
#include "foundation/base/objects/FArchive.h"
#include "foundation/base/objects/FStreamer.h"

#include <algorithm>
#include <ctime>

MetaClass CmTime::metaClassRecord(
    "CmTime", [] { return static_cast<FObject*>(new CmTime); }, nullptr, &CmObject::metaClassRecord);

namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
// 00:00 of 1 January 1901 in seconds since 1970.
constexpr std::int64_t kEpochUnixSeconds = -2177452800;

// Must stand before s_timeRecord: the record's initializer fills it in, and objects in one source
// file are initialized from top to bottom.
TUID s_timeId;
MetaClass s_timeRecord(
    nullptr, [] { return static_cast<FObject*>(new CmTime); },
    []() -> const TUID& {
      ITime::iid.copyTo(s_timeId);
      return s_timeId;
    }());

std::int64_t lastSundayBefore(std::int32_t day, std::int32_t month, std::int32_t year)
{
  std::int64_t j = CmDate::dayNumberOf(day, month, year);
  // Yields the latest earlier day whose number leaves 6 when divided by 7, never the given day
  // itself: remainder 3 goes back 4 days, remainder 6 a full 7.
  return j - (((j % 7) - 7 + 7) % 7 + 1);
}

std::int64_t secondsOfDay(std::int64_t dayNumber)
{
  // Midnight at the start of the day; negative for days before the epoch day, hence the signed
  // 64-bit type.
  return (dayNumber - CmDate::kEpochDay) * kSecondsPerDay;
}

} // namespace

CmTime::CmTime(const CmDate& date, std::int32_t hour, std::int32_t minute, std::int32_t second)
{
  // Summed in 64 bits and signed, so that dates outside the stored range can be clamped rather
  // than wrap.
  std::int64_t wall = std::int64_t{hour} * 3600 + std::int64_t{minute} * 60 + second +
                      secondsOfDay(static_cast<std::int64_t>(date.dayNumber()));
  auto clamp = [](std::int64_t value) {
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(value, 0, UINT32_MAX));
  };
  m_seconds = clamp(wall);
  // 15:00 in summer is stored as 14:00, and wallSeconds adds the hour again. The hour is taken
  // from the unclamped sum, so clamping happens once, on the final value.
  if (isDaylightSaving(m_seconds))
    m_seconds = clamp(wall - 3600);
}

std::int64_t CmTime::daylightSavingStart(std::int32_t year)
{
  std::int64_t day;
  if (year > 1986)
    day = lastSundayBefore(31, 3, year) + 7;
  else if (year == 1975)
    day = CmDate::dayNumberOf(23, 2, 1975);
  else if (year == 1974)
    day = CmDate::dayNumberOf(6, 1, 1974);
  else
    day = lastSundayBefore(30, 4, year);
  // Moves from midnight to 02:00. isDaylightSaving does not use this result; it asks the system.
  return secondsOfDay(day) + 7200;
}

bool CmTime::isDaylightSaving(std::uint32_t seconds)
{
  // Sets `daylight` and `timezone` from the environment, so it must run before either is read.
  tzset();
  if (!daylight)
    return false;
  // `timezone` is the zone's standard offset west of UTC.
  std::time_t utc = static_cast<std::time_t>(std::int64_t{seconds} + kEpochUnixSeconds + timezone);
  // The stored value was shifted to UTC above: one hour east of UTC `timezone` is -3600, so a
  // stored noon becomes 11:00 UTC. A failed conversion counts as standard time.
  std::tm local{};
  return localtime_r(&utc, &local) && local.tm_isdst > 0;
}

std::int64_t CmTime::wallSeconds() const
{
  // Widened first, because the extra hour could overflow 32 bits near the top of the range.
  return std::int64_t{m_seconds} + (isDaylightSaving(m_seconds) ? 3600 : 0);
}

std::int32_t CmTime::hour() const
{
  // The day is cut off first: 136400 wall seconds leave 50000, which is hour 13, minute 53, second
  // 20.
  return static_cast<std::int32_t>(wallSeconds() % kSecondsPerDay / 3600);
}

std::int32_t CmTime::minute() const
{
  return static_cast<std::int32_t>(wallSeconds() % kSecondsPerDay % 3600 / 60);
}

std::int32_t CmTime::second() const
{
  return static_cast<std::int32_t>(wallSeconds() % kSecondsPerDay % 3600 % 60);
}

bool CmTime::isEqual(const CmObject* other) const
{
  auto* time = FCast<CmTime>(other);
  return time ? time->m_seconds == m_seconds : other == this;
}

std::int32_t CmTime::compare(const CmObject* other) const
{
  auto* time = FCast<CmTime>(other);
  if (!time)
    return CmObject::compare(other);
  if (m_seconds == time->m_seconds)
    return 0;
  // Compared rather than subtracted, as a difference of two unsigned 32-bit values may not fit the
  // signed result.
  return m_seconds > time->m_seconds ? 1 : -1;
}

std::uint32_t CmTime::hash(std::uint32_t tableSize) const
{
  return tableSize ? m_seconds % tableSize : 0;
}

bool CmTime::writeArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->writeUInt32(m_seconds);
}

bool CmTime::readArchive(FArchive& archive)
{
  FStreamer* stream = archive.getStream();
  return stream && stream->readUInt32(m_seconds);
}

ResultCode CmTime::getHour(std::int32_t* hour)
{
  if (!hour)
    return resultInvalidArgument;
  *hour = this->hour();
  return resultOk;
}

ResultCode CmTime::getMinute(std::int32_t* minute)
{
  if (!minute)
    return resultInvalidArgument;
  *minute = this->minute();
  return resultOk;
}

ResultCode CmTime::getSecond(std::int32_t* second)
{
  if (!second)
    return resultInvalidArgument;
  *second = this->second();
  return resultOk;
}

ResultCode CmTime::setNow()
{
  std::time_t now = std::time(nullptr);
  std::tm local{};
  // If the current time cannot be converted, second 1 of Unix time takes its place.
  if (!localtime_r(&now, &local)) {
    now = 1;
    localtime_r(&now, &local);
  }
  // The wall-clock hour goes in as it is, without the correction the constructor makes. Readers
  // then judge daylight saving for the epoch day in January 1901, not for today.
  m_seconds = static_cast<std::uint32_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
  return resultOk;
}

ResultCode CmTime::getDate(FUnknown* date)
{
  FObject* object = FObject::unknownToObject(date);
  if (!object)
    return resultInvalidArgument;
  object->release(); // the caller keeps it alive
  auto* target = FCast<CmDate>(object);
  if (!target)
    return resultInvalidArgument;
  // Uses wall seconds so that date and hour agree: 23:30 standard time in summer is 00:30 of the
  // next day. Adding kEpochDay reverses secondsOfDay.
  target->setDayNumber(static_cast<std::uint32_t>(wallSeconds() / kSecondsPerDay + CmDate::kEpochDay));
  return resultOk;
}

bool CmTime::storeAttributes(FAttributes& attributes)
{
  ICmAttributeAccess* access = ICmAttributeAccess::installed();
  return access && access->setInt(attributes, "Seconds", m_seconds);
}

bool CmTime::restoreAttributes(FAttributes& attributes)
{
  ICmAttributeAccess* access = ICmAttributeAccess::installed();
  std::int64_t seconds = 0;
  if (!access || !access->getInt(attributes, "Seconds", seconds))
    return false;
  // Only the low 32 bits are kept; storeAttributes writes values that fit.
  m_seconds = static_cast<std::uint32_t>(seconds);
  return true;
}

#pragma once

#include "foundation/base/objects/CmObject.h"
#include "foundation/base/objects/IDate.h"

class String;

// A date as its Julian day number, converted to and from day, month and year
// by the Gregorian rules. Day number 0 marks an invalid or unset date.
// Years below 100 mean 1900 plus the year.
class CmDate : public CmObject, public IDateModifier
{
  CM_CLASS(CmDate, CmObject)
  FOBJECT_INTERFACES(CmObject, IDate, IDateModifier)

public:
  // The day number of 1 January 1901, the start of CmTime.
  static constexpr std::uint32_t kEpochDay = 2415386;

  explicit CmDate(std::uint32_t dayNumber = 0) : m_dayNumber(dayNumber) {}
  // Day of the year (counted from 0 at 31 December of the year before) and year;
  // year 0 counts from kEpochDay.
  CmDate(std::int32_t dayOfYear, std::int32_t year);
  CmDate(std::int32_t day, std::int32_t month, std::int32_t year);
  CmDate(std::int32_t day, const String& monthName, std::int32_t year);
  // The last such weekday strictly before the date.
  CmDate(const CmDate& date, const String& weekdayName);
  CmDate(const CmDate& other) : CmObject(), IDateModifier(), m_dayNumber(other.m_dayNumber) {}

  // 1 to 12 and 1 (Monday) to 7 for an English name in any case; 0 for none.
  static std::int32_t monthFromName(const String& name);
  static std::int32_t weekdayFromName(const String& name);
  static bool isLeapYear(std::int32_t year);
  static std::int32_t monthLength(std::int32_t month, std::int32_t year);
  // 0 for a day that does not exist.
  static std::uint32_t dayNumberOf(std::int32_t day, std::int32_t month, std::int32_t year);
  static void calendarOf(std::uint32_t dayNumber, std::int32_t& day, std::int32_t& month, std::int32_t& year);
  static std::int32_t yearOf(std::uint32_t dayNumber);

  std::uint32_t dayNumber() const { return m_dayNumber; }
  void setDayNumber(std::uint32_t dayNumber) { m_dayNumber = dayNumber; }
  std::int32_t day() const;
  std::int32_t month() const;
  std::int32_t year() const { return yearOf(m_dayNumber); }

  bool isEqual(const CmObject* other) const override;
  std::int32_t compare(const CmObject* other) const override;
  std::uint32_t hash(std::uint32_t tableSize) const override;
  CmObject* clone() const override { return new CmDate(*this); }
  bool writeArchive(FArchive& archive) override;
  bool readArchive(FArchive& archive) override;
  bool storeAttributes(FAttributes& attributes) override;
  bool restoreAttributes(FAttributes& attributes) override;

  ResultCode getDay(std::int32_t* day) override;
  ResultCode getMonth(std::int32_t* month) override;
  ResultCode getYear(std::int32_t* year) override;
  ResultCode setToday() override;
  // The user's locale, date only.
  ResultCode getText(std::int32_t style, char16_t* buffer) override;
  ResultCode setDay(std::int32_t day) override;
  // Refused when the day does not exist in that month.
  ResultCode setMonth(std::int32_t month) override;
  ResultCode setYear(std::int32_t year) override;

private:
  ResultCode setCalendar(std::int32_t day, std::int32_t month, std::int32_t year);

  std::uint32_t m_dayNumber;
};

/*
 * Writes and reads the dates of a podcast, keeps the podcast options and makes episode ids. Date
 * text uses fixed English names, and its zone comes from the options or, without a custom one,
 * from the system. The options live in one shared object that the settings callbacks fill and
 * save. Ids are drawn under a lock from one shared pair of number generators, which are seeded at
 * first use and can be reseeded.
 */
#include "model/podcast/PodcastDates.h"

#include "foundation/core/TAutoSetting.h"
#include "foundation/core/TTaggedInputStream.h"
#include "foundation/core/TTaggedOutputStream.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimeZone>

#include <atomic>
#include <cstdlib>
#include <mutex>

namespace {

const char* const kDayNames[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kMonthNames[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

void ReadOptions(TTaggedInputStream& stream)
{
  TPodcastOptions& options = PodcastOptions();
  options.resizing = stream.GetValue(0, "resizing");
  // The option holds whole hours, so a system offset of 330 minutes gives 5 here; the exact
  // minutes are used as long as customGmt is off.
  options.gmt = stream.GetValue(SystemGmtOffsetMinutes() / 60, "gmt");
  options.customGmt = stream.GetValue(false, "customGmt");
  options.htmlEditor = stream.GetValue(QString(), "htmlEditor");
}

void WriteOptions(TTaggedOutputStream& stream)
{
  const TPodcastOptions& options = PodcastOptions();
  stream.SetValue(options.resizing, "resizing");
  stream.SetValue(options.gmt, "gmt");
  stream.SetValue(options.customGmt, "customGmt");
  stream.SetValue(options.htmlEditor, "htmlEditor");
}

const TAutoSetting kPodcastDoc("PodcastDoc", ReadOptions, WriteOptions);

// The minimal-standard Lehmer generator in Schrage's form: no product
// leaves 32 bits, and a state stays within 1 .. 2^31 - 2.
qint32 NextLehmer(qint32 state)
{
  // 127773 and 2836 are the quotient and remainder of 2^31 - 1 divided by 16807. State 127773
  // gives 0 - 2836, and adding 2^31 - 1 makes it 2147480811, the full product modulo 2^31 - 1.
  qint32 next = 16807 * (state % 127773) - 2836 * (state / 127773);
  if (next < 1)
    next += 2147483647;
  return next;
}

struct TGuidGenerator
{
  std::mutex lock;
  qint32 state[2] = {1, 1};
  quint32 draws = 0;
};

std::atomic<quint32> g_seedCounter{0};

qint32 ClockSeed()
{
  const quint32 seconds = quint32(QDateTime::currentSecsSinceEpoch());
  const quint32 mixed = seconds | QRandomGenerator::global()->generate() | ++g_seedCounter;
  // A state of 0 or 2^31 - 1 would stay there.
  const qint32 state = qint32(mixed % 2147483646u) + 1;
  return state;
}

struct TSeededGuidGenerator : TGuidGenerator
{
  TSeededGuidGenerator()
  {
    state[0] = ClockSeed();
    state[1] = ClockSeed();
  }
};

TGuidGenerator& Generator()
{
  static TSeededGuidGenerator generator;
  return generator;
}

// Text without a leading digit gives 0. Once the value has six digits, further ones are read but
// dropped, so it cannot exceed 999999 or overflow.
int LeadingNumber(const QByteArray& part)
{
  int value = 0;
  for (char c : part) {
    if (c < '0' || c > '9')
      break;
    if (value < 100000)
      value = value * 10 + (c - '0');
  }
  return value;
}

QByteArray TwoDigits(int value)
{
  return QByteArray::number(value).rightJustified(2, '0');
}

} // namespace

EPodcastPictureResizing TPodcastOptions::Resizing() const
{
  if (resizing == -1)
    return EPodcastPictureResizing::kRefuse;
  return resizing == 0 ? EPodcastPictureResizing::kFitLarge : EPodcastPictureResizing::kFitSmall;
}

TPodcastOptions& PodcastOptions()
{
  static TPodcastOptions options = [] {
    TPodcastOptions made;
    made.gmt = SystemGmtOffsetMinutes() / 60;
    return made;
  }();
  return options;
}

int SystemGmtOffsetMinutes()
{
  return QDateTime::currentDateTime().offsetFromUtc() / 60;
}

QByteArray PodcastDateText(const QDateTime& dateTime, bool withZone)
{
  const QDate date = dateTime.date();
  const QTime time = dateTime.time();
  QByteArray text;
  // An invalid date reports 0 for its weekday and month; the bounds keep both table indexes in
  // range.
  text += kDayNames[qBound(1, date.dayOfWeek(), 7) - 1];
  text += ", " + TwoDigits(date.day()) + ' ' + kMonthNames[qBound(1, date.month(), 12) - 1] + ' ' +
          QByteArray::number(date.year()) + ' ' + TwoDigits(time.hour()) + ':' + TwoDigits(time.minute()) +
          ':' + TwoDigits(time.second());
  if (withZone)
    AppendGmtOffset(text);
  return text;
}

void AppendGmtOffset(QByteArray& text)
{
  const TPodcastOptions& options = PodcastOptions();
  const int minutes = options.customGmt ? options.gmt * 60 : SystemGmtOffsetMinutes();
  if (minutes == 0) {
    text += " GMT";
    return;
  }
  // The sign is written apart so that the division works on a positive number: -210 minutes
  // becomes -0330.
  const int magnitude = std::abs(minutes);
  text += minutes > 0 ? " +" : " -";
  text += TwoDigits(magnitude / 60) + TwoDigits(magnitude % 60);
}

QDateTime ParsePodcastDate(const QByteArray& text)
{
  // Splitting "Tue, 05 Mar 2024 14:07:09" gives seven parts; the weekday is not read and the
  // seconds may be missing. Fewer than six parts yield the current time, and an unknown month name
  // counts as January.
  static const QRegularExpression separators(QStringLiteral("[-\\s/.,;:\\\\]+"));
  const QStringList parts = QString::fromLatin1(text).split(separators, Qt::SkipEmptyParts);
  if (parts.size() < 6)
    return QDateTime::currentDateTime();
  int month = 1;
  for (int i = 0; i < 12; ++i)
    if (parts[2].compare(QLatin1String(kMonthNames[i]), Qt::CaseInsensitive) == 0)
      month = i + 1;
  const int day = LeadingNumber(parts[1].toLatin1());
  const int year = LeadingNumber(parts[3].toLatin1());
  const int hour = LeadingNumber(parts[4].toLatin1());
  const int minute = LeadingNumber(parts[5].toLatin1());
  const int second = parts.size() >= 7 ? LeadingNumber(parts[6].toLatin1()) : 0;
  return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::LocalTime);
}

QString PodcastDateToLocaleText(const QByteArray& text, QDateTime* parsed)
{
  const QDateTime dateTime = ParsePodcastDate(text);
  if (parsed)
    *parsed = dateTime;
  return QLocale().toString(dateTime, QLocale::ShortFormat);
}

QByteArray MakeEpisodeGuid()
{
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  TGuidGenerator& generator = Generator();
  const std::lock_guard<std::mutex> guard(generator.lock);
  QByteArray guid(16, '\0');
  for (char& c : guid) {
    // The two states take turns, so each supplies eight of the 16 characters. From a state of 2
    // the next is 33614, and 33614 % 36 = 26 picks '0', the first character after the letters.
    qint32& state = generator.state[generator.draws++ % 2];
    state = NextLehmer(state);
    c = kAlphabet[state % 36];
  }
  return guid;
}

void SeedEpisodeGuids(quint32 seed0, quint32 seed1)
{
  TGuidGenerator& generator = Generator();
  const std::lock_guard<std::mutex> guard(generator.lock);
  // A nonzero seed maps into 1 to 2147483646, so equal nonzero seeds repeat the same ids; a zero
  // seed takes a fresh state from ClockSeed. Resetting draws makes the next character come from
  // state[0].
  generator.state[0] = seed0 ? qint32(seed0 % 2147483646u) + 1 : ClockSeed();
  generator.state[1] = seed1 ? qint32(seed1 % 2147483646u) + 1 : ClockSeed();
  generator.draws = 0;
}

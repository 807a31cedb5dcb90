#pragma once

// The publication dates of podcast items (stored as RFC 822 texts without a
// zone; the feed adds the zone), the identifiers that become the feed's
// GUIDs, and the global podcast options (the setting "PodcastDoc").

#include <QByteArray>
#include <QDateTime>
#include <QString>

// How a feed picture larger than 144 x 400 pixels is treated.
enum class EPodcastPictureResizing : int
{
  kRefuse = -1,  // refused with a message
  kFitLarge = 0, // fitted into 144 x 400
  kFitSmall = 1, // fitted into 88 x 31 (any other stored value too)
};

struct TPodcastOptions
{
  int resizing = 0;       // "resizing": EPodcastPictureResizing as stored
  int gmt = 0;            // "gmt": the user's offset from GMT in whole hours
  bool customGmt = false; // "customGmt": use gmt instead of the system's offset
  QString htmlEditor;     // "htmlEditor": the external HTML editor

  EPodcastPictureResizing Resizing() const;
};

// The options of the running program; "gmt" starts at the system's offset.
TPodcastOptions& PodcastOptions();

// The system's current offset from GMT in minutes, positive east of
// Greenwich, daylight saving time included.
int SystemGmtOffsetMinutes();

// "Tue, 05 Mar 2013 09:07:02", with the zone suffix when asked.
QByteArray PodcastDateText(const QDateTime& dateTime, bool withZone);
// " GMT", " +0200" or " -0500": the user's whole hours when "customGmt" is
// on, else the system's offset in hours and minutes (zones such as +0530
// keep their half hour).
void AppendGmtOffset(QByteArray& text);
// The local date-time of a date text; the current one for a text of fewer
// than six parts.
QDateTime ParsePodcastDate(const QByteArray& text);
// The parsed date in the locale's short form; the date-time itself too when asked.
QString PodcastDateToLocaleText(const QByteArray& text, QDateTime* parsed = nullptr);

// A new 16-character identifier of A-Z and 0-9.
QByteArray MakeEpisodeGuid();
// Restarts the identifier generator from the seeds (for tests that need
// known identifiers); 0 takes seeds from the clock.
void SeedEpisodeGuids(quint32 seed0, quint32 seed1);

#pragma once

// The text of the CDDB protocol (level 6) without the network: the form
// bodies of the query and the read, the query's reply with its match lines,
// the xmcd entry read into a record and written from one, and the headers
// of a submission. Every field that goes into a request is encoded, and
// every text taken from a reply or written into an entry loses its control
// characters, so that no field can add parameters, lines or headers.

#include "engine/cd/freedb/CddbRecords.h"

#include <QByteArray>
#include <QPair>

namespace Cddb {

constexpr int kProtocolLevel = 6;
constexpr int kMaxMatches = 100;
// The longest line an xmcd entry may hold, its keyword included; longer
// values go on continuation lines of the same keyword.
constexpr int kMaxEntryLineBytes = 256;

inline constexpr const char* kQueryPath = "~cddb/cddb.cgi";
inline constexpr const char* kSubmitPath = "~cddb/submit.cgi";
inline constexpr const char* kHelloUser = "test-Submit";

// The categories a submission may name, in the order of the submit dialog's
// genre list; the category index counts in this list, 0 being "Misc".
const QStringList& Categories();
// What the submit dialog accepts as an e-mail address, and the submission
// too: the address goes into a header.
inline constexpr const char* kEmailPattern = "\\b[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}\\b";
bool IsAcceptableEmail(const QString& email);

// Who asks: the hello of every command.
struct THello
{
  QString host;          // the server's own domain name
  QString clientName;    // the program's internal name
  QString clientVersion; // its version text

  // Name and version joined by "+", as "# Submitted via:" names them.
  QString ClientText() const;
};

using THeaderList = QVector<QPair<QByteArray, QByteArray>>;

// Control characters (line ends and tabs included) become blanks.
QString WithoutControls(QString text);

QByteArray QueryBody(const DiscInfo& disc, const THello& hello);
QByteArray ReadBody(const DiscInfo& match, const THello& hello);

// The status code of a reply (its first three characters), -1 when they are
// no number.
int ReplyStatus(const QString& reply);
// The result of a status that brings no answer: kNoMatch, kCorruptEntry,
// kNoHandshake, or kNoReply for a status of no meaning here.
EResult FailureResult(int status);
// Appends the matches of a query's reply (at most kMaxMatches in all) and
// answers the query's result: kSuccess, kNoReply, kNoMatch,
// kInexactMatches, kCorruptEntry or kNoHandshake.
EResult ParseQueryReply(const QString& reply, QVector<DiscInfo>& matches);
// "category discid artist / title" into a cleared match; false when the
// line does not name a match (fewer than two words, or a category that is
// no protocol word, which is then left empty).
bool ParseMatchLine(const QString& line, DiscInfo& match);

// The text after the first "=" of an entry line.
QString EntryValue(const QString& line);
// The text between the first "=" and the next one as a decimal number; -1
// when it is none.
int EntryNumber(const QString& line);
// The disc's lines of an entry: revision, artist and title, year, genre.
void ParseEntryDiscLines(const QString& entry, DiscInfo& disc);
// The track records from the frame-offset lines (at most kMaxTracks), and
// their titles.
void ParseEntryTrackLines(const QString& entry, DiscInfo& disc);
// Both passes.
void ParseEntry(const QString& entry, DiscInfo& disc);
// The entry of a read's reply into the match, when its status says one
// follows; else the status's result and the match is left as it was.
EResult ParseReadReply(const QString& reply, DiscInfo& match);

QString WriteXmcd(const DiscInfo& disc, const QString& clientText);
// The six headers of a submission of an entry of that many UTF-8 bytes.
THeaderList SubmitHeaders(const DiscInfo& disc, qsizetype entryBytes);

} // namespace Cddb

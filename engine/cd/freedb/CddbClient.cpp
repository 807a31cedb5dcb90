#include "engine/cd/freedb/CddbClient.h"

#include "engine/cd/freedb/CddbTransport.h"
#include "engine/cd/freedb/FreeDbSettings.h"
#include "framework/appkit/TAppIdentity.h"
#include "framework/appkit/TScopedHelpers.h"

#include <QUrl>

namespace Cddb {

namespace {

// A reply the protocol can read, or the result that stands for none.
std::optional<QString> UsableReply(const TPostReply& reply)
{
  if (reply.status == EPostStatus::kReplied)
    return reply.text;
  return std::nullopt;
}

EResult Failure(const TPostReply& reply)
{
  return reply.status == EPostStatus::kCancelled ? EResult::kCancelled : EResult::kNoReply;
}

QString ChoiceText(const DiscInfo& match)
{
  return QStringLiteral("%1 : %2 / %3").arg(match.category, match.artist.trimmed(), match.title.trimmed());
}

} // namespace

THello CurrentHello()
{
  const TAppIdentity& identity = TAppIdentity::Current();
  return {QUrl(FreeDbSettings().server, QUrl::TolerantMode).host(), identity.internalName,
          identity.VersionText().section(QLatin1Char(' '), 0, 0)};
}

EResult Query(const DiscInfo& disc, QVector<DiscInfo>& matches)
{
  TScopedWaitCursor cursor;
  const TPostReply reply = PostRequest(QString::fromLatin1(kQueryPath), QueryBody(disc, CurrentHello()));
  const std::optional<QString> text = UsableReply(reply);
  if (!text)
    return Failure(reply);
  return ParseQueryReply(*text, matches);
}

EResult Read(DiscInfo& match)
{
  const TPostReply reply = PostRequest(QString::fromLatin1(kQueryPath), ReadBody(match, CurrentHello()));
  const std::optional<QString> text = UsableReply(reply);
  if (!text)
    return Failure(reply);
  return ParseReadReply(*text, match);
}

bool Lookup(CallbackInterface& callback, DiscInfo& disc)
{
  QVector<DiscInfo> matches;
  EResult result = Query(disc, matches);
  int chosen = -1;
  if (matches.size() == 1) {
    chosen = 0;
  } else if (matches.size() > 1) {
    QStringList texts;
    for (const DiscInfo& match : matches)
      texts << ChoiceText(match);
    if (result == EResult::kInexactMatches)
      callback.ReportResult(result);
    chosen = callback.ChooseMatch(texts);
    if (chosen < 0 || chosen >= matches.size())
      return false;
  } else if (result == EResult::kSuccess) {
    // A list of exact matches of which no line could be read.
    result = EResult::kNoMatch;
  }
  if (chosen >= 0)
    result = Read(matches[chosen]);
  if (result == EResult::kCancelled)
    return false;
  if (result != EResult::kSuccess) {
    callback.ReportResult(result);
    return false;
  }
  disc = matches[chosen];
  return true;
}

EResult Submit(const DiscInfo& disc)
{
  if (!IsAcceptableEmail(disc.email))
    return EResult::kNotSubmitted;
  const QByteArray entry = WriteXmcd(disc, CurrentHello().ClientText()).toUtf8();
  const TPostReply reply =
      PostRequest(QString::fromLatin1(kSubmitPath), entry, SubmitHeaders(disc, entry.size()));
  if (reply.status == EPostStatus::kCancelled)
    return EResult::kCancelled;
  return reply.status == EPostStatus::kReplied && ReplyStatus(reply.text) == 200 ? EResult::kSubmitted
                                                                                 : EResult::kNotSubmitted;
}

void SubmitAndReport(CallbackInterface& callback, const DiscInfo& disc)
{
  const EResult result = Submit(disc);
  if (result != EResult::kCancelled)
    callback.ReportResult(result);
}

} // namespace Cddb

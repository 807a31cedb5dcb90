#pragma once

// One CDDB command over HTTP: a POST to a path of the server that the
// settings name, waited for on the main thread for at most the settings'
// time while the program repaints and the user may stop it, its reply kept
// only when it is a success of HTTP and no longer than kMaxReplyBytes.

#include "engine/cd/freedb/CddbProtocol.h"

namespace Cddb {

// More than any entry or list of matches needs; a longer reply is refused
// before it is all read.
constexpr qsizetype kMaxReplyBytes = 1 << 20;

enum class EPostStatus
{
  kReplied,   // the text is the server's answer
  kNoAnswer,  // no connection, or the connection closed before an answer
  kTimedOut,  // the settings' wait passed
  kTooLarge,  // the reply passed kMaxReplyBytes
  kHttpError, // the server answered with an HTTP failure
  kBadServer, // the settings' address is no HTTP address
  kCancelled  // the user stopped the wait
};

struct TPostReply
{
  EPostStatus status = EPostStatus::kNoAnswer;
  QString text; // UTF-8 decoded; empty unless replied
  long httpStatus = 0;
};

// The headers "Content-Type" and "User-Agent" come first, then the given
// ones in order. Main thread.
TPostReply PostRequest(const QString& path, const QByteArray& body, const THeaderList& headers = {});

} // namespace Cddb

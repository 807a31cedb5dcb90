#pragma once

// The FreeDB look-up and submission of one disc: the query of its id, the
// read of the chosen entry into the caller's record, and the submission of
// an entry the user completed. The client keeps nothing between calls; the
// window owns the record and answers through the callback. Main thread.

#include "engine/cd/freedb/CddbProtocol.h"

namespace Cddb {

// The hello of this program to the server of the settings.
THello CurrentHello();

// Appends the matches of the disc; kSuccess, kNoReply, kNoMatch,
// kInexactMatches, kCorruptEntry, kNoHandshake or kCancelled.
EResult Query(const DiscInfo& disc, QVector<DiscInfo>& matches);
// Fills the match from its entry; kSuccess, or the failure the reply's
// status names (kNoMatch, kCorruptEntry, kNoHandshake, kNoReply), or
// kCancelled.
EResult Read(DiscInfo& match);
// Query, choice among several matches, read, and on success the caller's
// record becomes the match. Failures are reported through the callback by
// then; a choice the user refused, or a request stopped, is not.
bool Lookup(CallbackInterface& callback, DiscInfo& disc);
// kSubmitted or kNotSubmitted (nothing is sent without an acceptable
// e-mail address), or kCancelled.
EResult Submit(const DiscInfo& disc);
void SubmitAndReport(CallbackInterface& callback, const DiscInfo& disc);

} // namespace Cddb

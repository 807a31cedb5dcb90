#pragma once

// Sending an audio file to the sound-sharing service: an XML description
// of the file ("AudioExportDescription") is written to a temporary file and
// posted with the file itself to the service's address (the setting
// "SoundSharing"). The service's token is the user's secret: it lives in
// memory for the session only and never reaches a file or a log. The first
// description of a run asks the service for a login; once an upload went
// through, later ones do not, and the program's end logs out if a
// description was written.

#include "foundation/core/TResult.h"

#include <QByteArray>
#include <QString>

struct TSoundSharingSettings
{
  QString serviceAddress; // "ServiceAddress": http or https
  QByteArray token;       // in memory only
  int timeoutMs = 30000;  // the longest wait for a connection or a stalled transfer
};

TSoundSharingSettings& SoundSharingSettings();

// The description of the file; requireLogin is "RequireLogin".
QByteArray UploadDescription(const QString& audioFile, bool requireLogin, const QString& language);

// What an audio-file document needs to be uploaded: saved under a name of
// the user's, without unsaved changes, one stereo file rather than a pair
// of mono files. The error is the message to show.
TResult<void> CheckUploadableAudioFile(bool hasUserFileName, bool hasUnsavedChanges, bool isDualMono);

// Writes the description and posts it with the file. A missing file is a
// silent error; a failed post answers "Error (<service>)" with the cause.
TResult<void> UploadAudioFile(const QString& audioFile);
// At the program's end: the service is told to log out when a description
// was written in this run; the answer is not waited for long nor checked.
void LogoutUploadHelper();

// The run's flags, for the tests.
bool SoundSharingWasUsed();
bool SoundSharingHasStarted();
void ResetSoundSharingFlags();

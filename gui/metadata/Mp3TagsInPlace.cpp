/*
 * Supplies the question asked before an MP3 file's tags are rewritten, and does the rewrite with
 * its error message. UpdateMp3TagsInPlace does not ask by itself, so the caller puts the question
 * first.
 */
#include "gui/metadata/Mp3TagsInPlace.h"

#include "foundation/core/TFileName.h"
#include "framework/appkit/TMessageBox.h"
#include "framework/appkit/TScopedHelpers.h"
#include "model/codecs/Mp3TagRewrite.h"
#include "model/formats/MetaDataProcessOptions.h"
#include "model/metadata/riff/RiffTemplateMerge.h"

#include <QCoreApplication>
#include <QDir>

namespace {

QString Tr(const char* text)
{
  return QCoreApplication::translate("TMainWorkspace", text);
}

} // namespace

QString Mp3InPlaceUpdateQuestion(const QByteArray& blob)
{
  QString question = Tr("Do you want to update the meta-data in the MP3 file now?\n\nThe audio material will "
                        "be preserved (no re-encoding takes place).");
  // Without the option the question stays plain text; with it the result is HTML.
  if (!MetaDataProcess::IsSet(RiffMetadata::GetMetaDataOptions(blob), EMetaDataOption::replayGain))
    return question;
  // The note is rich text, so the whole question is: its line breaks become
  // the text's own.
  return question.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")) +
         QStringLiteral("<br><br>") +
         Tr("<b>Note:</b> The ReplayGain option is active. However, this option is only effective when "
            "encoding an MP3 file.");
}

bool UpdateMp3TagsInPlace(const TFileName& fileName, const QByteArray& blob)
{
  TStatus rewritten;
  {
    // The inner block ends the wait cursor before a message box can open below.
    const TScopedWaitCursor waiting;
    rewritten = RewriteMp3Tags(fileName, blob);
  }
  if (rewritten)
    return true;
  // The caller gets the same false as for a failure that was shown; here no message appears.
  if (rewritten.Error().IsSilent())
    return false; // the file holds no MPEG audio: it is saved as a whole instead
  const QString text =
      QCoreApplication::translate("Mp3", "The MP3 file could not be updated. Maybe it is open in another "
                                         "application.");
  QString shown = text + QStringLiteral("\n\n") + QDir::toNativeSeparators(fileName.qString());
  // The error's own text is added only when it differs, or the same sentence would stand there
  // twice.
  if (rewritten.Error().text != text)
    shown += QStringLiteral("\n") + rewritten.Error().text;
  ExclamMessage(shown);
  return false;
}

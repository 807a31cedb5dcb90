/*
 * Vets the target names of an operation that writes several files, and prepares the choice offered
 * for picking an audio file. The check first goes through the list for conflicts that no overwrite
 * mode allows, gathering the files already on disk on the way. Only then does the policy's mode
 * decide what becomes of those files. Refusals and a declined question both come back as errors,
 * so writing must wait for success.
 */
#include "model/file/OutputFileNames.h"

#include "foundation/core/TFile.h"
#include "foundation/core/TOverwritePolicy.h"
#include "framework/appkit/TDocFactory.h"
#include "framework/appkit/TDocManager.h"

#include <QCoreApplication>

namespace {

// The documents of this kind are the audio-file documents.
constexpr int kWaveDocType = 1;
// The overwrite question lists at most this many names, and stops earlier
// once it has grown past kMaxQuestionLength characters.
constexpr int kMaxListedNames = 16;
constexpr int kMaxQuestionLength = 2000;
const QString kEllipsis = QStringLiteral("...");

QString Tr(const char* text)
{
  return QCoreApplication::translate("QFile", text);
}

// The silent mode's refusals carry no text: nobody is to be told.
TError Refusal(const TOverwritePolicy& policy, const QString& text, const QString& explanation)
{
  // The error has no text but is still returned as one, so the operation is refused in silent mode
  // too.
  if (policy.GetMode() == TOverwritePolicy::kAcceptSilently)
    return TError{};
  return TError{explanation.isEmpty() ? text : text + QStringLiteral("\n\n") + explanation};
}

QString NameArgument(const TFileName& name)
{
  return QStringLiteral("\n\n") + name.FormatForMessage();
}

QString OverwriteQuestion(const QList<TFileName>& existing)
{
  QString question =
      existing.size() == 1
          ? Tr("The following file already exists. It will be overwritten.\nAre you sure?\n\n")
          : Tr("The following files already exist. They will be overwritten.\nAre you sure?\n\n");
  for (int i = 0; i < existing.size(); ++i) {
    question += existing[i].GetString().Quoted().qString() + QLatin1Char('\n');
    // The length is tested after a name is added, so at least one name is shown however long it
    // is.
    if (i + 1 == kMaxListedNames || question.size() > kMaxQuestionLength) {
      question += kEllipsis + QLatin1Char('\n');
      break;
    }
  }
  return question;
}

} // namespace

TStatus CheckOutputFileNames(TOverwritePolicy& policy, const TFileNameList& names, const QString& openMessage,
                             int kind)
{
  const QString explanation =
      kind == kOutputNamesFromRegionMarkers
          ? Tr("The destination file names are the start marker names of each region.")
          : QString();
  const TDocManager& manager = TDocManager::Instance();
  const TDocFactory* waveFactory = manager.FindFactoryOfType(kWaveDocType);

  QList<TFileName> existing;
  for (int i = 0; i < names.size(); ++i) {
    const TFileName& name = names[i];
    // Looks at the earlier names only: a name does not meet itself, and the second of two equal
    // names is the one that refuses the list.
    if (names.mid(0, i).contains(name)) {
      return Refusal(policy,
                     Tr("The following destination file name is used twice in the process, the operation "
                        "cannot continue. Correct the file names and try again.%1")
                         .arg(NameArgument(name)),
                     explanation);
    }
    // Without a registered factory this test is skipped, and the name is still checked against the
    // disk.
    if (waveFactory && manager.FindDocument(name, waveFactory)) {
      // A caller's own message gets the bare name, without the blank line that NameArgument puts
      // before it, so it must bring its own spacing.
      const QString text =
          openMessage.isEmpty()
              ? Tr("The following file is already opened in $APP_NAME$. You cannot save under that name, or "
                   "you "
                   "need to close the file in $APP_NAME$ (or the project referring to it). Then try again.%1")
                    .arg(NameArgument(name))
              : QString(openMessage).replace(QLatin1String("%1"), name.FormatForMessage());
      return Refusal(policy, text, explanation);
    }
    if (TFile::Exist(name))
      existing.append(name);
  }

  // Reached only when no name was refused, so a refused list leaves nothing collected in the
  // policy.
  switch (policy.GetMode()) {
  case TOverwritePolicy::kAcceptSilently:
    return {};
  case TOverwritePolicy::kCollect:
    for (const TFileName& name : existing)
      policy.Collect(name);
    return {};
  default:
    // With nothing to overwrite, no question is asked.
    if (existing.isEmpty() || g_interaction->Ask({OverwriteQuestion(existing)}))
      return {};
    return TError::Cancelled();
  }
}

TFileChoice AudioFileChoice(TFileChoice::EMode mode, const TFileName& startName)
{
  TFileChoice choice;
  choice.mode = mode;
  // Takes the whole start name, not just its folder part.
  choice.folder = startName.qString();
  if (const TDocFactory* factory = TDocManager::Instance().FindFactoryOfType(kWaveDocType))
    choice.filters = TFileNameFilterSet(factory->GetFileOpenFilter(1)).GetAllAsQtFormat();
  return choice;
}

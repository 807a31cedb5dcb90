/*
 * Carries track names between the window's list and the disc record, around a FreeDB look-up or
 * submission. Both commands first derive the disc's identity from the table of contents and stop
 * when its first number is 0. The look-up copies titles from the record to the names, the
 * submission copies names to the record.
 */
#include "gui/cd/freedb/FreeDbCommands.h"

#include "engine/cd/freedb/CddbClient.h"
#include "framework/appkit/TMessageBox.h"
#include "gui/cd/freedb/TFreeDbSubmitDialog.h"
#include "gui/cd/freedb/TFreeDbUiCallback.h"

#include <QCoreApplication>

namespace {

// The longest track name an entry takes.
constexpr int kMaxSubmittedNameLength = 235;

QString Tr(const char* text)
{
  return QCoreApplication::translate("FreeDb", text);
}

// The first reason the names cannot be submitted, or none.
QString NamesProblem(const QStringList& trackNames, const QString& defaultTrackWord)
{
  for (const QString& name : trackNames) {
    // Every text starts with an empty one, so without this test an empty default word would refuse
    // all names. With the word "Track", a name such as "Track 03" is refused.
    if (!defaultTrackWord.isEmpty() && name.startsWith(defaultTrackWord, Qt::CaseSensitive))
      return Tr("To submit the CD information to FreeDB, you must rename every track.");
    // 235 characters still pass, 236 do not.
    if (name.size() > kMaxSubmittedNameLength)
      return Tr("One or more track names are too long to submit.");
  }
  return {};
}

} // namespace

void LookUpFreeDb(QWidget* panel, const Cddb::TTableOfContents& toc, Cddb::DiscInfo& disc,
                  QStringList& trackNames)
{
  const Cddb::DiscIdentity identity = Cddb::IdentityFromToc(toc);
  if (identity[0] == 0)
    return;
  disc.SetFromDiscIdentity(identity);
  TFreeDbUiCallback callback(panel);
  (void)Cddb::Lookup(callback, disc);
  // A failed look-up still hands over the titles an earlier one found.
  const int count = std::min<int>(trackNames.size(), disc.tracks.size());
  // Bounded by the shorter list: with 12 names and 10 tracks, the last two names stay. An empty
  // title also keeps the user's name.
  for (int i = 0; i < count; ++i) {
    if (!disc.tracks[i].title.isEmpty())
      trackNames[i] = disc.tracks[i].title;
  }
}

void SubmitToFreeDb(QWidget* panel, const Cddb::TTableOfContents& toc, Cddb::DiscInfo& disc,
                    const QStringList& trackNames, const QString& defaultTrackWord)
{
  const Cddb::DiscIdentity identity = Cddb::IdentityFromToc(toc);
  if (identity[0] == 0)
    return;
  // Checked before the record is touched, so refused names leave it as it was.
  const QString problem = NamesProblem(trackNames, defaultTrackWord);
  if (!problem.isEmpty()) {
    ExclamMessage(problem);
    return;
  }
  disc.SetFromDiscIdentity(identity);
  // The titles enter the record before the dialog opens and stay there when it is cancelled; the
  // dialog's own fields are committed only after OK.
  for (int i = 0; i < disc.trackCount && i < trackNames.size(); ++i)
    disc.tracks[i].title = trackNames[i];
  TFreeDbSubmitDialog dialog(panel, disc);
  if (dialog.exec() != QDialog::Accepted)
    return;
  dialog.CommitTo(disc);
  TFreeDbUiCallback callback(panel);
  Cddb::SubmitAndReport(callback, disc);
}

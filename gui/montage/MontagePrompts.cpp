/*
 * Holds the questions asked before montage operations and the texts describing the pan laws. The
 * prompts combine a check of the document, track or clip with a dialog, and skip the dialog when
 * there is nothing to ask. Their results differ in sense: the save and link prompts return true to
 * go on, while PromptUnlockTrack returns true when the track stays locked. The pan-law functions
 * share one table, indexed by the law's number.
 */
#include "gui/montage/MontagePrompts.h"

#include "foundation/core/TextConstants.h"
#include "framework/appkit/TDocument.h"
#include "framework/appkit/TMessageBox.h"
#include "model/audio/TAbstractMedia.h"
#include "model/montage/TMontage.h"

#include <QCoreApplication>
#include <QWidget>

namespace {

QString MontageText(const char* text)
{
  return QCoreApplication::translate("AudioMontage", text);
}

struct TPanLaw
{
  const char* name;
  const char* level;
};
// Names are just marked for translation here and translated in PanLawLabel, when the language is
// known. The last two laws share a name and differ by level alone. PanLawLabel's range check must
// match the number of entries.
constexpr TPanLaw kPanLaws[] = {{QT_TRANSLATE_NOOP("AudioMontage", "Channel Damp"), "0 dB"},
                                {QT_TRANSLATE_NOOP("AudioMontage", "Constant Power"), "+3 dB"},
                                {QT_TRANSLATE_NOOP("AudioMontage", "Channel Boost"), "+4.5 dB"},
                                {QT_TRANSLATE_NOOP("AudioMontage", "Channel Boost"), "+6 dB"}};

// Asks to save the document under a name of the user's choice.
bool AskToSave(TDocument* document)
{
  // Declining ends here with false. After agreeing, the result still depends on the save, so
  // cancelling the file name also gives false.
  if (!OkCancel(MontageText("You have to save the audio montage \"%1\" first.\n\nDo you want to save it now?")
                    .arg(document->GetTitle())))
    return false;
  TSaveMode mode(TSaveMode::kSaveAs);
  return document->UserSelectsNameAndSave(true, mode, nullptr, 0, nullptr).IsOk();
}

} // namespace

QString PanLawLabel(int index, bool withName)
{
  // An index outside 0 to 3 gives an empty text. Index 1 without the name gives "+3 dB | "
  // followed by the minus-infinity sign; with it, "Constant Power" and the same levels in
  // parentheses.
  if (index < 0 || index > 3)
    return QString();
  const TPanLaw& law = kPanLaws[index];
  const QString level = QString::fromLatin1(law.level) + QStringLiteral(" | ") + g_minusInfinite;
  if (!withName)
    return level;
  return MontageText(law.name) + g_openParenthesisEx + level + g_closeParenthesis;
}

void SetPanLawHelp(QWidget* widget)
{
  widget->setToolTip(MontageText("Pan Law"));
  // The four labels go into one arg() call, which replaces %1 to %4 in a single pass, so text
  // inside a label is never taken for a placeholder.
  widget->setWhatsThis(
      MontageText(
          "The following pan modes can be used:<ul><br><li><b>%1</b><br>This mode does not compensate for "
          "power loss. If a signal is panned hard left or right, the power of the sum of the channels drops "
          "by 3dB.</li><br><li><b>%2</b><br>This is the default mode. Regardless of the pan position, the "
          "power of the sum of the channels remains constant.</li><br><li><b>%3</b><br>If this mode is "
          "selected and a signal is panned hard left or right, the power of the sum of the channels will be "
          "higher than with a signal panned center.</li><br><li><b>%4</b><br>This is the same as the "
          "previous option, but with a greater power boost.</li></ul>")
          .arg(PanLawLabel(0, true), PanLawLabel(1, true), PanLawLabel(2, true), PanLawLabel(3, true)));
}

// True means the track is still locked and the edit should stop. False means there is no obstacle:
// the track was not locked, was just unlocked, or doesn't exist, so callers can't take false as
// proof of a track.
bool PromptUnlockTrack(TMontage* montage, int track)
{
  TAudioTrack* record = montage ? montage->GetTrack(track) : nullptr;
  if (!record || !record->IsLocked())
    return false;
  if (!YesNo(MontageText("This track is locked. Do you want to remove the lock?"), "LockedTrack"))
    return true;
  record->SetLocked(false);
  return false;
}

bool CheckMontageDrop(QWidget*, TDocument* document)
{
  if (!document)
    return false;
  // A montage dropped into a montage is used by its file: it is saved first.
  return AskToSave(document);
}

bool EnsureMontageSaved(QWidget*, TDocument* document)
{
  if (!document)
    return false;
  // A document with a user file name passes without a question and without being saved again.
  return document->HasUserFileName() || AskToSave(document);
}

bool ConfirmLoseSubMontageLink(const TClip& clip)
{
  // A clip that plays a montage links to it as a sub-montage.
  const TAbstractMedia* media = clip.GetMediaReference().GetMedia();
  // No media, or media owned by something other than a montage, means there is no link to lose, so
  // the operation goes on unasked.
  if (!media || !qobject_cast<const TMontage*>(media->GetOwnerDocument()))
    return true;
  return OkCancel(MontageText("If this operation is executed, the link to the sub-montage will be lost."));
}

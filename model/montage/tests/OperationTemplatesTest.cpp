/*
 * Looks up montage operation templates by class name and compares their flags and user texts with
 * fixed tables, one for clips and one for markers. Both tests hand their table to the same helper,
 * which also expects every listed template to have no extra data. Templates that are not listed go
 * unnoticed, so a new operation needs its own row here.
 */
#include "model/montage/ClipOperationTemplates.h"

#include <gtest/gtest.h>

namespace {

// One expected template. The name is the lookup key; flags and text are what the template found
// under it must report.
struct TTemplateRow
{
  const char* className;
  int flags;
  const char* text;
};

void CheckTemplates(const std::vector<TTemplateRow>& rows)
{
  for (const TTemplateRow& row : rows) {
    // Adds the class name to a failure message, since all rows fail on the same lines.
    SCOPED_TRACE(row.className);
    const TOperation::TTemplate* found = TOperation::TTemplate::Find(row.className);
    // A name that is not found ends this helper at once, so the rows after it stay unchecked until
    // that one is repaired. Wrong flags or texts are only recorded, and the loop goes on.
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetFlags(), row.flags);
    // Compares the characters exactly, so capitals and trailing dots count. The text may be empty,
    // as for "Op_ChangeClipEnvelopeSet", but the template must still exist.
    EXPECT_EQ(found->GetUserText().toStdString(), row.text);
    EXPECT_EQ(found->GetExtra(), nullptr);
  }
}

} // namespace

// The class names are what older histories and scripts find the steps by,
// spelled as they always were ("Op_", "TOP_" included).
TEST(OperationTemplates, TheClipOperationsAreKnownByTheirNamesFlagsAndTexts)
{
  // The order of the rows does not matter, as each is looked up by itself.
  CheckTemplates({
      {"TOp_RenameClip", 10, "Rename clip"},
      {"TOp_SetClipComment", 10, "Edit clip comment"},
      {"TOp_DeleteClips", 10, "Delete Selected Clips"},
      {"TOp_ModifyEnvelope", 10, "Modify envelope"},
      {"TOp_ModifyMultiLevels", 10, "Modify multiple clip levels"},
      {"Op_ChangeClipEnvelopeSet", 10, ""},
      {"TOp_AutoFadeToggle", 8, "Change auto-fade mode"},
      {"TOp_SetCuePoint", 10, "Change cue point"},
      {"TOp_ChangePanMode", 10, "Change Pan Mode"},
      {"TOp_SplitClip", 8, "Split clip"},
      {"TOp_ToggleClipLock", 8, "Change clip lock status"},
      {"TOp_ToggleClipPhase", 8, "Invert clip audio phase"},
      {"TOp_EnvPrePostToggle", 8, "Level/fade envelope after effects"},
      {"TOp_ChangeClipGain", 9, "Change clip gain"},
      {"TOp_ChangeClipPan", 9, "Change clip pan"},
      {"TOp_SplitCutClip", 8, "Split/Cut clip"},
      {"TOp_SplitEraseClip", 8, "Split/Erase clip"},
      {"TOp_AdjustMultiGain", 8, "Meta Normalizing"},
      {"TOp_SubstituteMediaInOneClip", 8, "Substitute source"},
      {"TOp_ChangeCdText", 10, "Change CD-Text"},
      {"TOP_SplitAllTracks", 8, "Split clips"},
      {"TOP_EraseRangeInAllTracks", 8, "Erase range across tracks"},
      {"TOP_CutRangeInAllTracks", 8, "Delete range across tracks"},
      {"TOp_AutoRenameClips", 8, "Rename clips"},
      {"TOP_ResizeAllSelectedClips", 8, "Resize selected clips"},
      {"TOp_MuteClips", 8, "Mute clip"},
  });
}

TEST(OperationTemplates, TheMarkerOperationsAreKnownByTheirNamesFlagsAndTexts)
{
  // "TOp_ConvertMarkers" keeps the three dots in its text; dropping them from the operation would
  // fail its row.
  CheckTemplates({
      {"TOp_AddMarker", 8, "Add Marker"},
      {"TOp_DeleteMarker", 8, "Delete Marker"},
      {"TOp_MoveMarker", 10, "Move Marker"},
      {"TOp_RenameMarker", 10, "Rename Marker"},
      {"TOp_RenameMarkerComment", 10, "Edit marker comment"},
      {"TOp_ChangeMarkerType", 8, "Change Marker Type"},
      {"TOp_ToggleMarkerLock", 8, "Toggle Marker Lock"},
      {"TOp_ChangeMarkerClipReference", 10, "Change Marker clip reference"},
      {"TOp_ChangeCdTrackInfo", 10, "Change CD Track information"},
      {"TOp_AddCdTrack", 8, "Add CD Track"},
      {"TOp_ConvertMarkers", 8, "Convert marker type..."},
  });
}

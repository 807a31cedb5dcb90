/*
 * Links a controller's record button to the record window: a change of the parameter is passed on
 * as a button action, and the transport state is read back as its value.
 */
#include "gui/recording/RemoteRecordButton.h"

#include "engine/remote/TRemoteControlManager.h"
#include "gui/recording/RecordDialogAccess.h"

#include <QApplication>

namespace {

class TRecordButtonParameter : public IControllableParameterProxy
{
public:
  void AbsoluteChange(TControllableParameter&, double) override
  {
    RecordButtonAction(QApplication::activeWindow());
  }
  double CurrentValue(const TControllableParameter&) const override
  {
    const ERecordTransportState state = RecordTransportState();
    // A paused take counts as running, so pausing gives 1.0 just as recording does.
    return state == ERecordTransportState::kRecording || state == ERecordTransportState::kPaused ? 1.0 : 0.0;
  }
};

TRecordButtonParameter g_recordButton;

} // namespace

void AttachRemoteRecordButton(TRemoteControlManager& manager)
{
  if (TControllableParameter* button = manager.FindParameter({Remote::kGlobalContext, "RecordButton", 0}))
    button->SetOwner(&g_recordButton);
}

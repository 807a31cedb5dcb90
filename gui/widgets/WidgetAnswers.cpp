#include "gui/widgets/WidgetAnswers.h"

#include "gui/widgets/SampleRateMenu.h"

void InstallWidgetAnswers()
{
  // Format presets offer the sample-rate menu the user keeps.
  PublishSampleRateMenu();
}

void RemoveWidgetAnswers() {}

#include "framework/appkit/IInteraction.h"

THook<IInteraction> g_interaction("framework/appkit: questions, file choices, settings dialogs and progress");

/*
 * Defines the shared hook object for asking about missing files.
 */
#include "model/medialinks/MissingMediaFilesHook.h"

THook<IMissingMediaFilesHook> g_missingMediaFilesHook("model/medialinks: missing media files");

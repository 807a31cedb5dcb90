#pragma once

// Audio files as a kind of playable document: read by the audio-file
// playback agent, nothing to do before they play. Registered by
// InstallProcessingAnswers.

class IPlayableDocumentKind;

IPlayableDocumentKind& AudioFilePlayableKind();

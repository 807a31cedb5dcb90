#pragma once
// The audio-file editor's analysis commands, registered with the editor's
// services: the global analysis window.
void InstallAnalysisAnswers();
void RemoveAnalysisAnswers();

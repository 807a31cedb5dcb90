#pragma once
// The audio-file editor's analysis commands, registered with the editor's
// services: the global analysis window and the 3D frequency analysis.
void InstallAnalysisAnswers();
void RemoveAnalysisAnswers();

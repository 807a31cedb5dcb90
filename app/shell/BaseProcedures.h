#pragma once

// Runs the base library's registered one-time procedures: the start-up list
// right after the application object is constructed, the shut-down list at
// the end of the shutdown steps. Each list runs once, in its order; a
// procedure that answers false is logged and the others still run.
// Answers the number of procedures that failed.
int RunStartUpProcedures();
int RunShutDownProcedures();

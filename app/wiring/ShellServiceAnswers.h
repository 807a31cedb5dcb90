#pragma once

// The application object's services (app/shell/ShellServices.h), answered
// by calling each subsystem directly: the wiring links them all. Provided
// before the application object exists; after WithdrawShellServices() the
// neutral answers hold again.
void ProvideShellServices();
void WithdrawShellServices();

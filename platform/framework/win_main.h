#pragma once

// The framework's start and end of a program, given a platform that is already running.

#include "platform/api/platform.h"

// Initialises the application object, calls InitApplication and InitInstance and, when
// InitInstance asks to go on, runs the message loop. Gives the exit status: ExitInstance's
// result. Without an application object there is nothing to run and the status is -1.
int AfxWinMain(LPCTSTR lpCmdLine = "", int nCmdShow = SW_SHOWNORMAL);

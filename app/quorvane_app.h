#pragma once

// The application object: the framework runs its InitInstance, which is the program's whole
// life: the calculator, run modally as the main window.

#include "platform/framework/framework.h"

class CQuorvaneApp : public CWinApp {
public:
    CQuorvaneApp();

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CQuorvaneApp theApp;

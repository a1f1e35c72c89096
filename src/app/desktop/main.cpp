// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktop/CPelloraApp.h"
#include "framework/DeviceChoice.h"

int main(int argc, char** argv)
{
    // Runs before the application object is created; InitInstance's result becomes the exit code.
    Library::TuneSoftwareSampler();
    Pellora::Desktop::CPelloraApp app(argc, argv);
    return app.InitInstance();
}

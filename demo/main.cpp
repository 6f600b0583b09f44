// SPDX-License-Identifier: MIT
#include <hexmap/programsupport.h>

#include "tapplication.h"
#include "tform1.h"

int main(int argc, char *argv[])
{
    // A save cut short by a signal leaves no temporary file behind, and a
    // file size limit is a failed save the window reports.
    HexMap::removeTemporariesOnSignals();
    HexMap::reportFileSizeLimitAsError();
    TApplication application(argc, argv);
    TForm1 form;
    form.show();
    return application.exec();
}

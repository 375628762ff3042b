/*
 * Runs modSetupGlobal::Main under Qt, returning its exit code.
 */
#include "startup/modSetupGlobal.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // Must exist before any widget.
    QApplication app(argc, argv);
    return modSetupGlobal::Main();
}

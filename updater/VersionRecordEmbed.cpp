// Gives the target that compiles this file the project version as its version record.
#include "updater/VersionRecord.h"

#include "PelmarVersion.h"

PELMAR_VERSION_RECORD(PELMAR_VERSION_MAJOR, PELMAR_VERSION_MINOR, 0, PELMAR_VERSION_REVISION);

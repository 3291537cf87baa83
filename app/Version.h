// The program's version numbers, set here only: the version block includes this file and the build reads the
// manifest's assembly version from it.
#pragma once

#define VITROLUX_VERSION_MAJOR 1
#define VITROLUX_VERSION_MINOR 0
#define VITROLUX_VERSION_RELEASE 0
#define VITROLUX_VERSION_BUILD 0
#define VITROLUX_FILE_VERSION_TEXT "1.0.0.0"
#define VITROLUX_PRODUCT_VERSION_TEXT "1.0.x"

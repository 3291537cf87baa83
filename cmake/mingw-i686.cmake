set(VITROLUX_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# Its programs are started by the x86_64 tests (scripts/test.sh), never by ctest of this tree.
set(VITROLUX_SUBSYSTEM_MINOR 1)

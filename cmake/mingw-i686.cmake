set(VITROLUX_MINGW_ARCH i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)
# There is no 32-bit Wine here: the i686 build is compiled and linked, not run.
set(VITROLUX_SUBSYSTEM_MINOR 1)

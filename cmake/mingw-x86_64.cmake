set(VITROLUX_MINGW_ARCH x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-common.cmake)

# The 64-bit loader itself: the `wine` wrapper prefers the 32-bit one where both are installed.
find_program(_wine NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
find_program(_wine NAMES wine64 wine)
if(NOT _wine)
  message(FATAL_ERROR "Wine is needed to run the Windows tests: apt-get install wine64")
endif()
set(CMAKE_CROSSCOMPILING_EMULATOR ${_wine})
# Windows XP x64 is 5.2: the PE header must not ask for more.
set(VITROLUX_SUBSYSTEM_MINOR 2)

# Shared by the MinGW-w64 toolchains: fails loudly when the cross compiler or Wine is missing.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR ${VITROLUX_MINGW_ARCH})
set(_prefix ${VITROLUX_MINGW_ARCH}-w64-mingw32)

# The -posix compilers carry std::mutex, which GoogleTest needs; the product links them statically.
find_program(_cxx ${_prefix}-g++-posix)
find_program(_cc ${_prefix}-gcc-posix)
find_program(_rc ${_prefix}-windres)
if(NOT _cxx OR NOT _cc OR NOT _rc)
  message(FATAL_ERROR "The MinGW-w64 cross compiler for ${VITROLUX_MINGW_ARCH} is missing: apt-get install mingw-w64")
endif()
set(CMAKE_C_COMPILER ${_cc})
set(CMAKE_CXX_COMPILER ${_cxx})
set(CMAKE_RC_COMPILER ${_rc})

set(CMAKE_FIND_ROOT_PATH /usr/${_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

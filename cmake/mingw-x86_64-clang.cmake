# The x86_64 Windows build compiled by Clang and linked by lld, on the MinGW-w64 headers and the -posix C and
# C++ run times of the GCC cross toolchain, which the included file checks for.
include(${CMAKE_CURRENT_LIST_DIR}/mingw-x86_64.cmake)

find_program(_clang clang)
find_program(_clangxx clang++)
find_program(_lld ld.lld)
if(NOT _clang OR NOT _clangxx OR NOT _lld)
  message(FATAL_ERROR "Clang or lld is missing: apt-get install clang lld")
endif()
set(CMAKE_C_COMPILER ${_clang})
set(CMAKE_CXX_COMPILER ${_clangxx})
set(CMAKE_C_COMPILER_TARGET ${_prefix})
set(CMAKE_CXX_COMPILER_TARGET ${_prefix})

# Clang 14 does not read "12-posix" as a GCC version, so it finds neither the cross toolchain's C++ headers nor
# its libraries by itself; the GCC driver tells where they are.
execute_process(COMMAND ${_cxx} -print-libgcc-file-name OUTPUT_VARIABLE _libgcc OUTPUT_STRIP_TRAILING_WHITESPACE)
get_filename_component(_gcc_dir ${_libgcc} DIRECTORY)
set(CMAKE_CXX_STANDARD_INCLUDE_DIRECTORIES
  ${_gcc_dir}/include/c++ ${_gcc_dir}/include/c++/${_prefix} ${_gcc_dir}/include/c++/backward)

# GNU ld warns about every type name that Clang and the GCC-built run time lay out in sections of different sizes.
# lld takes archives in any order, so the threads library that the -posix run times use, which only the GCC
# driver adds by itself, can be named up front.
foreach(_kind EXE SHARED)
  string(APPEND CMAKE_${_kind}_LINKER_FLAGS_INIT " -fuse-ld=lld -L${_gcc_dir} -lpthread")
endforeach()

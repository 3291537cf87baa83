# The link shims of the statically linked MinGW-w64 executable (their sources sit beside this file): each
# replaces a piece of the run time that would otherwise cost size or the start on Windows XP.
function(vx_add_link_shims target)
  if(MINGW)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mingw-quiet-terminate.cpp
                                     ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mingw-small-throws.cpp
                                     ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/mingw-xp-tick-count.cpp)
  endif()
endfunction()

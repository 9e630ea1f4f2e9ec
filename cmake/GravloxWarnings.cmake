# Warnings for the project's own targets: on, and errors when GRAVLOX_WERROR is set (a newer
# compiler warns about more, so a player's or packager's build must not stop on them).
function(gravlox_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(GRAVLOX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    if(GRAVLOX_SANITIZE)
      # GCC's flow analysis gives false alarms inside the standard library under the sanitizers.
      target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    # At -O3 GCC 12 warns about copies inside std::string and std::vector that cannot happen.
    # The suite's own builds (-O2 and the sanitizers) keep these warnings.
    target_compile_options(${target} PRIVATE
      $<$<CONFIG:Release>:-Wno-restrict -Wno-array-bounds -Wno-stringop-overflow>)
  endif()
endfunction()

# Warnings for the project's own targets: on, and treated as errors.
function(gravlox_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
endfunction()

# The link graph of the project's own libraries, written when configuring for the layer test:
# one line "<library> <its folder> <linked library> <its folder>" per link; a library of the
# system (SDL2::SDL2, OpenGL::GL, ...) has the folder "system", and every library has a line
# "<library> <its folder> - none".
function(gravlox_collect_targets directory out)
  get_property(targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(subdirectory ${subdirectories})
    gravlox_collect_targets(${subdirectory} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

function(gravlox_folder_of target out)
  get_target_property(directory ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${directory})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

function(gravlox_write_link_graph file)
  gravlox_collect_targets(${CMAKE_SOURCE_DIR} targets)
  set(lines "")
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(links ${target} LINK_LIBRARIES)
    if(NOT type MATCHES "_LIBRARY$")
      continue()
    endif()
    gravlox_folder_of(${target} folder)
    string(APPEND lines "${target} ${folder} - none\n")  # every library, also one of no links
    if(NOT links)
      continue()
    endif()
    foreach(link ${links})
      if(link MATCHES "^gx_")  # the project's own; the rest are system libraries
        gravlox_folder_of(${link} linked_folder)
        string(APPEND lines "${target} ${folder} ${link} ${linked_folder}\n")
      elseif(NOT link MATCHES "[ \t$<>]")  # a plain name, not a generator expression
        string(APPEND lines "${target} ${folder} ${link} system\n")
      endif()
    endforeach()
  endforeach()
  file(WRITE ${file} "${lines}")
endfunction()

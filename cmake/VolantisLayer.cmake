# volantis_layer(<target> FOLDERS <folder>... [USES <layer target>...])
#
# Makes one layer of docs/architecture.md: a static library of the sources of its folders (an interface
# library when they hold only headers). A folder is one directory below src/, so platform/ui and
# platform/ui/gl are two. A layer sees the headers of its own folders and of the layers it USES (and theirs),
# nothing else: it publishes its headers through an include root of its own,
# <build>/layers/<target>/<folder>/<header> (links to the files in src/, made again each time CMake runs),
# so an include against the order finds no header and the build fails. A layer may only use layers made
# before it. VOLANTIS_LAYER_TABLE collects the folders of each layer and those it may use, for the layering
# test (scripts/check-layers.cmake).
include_guard(GLOBAL)

set(VOLANTIS_LAYER_TABLE "")
function(volantis_layer target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS;USES")
  set(root "${CMAKE_BINARY_DIR}/layers/${target}")
  file(REMOVE_RECURSE "${root}")
  set(sources "")
  set(may ${arg_FOLDERS})
  foreach(folder IN LISTS arg_FOLDERS)
    file(GLOB folder_sources CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp")
    list(FILTER folder_sources EXCLUDE REGEX "/app/main\\.cpp$") # the program's, not the library's
    # Each build compiles its own backends: the browser's are the Web*.cpp files, the desktop's are listed
    # in cmake/Web.cmake.
    if(EMSCRIPTEN)
      foreach(desktop IN LISTS VOLANTIS_DESKTOP_ONLY_SOURCES)
        list(REMOVE_ITEM folder_sources "${CMAKE_SOURCE_DIR}/src/${desktop}")
      endforeach()
    else()
      list(FILTER folder_sources EXCLUDE REGEX "/Web[^/]*\\.cpp$")
    endif()
    list(APPEND sources ${folder_sources})
    file(GLOB headers CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/src/${folder}/*.h")
    file(MAKE_DIRECTORY "${root}/${folder}")
    foreach(header IN LISTS headers)
      get_filename_component(name "${header}" NAME)
      file(CREATE_LINK "${header}" "${root}/${folder}/${name}" SYMBOLIC)
    endforeach()
  endforeach()
  foreach(used IN LISTS arg_USES)
    get_property(used_may GLOBAL PROPERTY VOLANTIS_LAYER_MAY_${used})
    if(NOT used_may)
      message(FATAL_ERROR "layer ${target} uses ${used}, which is no layer above it")
    endif()
    list(APPEND may ${used_may})
  endforeach()
  list(REMOVE_DUPLICATES may)
  set_property(GLOBAL PROPERTY VOLANTIS_LAYER_MAY_${target} ${may})
  if(sources)
    add_library(${target} STATIC ${sources})
    target_compile_options(${target} PRIVATE ${VOLANTIS_WARNINGS})
    set(scope PUBLIC)
  else()
    add_library(${target} INTERFACE) # headers only
    set(scope INTERFACE)
  endif()
  target_include_directories(${target} ${scope} "${root}")
  target_link_libraries(${target} ${scope} ${arg_USES})
  string(APPEND VOLANTIS_LAYER_TABLE "set(may_use_${target} ${may})\n")
  foreach(folder IN LISTS arg_FOLDERS)
    string(APPEND VOLANTIS_LAYER_TABLE "set(layer_of_${folder} ${target})\n")
  endforeach()
  set(VOLANTIS_LAYER_TABLE "${VOLANTIS_LAYER_TABLE}" PARENT_SCOPE)
endfunction()

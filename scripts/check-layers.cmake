# The layering check, run by ctest (cmake -DSOURCE_DIR=<repo>/src -DLAYERS=<build>/layers.cmake -P check-layers.cmake).
# LAYERS is the layer table CMakeLists.txt writes: the target each folder belongs to (layer_of_<folder>) and the
# folders each target may include (may_use_<target>: its own, and those of the layers it uses). It fails when
#  - a file under platform/ (the engine layer) includes a header from outside platform/ (a game header),
#  - a file includes a header of a folder its layer may not use (weapons including aircraft),
#  - a folder belongs to no layer, or
#  - two folders include each other (platform/core including platform/reflect and the other way round).
# A folder is a file's directory below src/, so platform/ui and platform/ui/gl are two folders.
# The build fails on the same includes (each layer sees only the headers it may use); this check names them all
# at once, and also catches two folders of one layer including each other.
# -DPLANT=<file>:<header> adds one include to one file (which need not exist) before checking, to show the check
# catches it.
cmake_minimum_required(VERSION 3.25)
if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "layers: give -DSOURCE_DIR=<the src folder> -DLAYERS=<the build's layers.cmake>")
endif()
include("${LAYERS}")

file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
list(SORT files)
set(edges "")
set(problems "")

function(note_include file header)
  get_filename_component(from "${file}" DIRECTORY)
  get_filename_component(to "${header}" DIRECTORY)
  if(from MATCHES "^platform(/|$)" AND NOT header MATCHES "^platform/")
    set(problems "${problems}\n  ${file} includes the game header ${header}" PARENT_SCOPE)
  elseif(NOT to STREQUAL "" AND DEFINED layer_of_${from})
    set(layer "${layer_of_${from}}")
    list(FIND may_use_${layer} "${to}" allowed)
    if(allowed EQUAL -1)
      set(problems "${problems}\n  ${file} includes ${header}, but ${from} (${layer}) may not use ${to}" PARENT_SCOPE)
    endif()
  endif()
  if(NOT from STREQUAL to AND NOT to STREQUAL "")
    set(edge "${from}>${to}")
    list(FIND edges "${edge}" known)
    if(known EQUAL -1)
      set(edges ${edges} "${edge}" PARENT_SCOPE)
      set(edge_${from}_${to} "${file} includes ${header}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

set(unplaced "")
function(note_file file)
  get_filename_component(folder "${file}" DIRECTORY)
  if(NOT DEFINED layer_of_${folder} AND NOT "${folder}" IN_LIST unplaced)
    set(unplaced ${unplaced} "${folder}" PARENT_SCOPE)
    set(problems "${problems}\n  ${folder} belongs to no layer (add it to one in CMakeLists.txt)" PARENT_SCOPE)
  endif()
endfunction()

foreach(file IN LISTS files)
  note_file("${file}")
  file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" header "${line}")
    note_include("${file}" "${header}")
  endforeach()
endforeach()

if(PLANT)
  string(REPLACE ":" ";" plant "${PLANT}")
  list(GET plant 0 plant_file)
  list(GET plant 1 plant_header)
  note_file("${plant_file}")
  note_include("${plant_file}" "${plant_header}")
endif()

foreach(edge IN LISTS edges)
  string(REPLACE ">" ";" pair "${edge}")
  list(GET pair 0 from)
  list(GET pair 1 to)
  list(FIND edges "${to}>${from}" back)
  if(NOT back EQUAL -1 AND from STRLESS to)
    set(problems "${problems}\n  ${from} and ${to} include each other: ${edge_${from}_${to}}; ${edge_${to}_${from}}")
  endif()
endforeach()

if(problems)
  message(FATAL_ERROR "layers: the include graph breaks the layering:${problems}")
endif()
list(LENGTH files count)
message(STATUS "layers: ${count} files, every include within the layer order, no two folders include each other")

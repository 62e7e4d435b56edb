# Reads every source file's includes against the layer order and fails naming each file and include
# that runs upward, each SDL or X11 header above the platform, and each header of rules/ that is not
# the standard library's. Run as: cmake -DROOT=<source tree> -P LayerCheck.cmake
cmake_minimum_required(VERSION 3.25)

# Bottom up, as README's layout table lists them top down; a folder may include its own and lower ones.
set(layers platform engine rules app ui board imp dialogs modes screens main tools)
# Includes that still run upward, as "file include"; the check passes them and fails on any other.
set(pending "")

if(NOT ROOT)
  message(FATAL_ERROR "layer check: ROOT names no source tree")
endif()

set(faults "")
foreach(layer IN LISTS layers)
  list(FIND layers ${layer} rank)
  file(GLOB_RECURSE files RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
  foreach(file IN LISTS files)
    file(STRINGS ${ROOT}/${file} lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
      if(line MATCHES "#[ \t]*include[ \t]*\"([a-z]+)/([^\"]+)\"")
        set(target ${CMAKE_MATCH_1})
        set(included "${CMAKE_MATCH_1}/${CMAKE_MATCH_2}")
        list(FIND layers ${target} targetRank)
        if(targetRank GREATER rank AND NOT "${file} ${included}" IN_LIST pending)
          string(APPEND faults "\n  ${file} includes ${included}: ${target}/ lies above ${layer}/")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*<([^>]+)>")
        set(header ${CMAKE_MATCH_1})
        if(NOT layer STREQUAL "platform" AND header MATCHES "^(SDL|X11/)")
          string(APPEND faults "\n  ${file} includes <${header}>: only platform/ sees SDL and X11")
        elseif(layer STREQUAL "rules" AND NOT header MATCHES "^[a-z_]+$")
          string(APPEND faults "\n  ${file} includes <${header}>: rules/ includes the standard library only")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  string(REPLACE ";" " " order "${layers}")
  message(FATAL_ERROR "layer check failed (bottom up: ${order}):${faults}")
endif()
message(STATUS "layer check: every include runs down the order")

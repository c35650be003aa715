# Shared by the checks that read the build's own records rather than the sources' text
# (CheckResolvedIncludes.cmake, CheckClockSymbols.cmake): the objects Ninja built from the app's
# sources, and the files below app/ the compiler read for each (Ninja's dependency records,
# `ninja -t deps`), named once each by their real path, however an include spelled it.

# Reads the records of the objects built below <build_dir>/app, with <ninja> (the build's own).
# Sets in the caller's scope:
#   built_objects             the objects, as paths below <build_dir>
#   built_target_<object>     the target it was built for
#   built_reached_<object>    the files below <app_dir> the compiler read for it, as paths below
#                             <app_dir> (its sources among them)
#   built_sources_<object>    of those, the sources compiled in it: one, or a unity batch's
#   built_missing             the objects with no record (not built yet)
function(read_build_records build_dir app_dir ninja)
  file(REAL_PATH ${app_dir} app_real)
  string(LENGTH "${app_real}/" prefix_length)
  execute_process(COMMAND ${ninja} -C ${build_dir} -t targets all
                  OUTPUT_VARIABLE targets RESULT_VARIABLE code ERROR_VARIABLE error)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "Could not read the build's targets in ${build_dir}: ${error}")
  endif()
  string(REGEX MATCHALL "(^|\n)app/[^:\n]+\\.o:" objects "${targets}")
  list(TRANSFORM objects REPLACE "^\n?(.+):$" "\\1")
  if(NOT objects)
    message(FATAL_ERROR "No objects of the app in ${build_dir}")
  endif()

  # Each run has a scratch file of its own: CTest runs the checks that read the records side by
  # side, and one must not read or delete another's.
  string(RANDOM LENGTH 16 run)
  set(records ${build_dir}/CMakeFiles/build_records-${run}.txt)
  execute_process(COMMAND ${ninja} -C ${build_dir} -t deps ${objects}
                  OUTPUT_FILE ${records} RESULT_VARIABLE code ERROR_VARIABLE error)
  if(NOT code EQUAL 0)
    file(REMOVE ${records})
    message(FATAL_ERROR "Could not read the build's dependency records in ${build_dir}: ${error}")
  endif()
  # The system's headers are not the app's: their lines are left out before CMake reads them.
  file(STRINGS ${records} lines
       REGEX "^[^ ]|^    ([^/]|/[^u]|/u[^s]|/us[^r]|/usr[^/])")
  file(REMOVE ${records})

  set(built)
  set(missing)
  set(object "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^([^ ].*): deps not found")
      list(APPEND missing ${CMAKE_MATCH_1})
      set(object "")
      continue()
    endif()
    if(line MATCHES "^([^ ].*): #deps")
      set(object ${CMAKE_MATCH_1})
      list(APPEND built ${object})
      set(reached_${object})
      continue()
    endif()
    if(object STREQUAL "")
      continue()
    endif()
    string(STRIP "${line}" path)
    if(NOT DEFINED at_${path})
      set(full ${path})
      if(NOT IS_ABSOLUTE ${full})
        set(full ${build_dir}/${path})
      endif()
      file(REAL_PATH ${full} real)
      string(SUBSTRING "${real}/" 0 ${prefix_length} head)
      set(at_${path} "")
      if(head STREQUAL "${app_real}/")
        string(SUBSTRING "${real}" ${prefix_length} -1 at_${path})
      endif()
    endif()
    if(NOT at_${path} STREQUAL "")
      list(APPEND reached_${object} ${at_${path}})
    endif()
  endforeach()

  foreach(object IN LISTS built)
    list(REMOVE_DUPLICATES reached_${object})
    set(sources ${reached_${object}})
    list(FILTER sources INCLUDE REGEX "\\.(cpp|cc|cxx)$")
    string(REGEX MATCH "CMakeFiles/([^/]+)\\.dir/" _ ${object})
    set(built_target_${object} ${CMAKE_MATCH_1} PARENT_SCOPE)
    set(built_reached_${object} ${reached_${object}} PARENT_SCOPE)
    set(built_sources_${object} ${sources} PARENT_SCOPE)
  endforeach()
  set(built_objects ${built} PARENT_SCOPE)
  set(built_missing ${missing} PARENT_SCOPE)
endfunction()

# The sources of <object> as one text for a message: "a.cpp" or "a.cpp, b.cpp (one unity batch)".
function(built_sources_text object out_var)
  set(sources ${built_sources_${object}})
  list(LENGTH sources count)
  list(JOIN sources ", " text)
  if(count GREATER 1)
    string(APPEND text " (one unity batch)")
  elseif(count EQUAL 0)
    set(text ${object})
  endif()
  set(${out_var} "${text}" PARENT_SCOPE)
endfunction()
